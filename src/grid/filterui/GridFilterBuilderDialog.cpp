/*
 * Edits a whole filter as a tree of groups and conditions, or as plain text once it has more than
 * kMaxTreeConditions conditions. setFilter picks the mode and fills the tree or the text editor;
 * filter reads the same one back, so the widgets themselves hold the state being edited. In the
 * tree, each row's kind is kept under kKindRole, and its combo boxes are found again by column.
 * apply, saveFile and openFile work through this pair, and nothing is emitted or written while a
 * value is refused.
 */
#include "filterui/GridFilterBuilderDialog.h"

#include "filter/GridFilterFaultText.h"
#include "filter/GridFilterFile.h"
#include "filter/GridFilterTextForm.h"
#include "filter/GridFilterValue.h"
#include "filterui/GridFilterValueBox.h"
#include "texts/FileDialogFilter.h"
#include "texts/GridTextRegistry.h"
#include "widgets/GridMessageBox.h"

#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include <array>

namespace {

// Where an item's kind is kept: Root, Group or Condition. The kind decides which tree columns hold
// its editors: the root's logic box is in column 1, a group's in column 0, and a condition has
// column, operator and value in 0, 1 and 2.
constexpr int kKindRole = Qt::UserRole + 1;

QString registryText(GridText key)
{
    return GridTextRegistry::text(key);
}

struct LogicName
{
    GridFilterLogic logic;
    GridText key;
};

// NOT is part of the logic here, so a negated group needs no row of its own: one choice in the box
// sets both the join and the negation.
constexpr std::array kLogics{
    LogicName{GridFilterLogic::And, GridText::FilterGroupAnd},
    LogicName{GridFilterLogic::Or, GridText::FilterGroupOr},
    LogicName{GridFilterLogic::NotAnd, GridText::FilterGroupNotAnd},
    LogicName{GridFilterLogic::NotOr, GridText::FilterGroupNotOr},
};

QComboBox* comboAt(const QTreeWidget* tree, QTreeWidgetItem* item, int column)
{
    // Finds the editor through the tree, so setItemWidget must have run for that cell before; an
    // empty cell gives null.
    return qobject_cast<QComboBox*>(tree->itemWidget(item, column));
}

// The text form with each AND and OR outside quotes starting a line: a long
// filter reads as a list, and the editor lays out short lines, not one
// line of a megabyte. Line breaks read back as the spaces they replace.
QString oneConditionALine(const QString& text)
{
    QString out;
    out.reserve(text.size());
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A doubled quote inside a quoted name flips the state twice and so leaves it as it was.
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        if (!quoted && c == QLatin1Char(' ')
            && (QStringView(text).mid(i).startsWith(u" AND ") || QStringView(text).mid(i).startsWith(u" OR "))) {
            // One space becomes one line break, so the text keeps its length: `a = 1 AND b = 2`
            // breaks after the 1 and AND opens the next line. filterFromText relies on this when
            // it places the cursor at a fault.
            out += QLatin1Char('\n');
            continue;
        }
        out += c;
    }
    return out;
}

}  // namespace

