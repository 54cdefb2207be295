#pragma once

#include <QAccessible>
#include <QStringList>

// The states of an accessible object that a screen reader announces with
// its name, as words, so that a table of cases can list what it expects.
inline QStringList announcedStates(const QAccessible::State& s)
{
    QStringList out;
    const std::pair<bool, const char*> states[] = {
        {bool(s.disabled), "disabled"},     {bool(s.invisible), "invisible"}, {bool(s.focused), "focused"},
        {bool(s.expandable), "expandable"}, {bool(s.expanded), "expanded"},   {bool(s.checked), "checked"},
        {bool(s.pressed), "pressed"},       {bool(s.selected), "selected"},
    };
    for (const auto& [on, name] : states) {
        if (on)
            out.append(QString::fromLatin1(name));
    }
    return out;
}

// The child of `parent` with role `role` and name `name`, or none.
inline QAccessibleInterface* accessibleChild(QAccessibleInterface* parent, QAccessible::Role role, const QString& name)
{
    if (!parent)
        return nullptr;
    for (int i = 0; i < parent->childCount(); ++i) {
        QAccessibleInterface* child = parent->child(i);
        if (child && child->role() == role && child->text(QAccessible::Name) == name)
            return child;
    }
    return nullptr;
}
