/*
 * Lets the user edit the filter of one column as two rows of operator and value with an AND or OR
 * between them. The constructor builds the widgets, then loads the filter in force through
 * showFilter and setRow, which turn invariant values into the locale's form. Changing an operator
 * runs operatorChanged, which enables or disables that row's value box. accept goes the other way:
 * it normalizes the rows, and stores the outcome in m_result before it closes the dialog.
 */
#include "filterui/GridCustomFilterDialog.h"

#include "filter/GridFilterValue.h"
#include "texts/GridTextRegistry.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCompleter>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QString registryText(GridText key)
{
    return GridTextRegistry::text(key);
}

// "Use _ to represent any single character", from its registry parts.
QString wildcardNote(QChar wildcard, GridText meaning)
{
    return registryText(GridText::CustomFilterUse) + QLatin1Char(' ') + wildcard + QLatin1Char(' ')
           + registryText(meaning);
}

}  // namespace

GridCustomFilterDialog::GridCustomFilterDialog(const GridColumn& definition, int column, const QStringList& values,
                                               const std::optional<GridFilterNode>& current, const QLocale& locale,
                                               QWidget* parent)
    : QDialog(parent), m_definition(definition), m_column(column), m_locale(locale),
      m_and(new QRadioButton(registryText(GridText::CustomFilterAnd), this)),
      m_or(new QRadioButton(registryText(GridText::CustomFilterOr), this)), m_error(new QLabel(this)),
      m_ok(new QPushButton(registryText(GridText::FilterBuilderOk), this)),
      m_cancel(new QPushButton(registryText(GridText::FilterBuilderCancel), this))
{
    setWindowTitle(registryText(GridText::CustomFilterCaption));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(registryText(GridText::CustomFilterShowRowsWhere), this));
    auto* caption = new QLabel(definition.caption, this);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    caption->setIndent(8);
    layout->addWidget(caption);

    auto* conditions = new QGridLayout;
    for (std::size_t r = 0; r < m_rows.size(); ++r) {
        Row& row = m_rows[r];
        row.op = new QComboBox(this);
        row.op->addItem(QString(), QVariant());  // no condition
        for (const GridFilterOperator op : GridFilterOperators::all())
            row.op->addItem(GridFilterOperators::caption(op), static_cast<int>(op));
        row.value = new QComboBox(this);
        row.value->setEditable(true);
        // Pressing Enter in the box must not add the typed text to the offered values.
        row.value->setInsertPolicy(QComboBox::NoInsert);
        row.value->addItems(values);
        // Adding items to an empty combo box selects the first one; -1 undoes that, so the box
        // starts without text.
        row.value->setCurrentIndex(-1);
        // Offer the matching values without writing them into what is typed:
        // an inline completion turned a typed "20" into "20,21".
        row.value->completer()->setCompletionMode(QCompleter::PopupCompletion);
        row.value->completer()->setCaseSensitivity(Qt::CaseInsensitive);
        row.value->setMinimumContentsLength(18);
        row.value->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        // The conditions take grid rows 0 and 2, which leaves row 1 for the AND and OR buttons.
        const int gridRow = static_cast<int>(r) * 2;
        conditions->addWidget(row.op, gridRow, 0);
        conditions->addWidget(row.value, gridRow, 1);
        connect(row.op, &QComboBox::currentIndexChanged, this, [this, r] { operatorChanged(static_cast<int>(r)); });
    }
    auto* join = new QHBoxLayout;
    join->addWidget(m_and);
    join->addWidget(m_or);
    join->addStretch();
    conditions->addLayout(join, 1, 0, 1, 2);
    auto* joinGroup = new QButtonGroup(this);
    joinGroup->addButton(m_and);
    joinGroup->addButton(m_or);
    m_and->setChecked(true);
    layout->addLayout(conditions);

    layout->addWidget(new QLabel(wildcardNote(QLatin1Char('_'), GridText::CustomFilterAnySingleChar), this));
    layout->addWidget(new QLabel(wildcardNote(QLatin1Char('%'), GridText::CustomFilterAnySeries), this));

    QPalette warning = m_error->palette();
    warning.setColor(QPalette::WindowText, Qt::red);
    m_error->setPalette(warning);
    m_error->hide();
    layout->addWidget(m_error);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &GridCustomFilterDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &GridCustomFilterDialog::reject);

    // Entry 0 is the empty one, so index 1 is the first operator. It stays selected when
    // showFilter finds a filter it cannot show.
    m_rows[0].op->setCurrentIndex(1);  // "equals" until the filter in force says otherwise
    if (current)
        showFilter(*current);
    // A row whose index did not change has sent no signal: the second one may still stand at its
    // empty entry with its value box enabled. Both are therefore brought into line by hand.
    operatorChanged(0);
    operatorChanged(1);
    m_rows[0].value->setFocus();  // the value is what the user types first
}