GridFilterBuilderDialog::GridFilterBuilderDialog(QList<GridColumn> columns, ValuesOf valuesOf, const GridFilter& filter,
                                                 const QLocale& locale, QWidget* parent)
    : QDialog(parent), m_columns(std::move(columns)), m_valuesOf(std::move(valuesOf)), m_locale(locale),
      m_tree(new QTreeWidget(this)), m_text(new QPlainTextEdit(this)),
      m_hint(new QLabel(registryText(GridText::FilterBuilderAddConditionHint), this)), m_error(new QLabel(this))
{
    // m_offered holds indexes into the full m_columns, not a shortened copy. The column boxes
    // carry these indexes as data, so they can go into conditions unchanged.
    for (int c = 0; c < m_columns.size(); ++c) {
        if (!m_columns[c].hiddenKey)
            m_offered.append(c);
    }
    setWindowTitle(registryText(GridText::FilterBuilderCaption));
    resize(640, 360);
    m_tree->setColumnCount(3);
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(true);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tree->header()->setStretchLastSection(true);
    m_tree->setColumnWidth(0, 200);
    m_tree->setColumnWidth(1, 200);

    auto* root = new QTreeWidgetItem(m_tree, {registryText(GridText::FilterBuilderRootFilter)});
    root->setData(0, kKindRole, Root);
    auto* rootLogic = new QComboBox(m_tree);
    for (const LogicName& l : kLogics)
        rootLogic->addItem(registryText(l.key), static_cast<int>(l.logic));
    m_tree->setItemWidget(root, 1, rootLogic);

    auto makeButton = [this](GridText key) {
        auto* b = new QPushButton(registryText(key), this);
        // button() finds a push button by this property, so that no member is needed for each of
        // them.
        b->setProperty("textKey", static_cast<int>(key));
        // Dialog buttons are auto-default otherwise, and a focused one would take the Enter key
        // from OK.
        b->setAutoDefault(false);
        m_buttons.append(b);
        return b;
    };
    auto* rows = new QHBoxLayout;
    connect(makeButton(GridText::FilterBuilderAddCondition), &QPushButton::clicked, this, [this] {
        // -1 stands for no column when none is offered; addCondition checks the range before it
        // uses it as an index.
        const int column = m_offered.isEmpty() ? -1 : m_offered.front();
        m_tree->setCurrentItem(
            addCondition(targetGroup(), GridFilterNode::condition(column, GridFilterOperator::Equal)));
        updateHint();
    });
    connect(makeButton(GridText::FilterBuilderAddGroup), &QPushButton::clicked, this, [this] {
        m_tree->setCurrentItem(addGroup(targetGroup(), GridFilterLogic::And));
        updateHint();
    });
    connect(makeButton(GridText::FilterBuilderRemoveRow), &QPushButton::clicked, this,
            &GridFilterBuilderDialog::removeRow);
    connect(makeButton(GridText::FilterBuilderClearAll), &QPushButton::clicked, this,
            &GridFilterBuilderDialog::clearAll);
    // Takes whatever m_buttons holds at this point, which is the four row buttons. The loop must
    // stay ahead of the makeButton calls below, or the file and OK buttons would land in this row
    // too.
    for (QPushButton* b : std::as_const(m_buttons))
        rows->addWidget(b);
    rows->addStretch();

    auto* bottom = new QHBoxLayout;
    QPushButton* open = makeButton(GridText::FilterBuilderOpen);
    open->setToolTip(registryText(GridText::FilterBuilderOpenHint));
    QPushButton* save = makeButton(GridText::FilterBuilderSaveAs);
    save->setToolTip(registryText(GridText::FilterBuilderSaveHint));
    QPushButton* ok = makeButton(GridText::FilterBuilderOk);
    ok->setDefault(true);
    QPushButton* cancel = makeButton(GridText::FilterBuilderCancel);
    QPushButton* applyButton = makeButton(GridText::FilterBuilderApply);
    connect(open, &QPushButton::clicked, this, &GridFilterBuilderDialog::openFile);
    connect(save, &QPushButton::clicked, this, &GridFilterBuilderDialog::saveFile);
    connect(ok, &QPushButton::clicked, this, [this] { apply(true); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(applyButton, &QPushButton::clicked, this, [this] { apply(false); });
    bottom->addWidget(open);
    bottom->addWidget(save);
    bottom->addStretch();
    bottom->addWidget(ok);
    bottom->addWidget(cancel);
    bottom->addWidget(applyButton);

    QPalette warning = m_error->palette();
    warning.setColor(QPalette::WindowText, Qt::red);
    m_error->setPalette(warning);
    m_error->hide();

    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tree, 1);
    layout->addWidget(m_text, 1);
    layout->addWidget(m_hint);
    layout->addLayout(rows);
    layout->addWidget(m_error);
    layout->addLayout(bottom);

    // Comes last because it needs the root item with its logic box, the buttons that showAsText
    // switches, and the hint and error labels.
    setFilter(filter);
}

GridFilterBuilderDialog::~GridFilterBuilderDialog() = default;

QTreeWidgetItem* GridFilterBuilderDialog::rootItem() const
{
    // The constructor adds one top-level item, and it stays for the dialog's life: removeRow
    // refuses it, while clearAll and setFilter take away just its children.
    return m_tree->topLevelItem(0);
}

QPushButton& GridFilterBuilderDialog::button(GridText text) const
{
    for (QPushButton* b : m_buttons) {
        if (b->property("textKey").toInt() == static_cast<int>(text))
            return *b;
    }
    // Reached when the key belongs to none of the dialog's buttons, which is a mistake in the
    // caller. Without asserts the first button is returned, as a reference has to name something.
    Q_ASSERT(false);
    return *m_buttons.front();
}

QString GridFilterBuilderDialog::hintText() const
{
    return m_hint->isHidden() ? QString() : m_hint->text();
}

QString GridFilterBuilderDialog::errorText() const
{
    return m_error->isHidden() ? QString() : m_error->text();
}

bool GridFilterBuilderDialog::showsText() const
{
    // The editor's own hidden flag is the record of the mode; there is no separate one. isHidden
    // gives the right answer even before the dialog is shown.
    return !m_text->isHidden();
}

void GridFilterBuilderDialog::showAsText(bool asText)
{
    m_tree->setVisible(!asText);
    m_text->setVisible(asText);
    // These four buttons act on tree rows and have no meaning for the text. Open, Save, OK and
    // Apply stay enabled because filter reads either form.
    for (const GridText key : {GridText::FilterBuilderAddCondition, GridText::FilterBuilderAddGroup,
                               GridText::FilterBuilderRemoveRow, GridText::FilterBuilderClearAll})
        button(key).setEnabled(!asText);
}

void GridFilterBuilderDialog::setFilter(const GridFilter& filter)
{
    QTreeWidgetItem* root = rootItem();
    // takeChildren detaches the rows before they are deleted, so the tree is empty in both modes
    // and no rows of the former filter remain behind the text.
    qDeleteAll(root->takeChildren());
    m_error->hide();
    const bool asText = filter.root().conditionCount() > kMaxTreeConditions;
    showAsText(asText);
    if (asText) {
        m_text->setPlainText(oneConditionALine(GridFilterTextForm::forDisplay(filter, m_columns, m_locale)));
        m_hint->hide();
        return;
    }
    // Drops the text of an earlier large filter, which the hidden editor would otherwise keep.
    m_text->clear();
    setLogic(root, filter.root().logic);
    addNodes(root, filter.root());
    m_tree->expandAll();
    m_tree->setCurrentItem(root);
    updateHint();
}

// Recurses once per level of nesting and adds the children in their order in the filter, so node
// reads them back in that same order.
void GridFilterBuilderDialog::addNodes(QTreeWidgetItem* parent, const GridFilterNode& group)
{
    for (const GridFilterNode& child : group.children) {
        if (child.isCondition()) {
            addCondition(parent, child);
        } else {
            QTreeWidgetItem* item = addGroup(parent, child.logic);
            addNodes(item, child);
        }
    }
}

void GridFilterBuilderDialog::setLogic(QTreeWidgetItem* item, GridFilterLogic logic)
{
    QComboBox* box = comboAt(m_tree, item, item->data(0, kKindRole).toInt() == Root ? 1 : 0);
    // The entry is found by its data, so the order of kLogics can change without touching this.
    box->setCurrentIndex(box->findData(static_cast<int>(logic)));
}

QTreeWidgetItem* GridFilterBuilderDialog::targetGroup() const
{
    QTreeWidgetItem* current = m_tree->currentItem();
    if (!current)
        return rootItem();
    // A condition cannot hold rows, so a new row goes beside it, into its group. With a group or
    // the root selected the new row goes inside, and with nothing selected it goes under the root.
    return current->data(0, kKindRole).toInt() == Condition ? current->parent() : current;
}

QTreeWidgetItem* GridFilterBuilderDialog::addGroup(QTreeWidgetItem* parent, GridFilterLogic logic)
{
    auto* item = new QTreeWidgetItem(parent);
    item->setData(0, kKindRole, Group);
    auto* box = new QComboBox(m_tree);
    for (const LogicName& l : kLogics)
        box->addItem(registryText(l.key), static_cast<int>(l.logic));
    m_tree->setItemWidget(item, 0, box);
    // setLogic looks the box up through the tree, so it has to follow setItemWidget.
    setLogic(item, logic);
    parent->setExpanded(true);
    return item;
}

QTreeWidgetItem* GridFilterBuilderDialog::addCondition(QTreeWidgetItem* parent, const GridFilterNode& condition)
{
    auto* item = new QTreeWidgetItem(parent);
    item->setData(0, kKindRole, Condition);
    auto* column = new QComboBox(m_tree);
    for (const int c : std::as_const(m_offered))
        column->addItem(m_columns[c].caption.isEmpty() ? m_columns[c].fieldName : m_columns[c].caption, c);
    // findData gives -1 for a column that is not in the list, and max turns that into the first
    // entry.
    column->setCurrentIndex(std::max(column->findData(condition.column), 0));
    auto* op = new QComboBox(m_tree);
    for (const GridFilterOperator o : GridFilterOperators::all())
        op->addItem(GridFilterOperators::caption(o), static_cast<int>(o));
    op->setCurrentIndex(std::max(op->findData(static_cast<int>(condition.op)), 0));
    auto* value = new GridFilterValueBox(m_tree);
    m_tree->setItemWidget(item, 0, column);
    m_tree->setItemWidget(item, 1, op);
    m_tree->setItemWidget(item, 2, value);
    // Needs the three editors in place, because fillValues and updateValueEditor fetch them from
    // the tree. The text is set after the values have been handed over.
    fillValues(item);
    if (condition.column >= 0 && condition.column < m_columns.size())
        value->setEditText(
            GridFilterValue::display(m_columns[condition.column], condition.op, condition.value, m_locale));
    updateValueEditor(item);
    // Connected after the first fill, so that setting the initial choices does not run the
    // handlers on a row still being built.
    connect(column, &QComboBox::currentIndexChanged, this, [this, item] { fillValues(item); });
    connect(op, &QComboBox::currentIndexChanged, this, [this, item] { updateValueEditor(item); });
    parent->setExpanded(true);
    numberConditions();
    return item;
}

void GridFilterBuilderDialog::numberConditions()
{
    // A reader tells the editors of one condition from another's by these
    // names: the tree's rows carry no text of their own.
    static constexpr GridText parts[] = {GridText::ReaderConditionColumn, GridText::ReaderConditionOperator,
                                         GridText::ReaderConditionValue};
    int number = 0;
    // The iterator walks the tree from top to bottom, each group before its children, so the
    // numbers follow the order on screen. Groups are passed over and use up no number.
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it) {
        if ((*it)->data(0, kKindRole).toInt() != Condition)
            continue;
        ++number;
        // The part number is also the tree column of the editor, so the order of `parts` must
        // match the columns addCondition fills.
        for (int part = 0; part < 3; ++part) {
            if (QWidget* editor = m_tree->itemWidget(*it, part))
                editor->setAccessibleName(GridTextRegistry::text(GridText::ReaderConditionPart)
                                              .arg(number)
                                              .arg(GridTextRegistry::text(parts[part])));
        }
    }
}

