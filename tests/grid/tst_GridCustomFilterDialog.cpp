/*
 * Drives the custom filter dialog with key presses and mouse clicks and checks the filter tree
 * that result() gives afterwards. A test builds its own dialog from a column, the column's index,
 * a list of values to offer, the filter in force if there is one, and a locale. Values are typed
 * and shown the Ukrainian way but stored with a decimal point. Tests that send input first show
 * the dialog and wait until its window is exposed, since focus depends on that.
 */
#include "filterui/GridCustomFilterDialog.h"
#include "LocalizeComponentTexts.h"
#include "texts/GridTextRegistry.h"
#include "TypeText.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using Node = GridFilterNode;
using Op = GridFilterOperator;
Q_DECLARE_METATYPE(GridFilterNode)

namespace {

// The dialog gets the column itself beside this index, so the index only has to come back
// unchanged in the conditions.
constexpr int kColumn = 3;

GridColumn textColumn()
{
    GridColumn c;
    c.caption = QStringLiteral("Назва");
    c.fieldName = QStringLiteral("SCName");
    return c;
}

GridColumn numberColumn(const char16_t* mask)
{
    GridColumn c;
    c.caption = QStringLiteral("взяли участь");
    c.fieldName = QStringLiteral("C");
    c.format = GridDisplayFormat::fromMask(mask);
    return c;
}

// Empties the line edit with Ctrl+A and Backspace before typing, so a second call on the same row
// replaces the first text: in values() "п'ять" becomes "7" and not "п'ять7". With an empty text
// the box is left empty.
void replaceValue(GridCustomFilterDialog& d, int row, const QString& text)
{
    QLineEdit* edit = d.valueBox(row).lineEdit();
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Backspace);
    typeText(edit, text);
}

// Moves a closed combo box down to an operator with the keyboard.
void pickOperator(QComboBox& box, Op op)
{
    box.setFocus();
    QTest::keyClick(&box, Qt::Key_Home);
    // Compares the item data, which holds the operator as an int. The index bound ends the loop if
    // the operator is not in the list: Down on the last entry changes nothing, so the loop would
    // otherwise not finish.
    while (box.currentData() != QVariant(static_cast<int>(op)) && box.currentIndex() < box.count() - 1)
        QTest::keyClick(&box, Qt::Key_Down);
}

}  // namespace

class tst_GridCustomFilterDialog final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void texts();
    void values_data();
    void values();
    void twoConditionsJoinedByOr();
    void showsTheFilterInForce();
    void cancelKeepsNothing();

private:
    QLocale m_uk{QLocale::Ukrainian, QLocale::Ukraine};
};

void tst_GridCustomFilterDialog::initTestCase()
{
    LocalizeComponentTexts();
}

void tst_GridCustomFilterDialog::texts()
{
    GridCustomFilterDialog d(textColumn(), kColumn, {}, std::nullopt, m_uk);
    QCOMPARE(d.windowTitle(), QStringLiteral("Побудова Фільтру"));
    QStringList labels;
    for (const QLabel* l : d.findChildren<QLabel*>())
        labels << l->text();
    for (const char* expected : {"Показати рядки де:", "Назва", "Використати _ для любого символу",
                                 "Використати % для любого набору символів"})
        QVERIFY2(labels.contains(QString::fromUtf8(expected)), expected);
    QCOMPARE(d.okButton().text(), QStringLiteral("ОК"));
    QCOMPARE(d.cancelButton().text(), QStringLiteral("Відмінити"));
    QCOMPARE(d.andButton().text(), QStringLiteral("ТА"));
    QCOMPARE(d.orButton().text(), QStringLiteral("АБО"));
    // The operators keep their English names; the second condition starts empty.
    QCOMPARE(d.operatorBox(0).currentText(), QStringLiteral("equals"));
    QCOMPARE(d.operatorBox(0).itemText(d.operatorBox(0).count() - 1), QStringLiteral("is not blank"));
    QCOMPARE(d.operatorBox(1).currentText(), QString());
    // With no operator there is no second condition, and the value box stays disabled until an
    // operator that needs a value is picked.
    QVERIFY(!d.valueBox(1).isEnabled());
}

// A row gives the kind of column, the text typed and the value expected in the condition. Both
// decimal separators lead to the same stored "28.57", while a group separator or a fifth decimal
// place is refused, not dropped or rounded.
void tst_GridCustomFilterDialog::values_data()
{
    QTest::addColumn<bool>("numeric");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");  // empty: refused
    // The list holds "ліцей №2" and "20,21": a prefix of them stays as typed.
    QTest::newRow("a name") << false << "ліцей"
                            << "ліцей";
    QTest::newRow("an empty name") << false << ""
                                   << "";
    QTest::newRow("digits") << true << "20"
                            << "20";
    QTest::newRow("decimal comma") << true << "28,57"
                                   << "28.57";
    QTest::newRow("decimal point") << true << "28.57"
                                   << "28.57";
    QTest::newRow("a word") << true << "п'ять"
                            << "";
    QTest::newRow("group separator") << true << "1 234"
                                     << "";
    QTest::newRow("five decimals") << true << "28,57141"
                                   << "";
}

