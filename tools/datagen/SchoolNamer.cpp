/*
 * Assembles Ukrainian school names out of separate parts and supplies the word lists those parts
 * are drawn from. A caller gets the forms for a school type, picks one by its weight, may add an
 * honorary name and a profile built from one or two study areas, and passes everything to compose,
 * which joins the pieces in a fixed order. Nothing here is random. The lists are constant data
 * that lives as long as the program, so pointers and references to them stay valid.
 */
#include "SchoolNamer.h"

#include "PlaceNames.h"

#include <array>

namespace datagen {

namespace {

// Weights count only against other forms of the same typeId and are not percentages: type 1 adds
// up to 956, type 8 to 82, type 3 to 100. Phrases are lower case because an adjective normally
// precedes them. Keep the array size equal to the number of rows: a larger size would add
// zero-filled forms with a null phrase.
constexpr std::array<SchoolNamer::Form, 22> kForms = {{
    {1, false, u"загальноосвітня школа І-ІІІ ступенів", false, 500},
    {1, false, u"середня загальноосвітня школа", false, 440},
    {1, true, u"навчально-виховний комплекс «Загальноосвітня школа І-ІІІ ступенів – дошкільний навчальний заклад»",
     false, 8},
    {1, true, u"навчально-виховний комплекс «Дошкільний навчальний заклад – загальноосвітня школа І-ІІІ ступенів»",
     false, 3},
    {1, true, u"навчально-виховний комплекс «Загальноосвітня школа І-ІІІ ступенів – ліцей»", false, 5},
    {3, false, u"спеціалізована школа І-ІІІ ступенів", true, 40},
    {3, false, u"спеціалізована загальноосвітня школа І-ІІІ ступенів", true, 15},
    {3, false, u"загальноосвітня школа І-ІІІ ступенів", true, 20},
    {3, false, u"спеціалізована школа", true, 25},
    {5, false, u"спеціальна загальноосвітня школа І-ІІІ ступенів", false, 60},
    {5, false, u"спеціальна загальноосвітня школа", false, 40},
    {8, false, u"гімназія", false, 70},
    {8, true, u"навчально-виховний комплекс «Загальноосвітня школа І ступеня – гімназія»", false, 12},
    {9, true, u"ліцей", false, 45},
    {9, true, u"технічний ліцей", false, 10},
    {9, true, u"фізико-математичний ліцей", false, 12},
    {9, true, u"природничо-науковий ліцей", false, 10},
    {9, true, u"економіко-правовий ліцей", false, 8},
    {9, true, u"гуманітарний ліцей", false, 8},
    {9, true, u"ліцей з посиленою військово-фізичною підготовкою", false, 7},
    {10, true, u"колегіум", false, 70},
    {10, true, u"гуманітарний колегіум", false, 30},
}};

// Changes the first character only, so "школа І-ІІІ ступенів" becomes "Школа І-ІІІ ступенів". The
// argument is a copy, and the empty check guards the access to s[0].
QString capitalised(QString s)
{
    if (!s.isEmpty())
        s[0] = s[0].toUpper();
    return s;
}

}  // namespace

// Returns pointers into kForms, in table order, so they never dangle and need no freeing. A type
// without forms, such as 2, gives an empty vector, which a caller must expect before picking from
// it.
std::vector<const SchoolNamer::Form*> SchoolNamer::forms(int typeId)
{
    std::vector<const Form*> result;
    for (const Form& f : kForms) {
        if (f.typeId == typeId)
            result.push_back(&f);
    }
    return result;
}

// Requires parts.form to be set, as it is dereferenced at once. The other parts may be empty or 0
// and are then left out together with their leading space. With no adjective, the form "гімназія"
// and number 2, the result is "Гімназія №2".
QString SchoolNamer::compose(const Parts& parts)
{
    const QString phrase = QString::fromUtf16(parts.form->phrase);
    QString name;
    // Whatever comes first carries the capital letter: the phrase when there is no adjective,
    // otherwise the adjective, which is used as supplied. The adjective arrives in the feminine
    // and is converted only for masculine forms such as "ліцей".
    if (parts.adjective.isEmpty())
        name = capitalised(phrase);
    else
        name = (parts.form->masculine ? PlaceNames::masculineOf(parts.adjective) : parts.adjective) + QLatin1Char(' ')
               + phrase;
    if (parts.number > 0)
        name += QStringLiteral(" №") + QString::number(parts.number);
    if (!parts.honoree.isEmpty())
        name += QLatin1Char(' ') + parts.honoree;
    if (!parts.profile.isEmpty())
        name += QLatin1Char(' ') + parts.profile;
    if (!parts.owner.isEmpty())
        name += QLatin1Char(' ') + parts.owner;
    return name;
}

// Each entry already starts with "імені", so compose adds nothing but a space before it.
const std::vector<QString>& SchoolNamer::honorees()
{
    static const std::vector<QString> names = {
        QStringLiteral("імені Тараса Шевченка"),
        QStringLiteral("імені Лесі Українки"),
        QStringLiteral("імені Івана Франка"),
        QStringLiteral("імені Михайла Грушевського"),
        QStringLiteral("імені Василя Сухомлинського"),
        QStringLiteral("імені Григорія Сковороди"),
        QStringLiteral("імені Івана Котляревського"),
        QStringLiteral("імені Михайла Коцюбинського"),
        QStringLiteral("імені Ольги Кобилянської"),
        QStringLiteral("імені Марка Вовчка"),
        QStringLiteral("імені Богдана Хмельницького"),
        QStringLiteral("імені Юрія Гагаріна"),
        QStringLiteral("імені Максима Рильського"),
        QStringLiteral("імені Олеся Гончара"),
        QStringLiteral("імені Володимира Короленка"),
        QStringLiteral("імені Пантелеймона Куліша"),
        QStringLiteral("імені Миколи Гоголя"),
        QStringLiteral("імені Івана Богуна"),
        QStringLiteral("імені Степана Руданського"),
        QStringLiteral("імені Бориса Грінченка"),
        QStringLiteral("імені Костянтина Ушинського"),
        QStringLiteral("імені Антона Макаренка"),
        QStringLiteral("імені Павла Тичини"),
        QStringLiteral("імені Володимира Сосюри"),
        QStringLiteral("імені Героя Радянського Союзу Олександра Матросова"),
        QStringLiteral("імені Героя Радянського Союзу Івана Кожедуба"),
        QStringLiteral("імені Марії Заньковецької"),
        QStringLiteral("імені академіка Володимира Вернадського"),
        QStringLiteral("імені академіка Сергія Корольова"),
        QStringLiteral("імені гетьмана Івана Мазепи"),
        QStringLiteral("імені В'ячеслава Чорновола"),
        QStringLiteral("імені академіка Миколи Амосова"),
        QStringLiteral("імені Героя Радянського Союзу Олексія Федорова"),
        QStringLiteral("імені Героя Радянського Союзу Василя Порика"),
        QStringLiteral("імені двічі Героя Радянського Союзу Олександра Покришкіна"),
    };
    return names;
}

const std::vector<QString>& SchoolNamer::studyAreas()
{
    // Entries are in the genitive, as the words profile puts before them demand. Repeats act as
    // weights: an even pick by index meets "англійської мови" 3 times in 16. Removing the
    // duplicates would change those odds.
    static const std::vector<QString> names = {
        QStringLiteral("англійської мови"),
        QStringLiteral("іноземних мов"),
        QStringLiteral("англійської мови"),
        QStringLiteral("математики"),
        QStringLiteral("англійської мови"),
        QStringLiteral("іноземних мов"),
        QStringLiteral("німецької мови"),
        QStringLiteral("французької мови"),
        QStringLiteral("математики"),
        QStringLiteral("фізики та математики"),
        QStringLiteral("української мови та літератури"),
        QStringLiteral("предметів природничо-математичного циклу"),
        QStringLiteral("інформаційних технологій"),
        QStringLiteral("історії та правознавства"),
        QStringLiteral("хімії та біології"),
        QStringLiteral("економіки"),
    };
    return names;
}

QString SchoolNamer::profile(const QString& area, const QString& secondArea)
{
    QString p = QStringLiteral("з поглибленим вивченням ") + area;
    // The texts are compared because studyAreas repeats entries, so two different indices can give
    // the same area. A comma replaces "та" when either area already contains one: "математики" and
    // "фізики та математики" become "математики, фізики та математики".
    if (!secondArea.isEmpty() && secondArea != area)
        p += (area.contains(QStringLiteral(" та ")) || secondArea.contains(QStringLiteral(" та "))
                  ? QStringLiteral(", ")
                  : QStringLiteral(" та "))
             + secondArea;
    return p;
}

}  // namespace datagen