void GridFilterBuilderDialog::fillValues(QTreeWidgetItem* item)
{
    // The cast holds because addCondition puts a GridFilterValueBox in column 2 of every condition
    // row.
    auto* value = static_cast<GridFilterValueBox*>(comboAt(m_tree, item, 2));
    const int column = comboAt(m_tree, item, 0)->currentData().toInt();
    // Passes a function instead of a finished list, with the column index copied into it. Another
    // choice of column therefore needs a new function, which is why the column box is connected to
    // this method.
    value->setValues(m_valuesOf ? GridFilterValueBox::Values([this, column] { return m_valuesOf(column); })
                                : GridFilterValueBox::Values());
}

void GridFilterBuilderDialog::updateValueEditor(QTreeWidgetItem* item)
{
    const auto op = static_cast<GridFilterOperator>(comboAt(m_tree, item, 1)->currentData().toInt());
    comboAt(m_tree, item, 2)->setEnabled(GridFilterOperators::takesValue(op));
}

// Builds the filter tree from the rows, depth first. The first refused value ends the whole walk:
// null passes up through each level, and the row at fault is left selected with its text marked.
// The message itself is shown by filter.
std::optional<GridFilterNode> GridFilterBuilderDialog::node(QTreeWidgetItem* item)
{
    if (item->data(0, kKindRole).toInt() != Condition) {
        const bool root = item->data(0, kKindRole).toInt() == Root;
        GridFilterNode group = GridFilterNode::group(
            static_cast<GridFilterLogic>(comboAt(m_tree, item, root ? 1 : 0)->currentData().toInt()));
        // A group without rows comes back as a group without children, not as an error.
        for (int i = 0; i < item->childCount(); ++i) {
            std::optional<GridFilterNode> child = node(item->child(i));
            if (!child)
                return std::nullopt;
            group.children.push_back(std::move(*child));
        }
        return group;
    }
    const int column = comboAt(m_tree, item, 0)->currentData().toInt();
    const auto op = static_cast<GridFilterOperator>(comboAt(m_tree, item, 1)->currentData().toInt());
    QComboBox* valueBox = comboAt(m_tree, item, 2);
    const std::optional<QString> value =
        column >= 0 && column < m_columns.size()
            ? GridFilterValue::normalize(m_columns[column], op, valueBox->currentText(), m_locale)
            : std::nullopt;
    if (!value) {
        m_tree->setCurrentItem(item);
        valueBox->setFocus();
        valueBox->lineEdit()->selectAll();
        return std::nullopt;
    }
    return GridFilterNode::condition(column, op, *value);
}

