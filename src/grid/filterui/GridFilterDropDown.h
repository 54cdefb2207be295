#pragma once

#include <QFrame>
#include <QStringList>

class QListView;
class QStringListModel;

// The list a column header's filter button opens: the fixed entries "(All)",
// "(Custom...)", "(Blanks)" and "(NonBlanks)" (texts from the registry),
// then the column's values. A click or Enter on an entry chooses it and
// closes the list; Escape or a click elsewhere closes it without a choice.
class GridFilterDropDown final : public QFrame
{
    Q_OBJECT

public:
    enum class Choice
    {
        All,
        Custom,
        Blanks,
        NonBlanks,
        Value,
    };
    Q_ENUM(Choice)

    static constexpr int kFixedEntries = 4;

    explicit GridFilterDropDown(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(GridFilterDropDown)

    void setValues(const QStringList& values);
    // Marks the entry in force: a fixed one, or a value's entry.
    void setCurrent(Choice choice, const QString& value = {});

    int entryCount() const;
    QString entryText(int row) const;
    QListView& list() const { return *m_list; }

    // Shows the list with its top left corner at `topLeft` (global), at
    // least `minWidth` wide, kept on the screen.
    void popup(const QPoint& topLeft, int minWidth);

signals:
    void chosen(GridFilterDropDown::Choice choice, const QString& value);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void choose(int row);

    QListView* m_list;          // owned by the frame
    QStringListModel* m_model;  // owned by the frame
};
