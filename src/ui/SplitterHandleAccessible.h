#pragma once

#include <QAccessibleWidget>

class SplitterHandle;

// The splitter handle as a button whose press is a click on its hot zone, so
// that a screen-reader user can fold the tree away and bring it back. Its
// name, set by the splitter, says what a press does. (A button rather than a
// grip: the desktop's accessibility bus has no role for a grip, and a reader
// would announce it as unknown.)
class SplitterHandleAccessible final : public QAccessibleWidget
{
public:
    explicit SplitterHandleAccessible(SplitterHandle* handle);

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

private:
    SplitterHandle* handle() const;
};
