// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QTextStream>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>

// Small probes shared by the children of perf-bench. Each child prints one
// figure on stdout; the driver compares it with its bare counterpart.
namespace PerfProbe {

// Peak resident set of this process, in KiB (VmHWM).
inline qint64 peakMemoryKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> lines = status.readAll().split('\n');
    for (const QByteArray &line : lines) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Runs the event loop for ms milliseconds.
inline void settle(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, int(ms - timer.elapsed()));
}

// Names on stderr the receiver of every timer event, to find who wakes us.
class TimerTrace : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Timer)
            std::fprintf(stderr, "timer %d -> %s\n", static_cast<QTimerEvent *>(event)->timerId(),
                watched->metaObject()->className());
        return false;
    }
};

// How often the GUI thread's event dispatcher wakes up during ms
// milliseconds, not counting the one wake-up that ends the watch. With
// PERF_TRACE_TIMERS set, every timer event is named on stderr.
inline int wakeUps(int ms)
{
    TimerTrace trace;
    if (qEnvironmentVariableIsSet("PERF_TRACE_TIMERS"))
        QCoreApplication::instance()->installEventFilter(&trace);
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance(QThread::currentThread());
    int count = 0;
    bool over = false;
    QTimer::singleShot(ms, [&over] { over = true; });
    const auto connection
        = QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, [&count] { ++count; });
    while (!over)
        dispatcher->processEvents(QEventLoop::WaitForMoreEvents);
    QObject::disconnect(connection);
    return std::max(0, count - 1);
}

inline void print(double value) { std::printf("%.0f\n", value); }

} // namespace PerfProbe
