#pragma once

#include "core/GridColumn.h"
#include "filter/GridFilter.h"

#include <QDialog>
#include <QList>
#include <QLocale>
#include <QStringList>

#include <functional>
#include <optional>

class QFileDialog;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// The filter builder: a view's whole filter as a tree under the root
// "Filter", of conditions (column, operator, value) and groups (AND, OR,
// NOT AND, NOT OR). Conditions and groups are added to the group of the
// current row; a row, or everything, can be removed. OK and Apply hand the
// filter over (applied()); a value the column does not accept names the
// fault and hands nothing over. A filter can be opened from and saved to a
// filter file; a file that cannot be opened changes nothing and says why.
//
// A filter of more conditions than a tree of editors can show at once
// (kMaxTreeConditions) is shown and edited in its text form instead, a
// condition a line, so that no file, however large, freezes the dialog.
class GridFilterBuilderDialog final : public QDialog
{
    Q_OBJECT

public:
    // The values offered for a column's conditions.
    using ValuesOf = std::function<QStringList(int column)>;
    // Runs a prepared file dialog and gives the chosen path, empty for none;
    // by default the dialog is shown modally.
    using PathChooser = std::function<QString(QFileDialog& dialog)>;

    static constexpr int kMaxTreeConditions = 250;

    GridFilterBuilderDialog(QList<GridColumn> columns, ValuesOf valuesOf, const GridFilter& filter,
                            const QLocale& locale, QWidget* parent = nullptr);
    ~GridFilterBuilderDialog() override;
    Q_DISABLE_COPY_MOVE(GridFilterBuilderDialog)

    void setPathChooser(PathChooser chooser) { m_choosePath = std::move(chooser); }

    // Shows a filter in the tree.
    void setFilter(const GridFilter& filter);
    // The tree as a filter; null (and the fault shown) while a value is not accepted.
    std::optional<GridFilter> filter();

    QTreeWidget& tree() const { return *m_tree; }
    // Whether the filter is shown in its text form, in textEditor(), not in the tree.
    bool showsText() const;
    QPlainTextEdit& textEditor() const { return *m_text; }
    QTreeWidgetItem* rootItem() const;
    QPushButton& button(GridText text) const;  // by the registry key of its caption
    QString hintText() const;                  // empty while the filter has rows
    QString errorText() const;                 // the fault shown; empty while there is none

    void openFile();
    void saveFile();

signals:
    void applied(const GridFilter& filter);

private:
    enum Kind
    {
        Root,
        Group,
        Condition,
    };

    QTreeWidgetItem* targetGroup() const;
    QTreeWidgetItem* addGroup(QTreeWidgetItem* parent, GridFilterLogic logic);
    QTreeWidgetItem* addCondition(QTreeWidgetItem* parent, const GridFilterNode& condition);
    // Names each condition's editors by its place: "Condition 3: column".
    void numberConditions();
    void addNodes(QTreeWidgetItem* parent, const GridFilterNode& group);
    void setLogic(QTreeWidgetItem* item, GridFilterLogic logic);
    std::optional<GridFilterNode> node(QTreeWidgetItem* item);
    void fillValues(QTreeWidgetItem* item);
    void updateValueEditor(QTreeWidgetItem* item);
    void removeRow();
    void clearAll();
    void apply(bool close);
    void updateHint();
    void showError(GridText message, const QString& reason = {});
    void showAsText(bool asText);
    std::optional<GridFilter> filterFromText();
    QString choosePath(bool save);

    QList<GridColumn> m_columns;
    QList<int> m_offered;  // the columns a condition may name
    ValuesOf m_valuesOf;
    QLocale m_locale;
    PathChooser m_choosePath;
    QTreeWidget* m_tree;     // owned by the dialog
    QPlainTextEdit* m_text;  // owned by the dialog
    QLabel* m_hint;          // owned by the dialog
    QLabel* m_error;         // owned by the dialog
    QList<QPushButton*> m_buttons;
};
