#include "platform/QtClock.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <climits>

namespace vireo
{

void QtClock::sleepMs(int ms)
{
    if (ms > 0)
        QThread::msleep(static_cast<unsigned long>(ms));
}

void QtClock::processEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void QtClock::waitWithEvents(int ms)
{
    const std::int64_t end = nowMs() + ms;
    processEvents();
    // Sleeps in the event loop until an event comes or the timer wakes it at the end; a
    // processEvents with a time limit would only poll, keeping a core busy for the whole wait.
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    for (std::int64_t left = end - nowMs(); left > 0; left = end - nowMs()) {
        wake.start(static_cast<int>(std::min<std::int64_t>(left, INT_MAX)));
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
}

} // namespace vireo