std::optional<GridFilter> GridFilterBuilderDialog::filterFromText()
{
    QString text = m_text->toPlainText();
    // Undoes the breaks of oneConditionALine, and those the user typed, one character for one. The
    // parser refuses control characters, and the equal length keeps its positions valid in the
    // editor.
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    const GridFilterTextForm::ParseResult parsed = GridFilterTextForm::parse(text, m_columns, m_locale);
    if (!parsed.filter) {
        showError(GridText::CustomFilterInvalidValue, GridFilterFaultText::text(parsed.fault));
        QTextCursor at = m_text->textCursor();
        // Fault positions count from 1 and the cursor from 0, so position 5 puts the cursor at 4.
        // Without a position it goes to the end of the text.
        at.setPosition(static_cast<int>(parsed.fault.position > 0 ? parsed.fault.position - 1 : text.size()));
        m_text->setTextCursor(at);
        m_text->setFocus();
        return std::nullopt;
    }
    m_error->hide();
    return parsed.filter;
}

// Reads whichever form is shown. On a refused value it returns null with the error label shown and
// the focus at the fault; on success it hides an earlier error.
std::optional<GridFilter> GridFilterBuilderDialog::filter()
{
    if (showsText())
        return filterFromText();
    std::optional<GridFilterNode> root = node(rootItem());
    if (!root) {
        showError(GridText::CustomFilterInvalidValue);
        return std::nullopt;
    }
    m_error->hide();
    return GridFilter(std::move(*root));
}

