#pragma once

#include <QComboBox>
#include <QStringList>

#include <functional>

// The editable value box of a condition in the filter builder. Its list of
// the column's values is filled only when the user reaches the box (focus
// or the drop-down): a filter of hundreds of conditions opens without
// filling hundreds of lists nobody looks at.
class GridFilterValueBox final : public QComboBox
{
    Q_OBJECT

public:
    using Values = std::function<QStringList()>;

    explicit GridFilterValueBox(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(GridFilterValueBox)

    // Forgets the list: the next visit fills it from `values`; the text stays.
    void setValues(Values values);
    // Fills the list now, if it is not filled yet.
    void fill();

    void showPopup() override;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Values m_values;
    bool m_filled = false;
};
