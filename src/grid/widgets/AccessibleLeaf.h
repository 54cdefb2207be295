#pragma once

#include <QAccessible>
#include <QAccessibleInterface>

// An element a screen reader meets that stands for a part of a widget (a
// cell, a chip) rather than an object of its own, and holds nothing below
// it; its texts are read, never set. What such an element answers alike.
class AccessibleLeaf : public QAccessibleInterface
{
public:
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}
};

// A leaf that is one cell of an accessible table, its parent: one row and
// one column wide.
class AccessibleTableCell : public AccessibleLeaf, public QAccessibleTableCellInterface
{
public:
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }
};
