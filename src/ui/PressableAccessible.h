#pragma once

#include <QAccessibleWidget>

#include <functional>

// A widget as a screen reader sees a button: named by the widget's
// accessible name, with one action, press, which runs `press`.
class PressableAccessible final : public QAccessibleWidget
{
public:
    PressableAccessible(QWidget* widget, std::function<void()> press);

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

private:
    std::function<void()> m_press;
};
