#pragma once

#include <QAbstractEventDispatcher>
#include <QCoreApplication>

// Delivers what is posted and runs the event loop until it has nothing left
// to do, paints included, so that a measurement holds all the user waits for.
inline void settle()
{
    QCoreApplication::sendPostedEvents();
    while (QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents)) {
    }
}
