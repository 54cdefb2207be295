/*
 * Checks the code that turns Ukrainian place names into the adjective forms used in council names.
 * Each test is driven by a table: the slot ending in _data fills the rows, and Qt Test then runs
 * its partner once per row. One table maps a place to its feminine adjective; the other sends each
 * row, by a form number, through one of four functions that derive further forms.
 */
#include "PlaceNames.h"

#include <QTest>

namespace PlaceNames = datagen::PlaceNames;

class tst_PlaceNames final : public QObject
{
    Q_OBJECT

private slots:
    void feminineAdjective_data();
    void feminineAdjective();
    void councilForms_data();
    void councilForms();
};

void tst_PlaceNames::feminineAdjective_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("adjective");
    // Each pair is a place and its expected adjective, with rows chosen for different stem
    // changes: Рівне gains a syllable in Рівненська, Дрогобич turns ч into ц, and Біла Церква
    // joins two words into one. An empty adjective means that an empty result is expected.
    const char* cases[][2] = {
        {"Бар", "Барська"},
        {"Вінниця", "Вінницька"},
        {"Жмеринка", "Жмеринська"},
        {"Іллінці", "Іллінецька"},
        {"Луцьк", "Луцька"},
        {"Черкаси", "Черкаська"},
        {"Суми", "Сумська"},
        {"Рівне", "Рівненська"},
        {"Погребище", "Погребищенська"},
        {"Тернопіль", "Тернопільська"},
        {"Гнівань", "Гніванська"},
        {"Дрогобич", "Дрогобицька"},
        {"Прилуки", "Прилуцька"},
        {"Кременчук", "Кременчуцька"},
        {"Трускавець", "Трускавецька"},
        {"Коломия", "Коломийська"},
        {"Берегове", "Берегівська"},
        {"Торез", "Торезька"},
        {"Могилів-Подільський", "Могилів-Подільська"},
        {"Івано-Франківськ", "Івано-Франківська"},
        {"Кривий Ріг", "Криворізька"},
        {"Біла Церква", "Білоцерківська"},
        // No form we trust: adjectival and compound names outside the table.
        {"Веселий", ""},
        {"Нова Прилука", ""},
    };
    for (const auto& c : cases)
        QTest::newRow(c[0]) << QString::fromUtf8(c[0]) << QString::fromUtf8(c[1]);
}

void tst_PlaceNames::feminineAdjective()
{
    QFETCH(QString, place);
    QFETCH(QString, adjective);
    QCOMPARE(PlaceNames::feminineAdjective(place), adjective);
}

void tst_PlaceNames::councilForms_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("output");
    QTest::addColumn<int>("form");  // 0 masculine, 1 genitive feminine, 2 genitive masculine, 3 region
    QTest::newRow("masculine") << QStringLiteral("Барська") << QStringLiteral("Барський") << 0;
    QTest::newRow("genitive feminine") << QStringLiteral("Барська") << QStringLiteral("Барської") << 1;
    QTest::newRow("genitive masculine") << QStringLiteral("Голосіївський") << QStringLiteral("Голосіївського") << 2;
    // Region names inflect word by word, yet the last word of the Crimea row stays as it is.
    QTest::newRow("oblast") << QStringLiteral("Вінницька область") << QStringLiteral("Вінницької області") << 3;
    QTest::newRow("Crimea") << QStringLiteral("Автономна Республіка Крим")
                            << QStringLiteral("Автономної Республіки Крим") << 3;
}

void tst_PlaceNames::councilForms()
{
    QFETCH(QString, input);
    QFETCH(QString, output);
    QFETCH(int, form);
    // Numbers other than 0, 1 and 2 fall through to regionGenitive, so a new form needs its own
    // branch here.
    const QString result = form == 0   ? PlaceNames::masculineOf(input)
                           : form == 1 ? PlaceNames::genitiveFeminine(input)
                           : form == 2 ? PlaceNames::genitiveMasculine(input)
                                       : PlaceNames::regionGenitive(input);
    QCOMPARE(result, output);
}

QTEST_GUILESS_MAIN(tst_PlaceNames)
#include "tst_PlaceNames.moc"
