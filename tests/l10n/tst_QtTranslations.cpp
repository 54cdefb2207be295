#include "QtTranslations.h"

#include <QAction>
#include <QKeySequence>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// The text of the copy command in a line edit's own context menu, without
// the tab and shortcut that follow it. The command is the one whose text
// ends with the copy shortcut.
QString lineEditCopyText()
{
    QLineEdit edit;
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    const QString shortcut = QKeySequence(QKeySequence::Copy).toString(QKeySequence::NativeText);
    for (const QAction* action : menu->actions()) {
        const QString text = action->text();
        if (text.section(u'\t', 1) == shortcut)
            return text.section(u'\t', 0, 0);
    }
    return QString();
}

}  // namespace

class tst_QtTranslations final : public QObject
{
    Q_OBJECT

private slots:
    void missingFilesLeaveEnglish();
    void ukrainianInForce();
};

// Runs first: nothing is installed yet.
void tst_QtTranslations::missingFilesLeaveEnglish()
{
    QTemporaryDir empty;
    QVERIFY(empty.isValid());
    QVERIFY(!InstallQtTranslations(empty.path()));
    QCOMPARE(lineEditCopyText(), QStringLiteral("&Copy"));
}

void tst_QtTranslations::ukrainianInForce()
{
    const QLocale before;
    QVERIFY(InstallQtTranslations());
    QCOMPARE(lineEditCopyText(), QStringLiteral("&Копіювати"));
    // Texts only: the default locale and its number formats stay the user's.
    QCOMPARE(QLocale().name(), before.name());
    QCOMPARE(QLocale().decimalPoint(), before.decimalPoint());
}

QTEST_MAIN(tst_QtTranslations)
#include "tst_QtTranslations.moc"