// The column stored in the condition is not read: the value is shown by the rules of m_definition,
// and accept writes m_column into whatever it builds.
void GridCustomFilterDialog::setRow(int row, const GridFilterNode& condition)
{
    Row& r = m_rows[static_cast<std::size_t>(row)];
    r.op->setCurrentIndex(r.op->findData(static_cast<int>(condition.op)));
    r.value->setEditText(GridFilterValue::display(m_definition, condition.op, condition.value, m_locale));
}

// Shows a condition, or a plain group of up to two conditions.
void GridCustomFilterDialog::showFilter(const GridFilterNode& current)
{
    if (current.isCondition()) {
        setRow(0, current);
        return;
    }
    // Two rows and one join can express just a flat group. A negated group, a nested one or a
    // third condition leaves the rows as the constructor set them, rather than showing a part of
    // the filter as if it were the whole.
    const bool shown = !current.negated() && current.children.size() <= m_rows.size()
                       && std::all_of(current.children.begin(), current.children.end(),
                                      [](const GridFilterNode& n) { return n.isCondition(); });
    if (!shown)
        return;
    for (std::size_t i = 0; i < current.children.size(); ++i)
        setRow(static_cast<int>(i), current.children[i]);
    (current.joinsByOr() ? m_or : m_and)->setChecked(true);
}

void GridCustomFilterDialog::operatorChanged(int row)
{
    Row& r = m_rows[static_cast<std::size_t>(row)];
    const QVariant op = r.op->currentData();
    // Validity is tested first because toInt gives 0 for the empty entry's missing data, and that
    // 0 would be cast to an operator.
    r.value->setEnabled(op.isValid() && GridFilterOperators::takesValue(static_cast<GridFilterOperator>(op.toInt())));
}

QString GridCustomFilterDialog::errorText() const
{
    // isHidden tells whether the label itself was hidden. isVisible would also be false while the
    // dialog is not on screen, and the fault would seem to be gone.
    return m_error->isHidden() ? QString() : m_error->text();
}

// Stops at the first row whose value is refused and leaves m_result untouched. QDialog::accept is
// reached when the chosen rows have all passed.
void GridCustomFilterDialog::accept()
{
    std::vector<GridFilterNode> conditions;
    for (const Row& r : m_rows) {
        const QVariant chosen = r.op->currentData();
        if (!chosen.isValid())
            continue;
        const auto op = static_cast<GridFilterOperator>(chosen.toInt());
        // For a blank test this gives an empty text, so whatever is left in the disabled value box
        // does not reach the condition.
        const std::optional<QString> value =
            GridFilterValue::normalize(m_definition, op, r.value->currentText(), m_locale);
        if (!value) {
            m_error->setText(registryText(GridText::CustomFilterInvalidValue));
            m_error->show();
            r.value->setFocus();
            r.value->lineEdit()->selectAll();
            return;
        }
        conditions.push_back(GridFilterNode::condition(m_column, op, *value));
    }
    m_error->hide();
    // A single condition is stored bare and the AND or OR choice has no effect. With both
    // operators empty the result is a group without children.
    if (conditions.size() == 1)
        m_result = std::move(conditions.front());
    else
        m_result = GridFilterNode::group(m_or->isChecked() ? GridFilterLogic::Or : GridFilterLogic::And,
                                         std::move(conditions));
    QDialog::accept();
}
