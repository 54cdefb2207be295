#pragma once

#include <QAccessibleWidget>

#include <vector>

class GridGroupByBox;

// The group-by box as a reader meets it: a panel named as the header menu
// names the box, beside the view in the widget that holds it, with one
// button per chip (GridChipAccessible).
class GridGroupByBoxAccessible final : public QAccessibleWidget
{
public:
    explicit GridGroupByBoxAccessible(GridGroupByBox* box);
    ~GridGroupByBoxAccessible() override;
    Q_DISABLE_COPY_MOVE(GridGroupByBoxAccessible)

    QString text(QAccessible::Text t) const override;
    QAccessibleInterface* parent() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* focusChild() const override;

private:
    GridGroupByBox* box() const;

    // The chips' interfaces by level, made when first asked for and kept in
    // the toolkit's registry (which then owns them) until this one goes.
    mutable std::vector<QAccessible::Id> m_chips;
};
