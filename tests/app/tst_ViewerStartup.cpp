#include "DoalogForm.h"
#include "frmMain.h"
#include "LinePitchLabel.h"
#include "TableResources.h"
#include "ViewerStartup.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// The embedded tables, with one of them replaced or removed.
class AlteredResources final : public TableResources
{
public:
    AlteredResources(QString name, std::optional<QByteArray> bytes) : m_name(std::move(name)), m_bytes(std::move(bytes))
    {}

    std::optional<QByteArrayView> find(QAnyStringView name) const override
    {
        if (QAnyStringView::compare(name, m_name, Qt::CaseInsensitive) != 0)
            return TableResources::embedded().find(name);
        if (!m_bytes)
            return std::nullopt;
        return QByteArrayView(*m_bytes);
    }

private:
    QString m_name;
    std::optional<QByteArray> m_bytes;
};

// A stream whose one field name claims 256 bytes.
QByteArray damagedStream()
{
    QByteArray b("Ver\x8F\xC2\xF5\x28\x5C\x8F\xFE\x3F\x01\x00\x00\x00\x0A\x00\x00\x00\x01\x00\x00\x01", 23);
    return b + QByteArray(256, 'x');
}

// Once the first top-level widget of type T is shown, runs `look` on it and
// then `close`. `look` only records what it sees and the test compares after
// the event loop has returned: a failing comparison in here would skip
// `close` and leave the loop running.
template <typename T>
void whenShown(std::function<void(T*)> look, std::function<void(T*)> close)
{
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, look, close] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* t = qobject_cast<T*>(w); t && t->isVisible()) {
                timer->stop();
                timer->deleteLater();
                look(t);
                close(t);
                return;
            }
        }
    });
    timer->start(20);
}

}  // namespace

class tst_ViewerStartup final : public QObject
{
    Q_OBJECT

private slots:
    void startsAtTheCountryAndEndsWithTheWindow();
    void damagedTableEndsStartupWithTheMessage();
};

void tst_ViewerStartup::startsAtTheCountryAndEndsWithTheWindow()
{
    bool seen = false;
    QString caption;
    bool maximized = false;
    bool busyCursor = true;
    whenShown<TMainForm>(
        [&](TMainForm* form) {
            seen = true;
            caption = form->gb()->title();
            maximized = form->windowState() & Qt::WindowMaximized;
            busyCursor = QApplication::overrideCursor() != nullptr;
        },
        [](TMainForm* form) { form->acExit()->trigger(); });
    const AlteredResources resources(QStringLiteral("nothing"), std::nullopt);
    QCOMPARE(runViewer(*qApp, resources), 0);
    QVERIFY(seen);
    QCOMPARE(caption, QStringLiteral("УКРАЇНА"));
    QVERIFY(maximized);
    QVERIFY(!busyCursor);
}

void tst_ViewerStartup::damagedTableEndsStartupWithTheMessage()
{
    QString message;
    QString title;
    whenShown<TfrmDoalog>(
        [&](TfrmDoalog* dialog) {
            message = dialog->lbCaption()->text();
            title = dialog->lbTitle()->text();
        },
        [](TfrmDoalog* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    const AlteredResources resources(QStringLiteral("MDUKR_A"), damagedStream());
    QCOMPARE(runViewer(*qApp, resources), 1);
    QCOMPARE(message, QStringLiteral("Помилка завантаження даних! Вибачте..."));
    QCOMPARE(title, QStringLiteral("Помилка"));
    for (QWidget* w : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<TMainForm*>(w));
}

QTEST_MAIN(tst_ViewerStartup)
#include "tst_ViewerStartup.moc"