void GridFilterBuilderDialog::removeRow()
{
    QTreeWidgetItem* current = m_tree->currentItem();
    if (!current || current == rootItem())
        return;
    // The parent is fetched first, since it cannot be asked for once the item is deleted. Deleting
    // a group takes the rows inside it along.
    QTreeWidgetItem* parent = current->parent();
    delete current;
    m_tree->setCurrentItem(parent);
    // The conditions below the removed row move up, so their spoken numbers are set again.
    // clearAll can skip this as it leaves no condition.
    numberConditions();
    updateHint();
}

void GridFilterBuilderDialog::clearAll()
{
    qDeleteAll(rootItem()->takeChildren());
    m_tree->setCurrentItem(rootItem());
    updateHint();
}

void GridFilterBuilderDialog::apply(bool close)
{
    const std::optional<GridFilter> built = filter();
    if (!built)
        return;
    // Sent before the dialog closes. Apply stops here and keeps the dialog open, and a refused
    // value has returned above without a signal.
    emit applied(*built);
    if (close)
        accept();
}

void GridFilterBuilderDialog::updateHint()
{
    // Just the root's direct children count: one empty group is enough to hide the hint.
    m_hint->setVisible(rootItem()->childCount() == 0);
}

void GridFilterBuilderDialog::showError(GridText message, const QString& reason)
{
    m_error->setText(reason.isEmpty() ? registryText(message) : registryText(message) + QStringLiteral(": ") + reason);
    m_error->show();
}

QString GridFilterBuilderDialog::choosePath(bool save)
{
    QFileDialog dialog(this);
    dialog.setNameFilter(FileDialogFilter::toQtFilter(registryText(GridText::FilterBuilderFileFilter)));
    dialog.setDefaultSuffix(registryText(GridText::FilterBuilderFileExtension));
    if (save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.selectFile(registryText(GridText::FilterBuilderDefaultFileName));
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    // A set m_choosePath replaces the modal dialog and receives it fully configured, so it must be
    // asked after the settings above.
    if (m_choosePath)
        return m_choosePath(dialog);
    // An empty path means cancelled, and both callers then return without a message.
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

void GridFilterBuilderDialog::openFile()
{
    const QString path = choosePath(false);
    if (path.isEmpty())
        return;
    const GridFilterFile::Result read = GridFilterFile::read(path, m_columns);
    // A failed read leaves the filter being edited as it is; setFilter runs once the file has
    // given a whole filter.
    if (!read.filter) {
        GridMessageBox::showError(this, GridFilterFile::message(path, read));
        return;
    }
    setFilter(*read.filter);
}

void GridFilterBuilderDialog::saveFile()
{
    // The filter is built before a path is asked for, so a refused value is reported without
    // making the user choose a file first.
    const std::optional<GridFilter> built = filter();
    if (!built)
        return;
    const QString path = choosePath(true);
    if (path.isEmpty())
        return;
    const GridFilterFile::Result written = GridFilterFile::write(path, *built, m_columns);
    if (written.error != GridFilterFile::Error::None)
        GridMessageBox::showError(this, registryText(GridFilterFile::messageKey(written.error)));
}
