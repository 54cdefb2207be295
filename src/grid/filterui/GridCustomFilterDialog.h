#pragma once

#include "core/GridColumn.h"
#include "filter/GridFilterNode.h"

#include <QDialog>
#include <QLocale>
#include <QStringList>

#include <array>
#include <optional>

class QButtonGroup;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

// The custom filter of one column: up to two conditions (an operator and a
// value, picked from the column's values or typed) joined by AND or OR. OK
// with a value the column does not accept names the fault and keeps the
// dialog open. A condition whose operator is left empty does not count.
class GridCustomFilterDialog final : public QDialog
{
    Q_OBJECT

public:
    // `column` is the column's index among the view's columns; `current` its
    // filter in force, shown when the dialog can show it.
    GridCustomFilterDialog(const GridColumn& definition, int column, const QStringList& values,
                           const std::optional<GridFilterNode>& current, const QLocale& locale,
                           QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(GridCustomFilterDialog)

    // The column's filter as the dialog holds it: a condition, a group of
    // two, or a group without conditions. Valid after accept().
    const GridFilterNode& result() const { return m_result; }

    QComboBox& operatorBox(int row) const { return *m_rows[static_cast<std::size_t>(row)].op; }
    QComboBox& valueBox(int row) const { return *m_rows[static_cast<std::size_t>(row)].value; }
    QRadioButton& andButton() const { return *m_and; }
    QRadioButton& orButton() const { return *m_or; }
    QPushButton& okButton() const { return *m_ok; }
    QPushButton& cancelButton() const { return *m_cancel; }
    // The fault shown after OK; empty while there is none.
    QString errorText() const;

    void accept() override;

private:
    struct Row
    {
        QComboBox* op = nullptr;     // owned by the dialog
        QComboBox* value = nullptr;  // owned by the dialog
    };

    void showFilter(const GridFilterNode& current);
    void setRow(int row, const GridFilterNode& condition);
    void operatorChanged(int row);

    GridColumn m_definition;
    int m_column;
    QLocale m_locale;
    std::array<Row, 2> m_rows;
    QRadioButton* m_and;
    QRadioButton* m_or;
    QLabel* m_error;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    GridFilterNode m_result;
};
