#pragma once

#include <QString>
#include <QTest>
#include <QWidget>

// Types `text` into `widget` one key event a character: Cyrillic cannot go
// through keyClicks.
inline void typeText(QWidget* widget, const QString& text)
{
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}