void tst_GridCustomFilterDialog::values()
{
    QFETCH(bool, numeric);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    GridCustomFilterDialog d(numeric ? numberColumn(u"0") : textColumn(), kColumn,
                             {QStringLiteral("20,21"), QStringLiteral("ліцей №2")}, std::nullopt, m_uk);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    replaceValue(d, 0, typed);
    QTest::mouseClick(&d.okButton(), Qt::LeftButton);
    // A refused value must leave the dialog open with an empty result, an error text and the focus
    // back in the box to be corrected.
    if (stored.isEmpty()) {
        QVERIFY(d.isVisible());
        QCOMPARE(d.result(), Node());
        QCOMPARE(d.errorText(), QStringLiteral("Невірне значення"));
        QVERIFY(d.valueBox(0).lineEdit()->hasFocus());
        // Mended, it goes through.
        replaceValue(d, 0, numeric ? QStringLiteral("7") : QStringLiteral("гімназія"));
        QTest::mouseClick(&d.okButton(), Qt::LeftButton);
        // From here the refused rows share the final check with the accepted ones: where "п'ять"
        // was replaced by "7", the result must hold "7". The operator was not touched and is still
        // "equals".
        stored = numeric ? QStringLiteral("7") : QStringLiteral("гімназія");
    }
    QVERIFY(!d.isVisible());
    QCOMPARE(d.result(), Node::condition(kColumn, Op::Equal, stored));
}

void tst_GridCustomFilterDialog::twoConditionsJoinedByOr()
{
    GridCustomFilterDialog d(numberColumn(u",0.00"), kColumn, {QStringLiteral("0,00"), QStringLiteral("28,57")},
                             std::nullopt, m_uk);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    pickOperator(d.operatorBox(0), Op::Greater);
    replaceValue(d, 0, QStringLiteral("50"));
    pickOperator(d.operatorBox(1), Op::Equal);
    QVERIFY(d.valueBox(1).isEnabled());
    // The value picked from the column's list.
    d.valueBox(1).setFocus();
    // Two presses reach "28,57", the second of the two values offered, because the box starts with
    // none of them selected.
    QTest::keyClick(&d.valueBox(1), Qt::Key_Down);
    QTest::keyClick(&d.valueBox(1), Qt::Key_Down);
    QCOMPARE(d.valueBox(1).currentText(), QStringLiteral("28,57"));
    QTest::mouseClick(&d.orButton(), Qt::LeftButton);
    QTest::mouseClick(&d.okButton(), Qt::LeftButton);
    QVERIFY(!d.isVisible());
    // Typed and picked values are stored in the same form: "50" stays as it is, "28,57" from the
    // list becomes "28.57".
    QCOMPARE(d.result(),
             Node::group(GridFilterLogic::Or, {Node::condition(kColumn, Op::Greater, QStringLiteral("50")),
                                               Node::condition(kColumn, Op::Equal, QStringLiteral("28.57"))}));
}

void tst_GridCustomFilterDialog::showsTheFilterInForce()
{
    const Node current =
        Node::group(GridFilterLogic::Or, {Node::condition(kColumn, Op::Like, QStringLiteral("%ліцей%")),
                                          Node::condition(kColumn, Op::Blank)});
    GridCustomFilterDialog d(textColumn(), kColumn, {}, current, m_uk);
    QCOMPARE(d.operatorBox(0).currentText(), QStringLiteral("like"));
    QCOMPARE(d.valueBox(0).currentText(), QStringLiteral("%ліцей%"));
    QCOMPARE(d.operatorBox(1).currentText(), QStringLiteral("is blank"));
    QVERIFY(!d.valueBox(1).isEnabled());
    QVERIFY(d.orButton().isChecked());

    // The reverse of what values() checks: the stored "28.57" comes up with a decimal comma. A
    // single condition needs no group around it.
    GridCustomFilterDialog decimal(numberColumn(u",0.00"), kColumn, {},
                                   Node::condition(kColumn, Op::LessOrEqual, QStringLiteral("28.57")), m_uk);
    QCOMPARE(decimal.valueBox(0).currentText(), QStringLiteral("28,57"));
    QCOMPARE(decimal.operatorBox(0).currentText(), QStringLiteral("is less than or equal to"));
}

void tst_GridCustomFilterDialog::cancelKeepsNothing()
{
    GridCustomFilterDialog d(textColumn(), kColumn, {}, std::nullopt, m_uk);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    replaceValue(d, 0, QStringLiteral("ліцей"));
    QTest::mouseClick(&d.cancelButton(), Qt::LeftButton);
    QVERIFY(!d.isVisible());
    QCOMPARE(d.result(), Node());
}

// Widgets need a QApplication, which this macro creates. The .moc include after it is needed
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(tst_GridCustomFilterDialog)
#include "tst_GridCustomFilterDialog.moc"
