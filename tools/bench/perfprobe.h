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
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

// Small probes shared by the children of perf-bench. Each child prints one
// figure on stdout; the driver compares it with its bare counterpart.
namespace PerfProbe {

// A memory figure of this process from /proc/self/status, in KiB.
inline qint64 statusKiB(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(field) + ':';
    const QList<QByteArray> lines = status.readAll().split('\n');
    for (const QByteArray &line : lines) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Peak resident set of this process, in KiB.
inline qint64 peakMemoryKiB() { return statusKiB("VmHWM"); }

// CPU time of this process so far, user and system, in ms.
inline double cpuMs()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0
        + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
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

// The time from open() to the end of the first paint of a window of the
// class named, in ns: open() shows it (or clicks what shows it), and the
// event loop runs until that window's first paint is done. -1 when nothing
// of the kind paints within a minute.
class FirstPaintOf : public QObject
{
public:
    explicit FirstPaintOf(const char *className)
        : className(className)
    {
    }

    template <typename Open> double time(Open open)
    {
        painted = false;
        QCoreApplication::instance()->installEventFilter(this);
        QElapsedTimer timer;
        timer.start();
        open();
        // A window is painted whole in one go: once the event that painted
        // part of it has been handled, all of it is.
        while (!painted && timer.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const double ns = painted ? double(timer.nsecsElapsed()) : -1;
        QCoreApplication::instance()->removeEventFilter(this);
        return ns;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->window()->inherits(className))
            painted = true;
        return false;
    }

private:
    const char *className;
    bool painted = false;
};

// Counts the paint events delivered to widgets.
class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType())
            ++paints;
        return false;
    }
};

// What the GUI thread spends on a shown window that has nothing to do.
struct IdleCost
{
    int wakeUps = 0; // of the event dispatcher, less the one that ends the watch
    double cpuMs = 0; // of the whole process
    int paints = 0; // widget paint events
};

// Watches the GUI thread for ms milliseconds. With PERF_TRACE_TIMERS set,
// every timer event is named on stderr.
inline IdleCost idleCost(int ms)
{
    TimerTrace trace;
    if (qEnvironmentVariableIsSet("PERF_TRACE_TIMERS"))
        QCoreApplication::instance()->installEventFilter(&trace);
    PaintCounter paints;
    QCoreApplication::instance()->installEventFilter(&paints);
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance(QThread::currentThread());
    int count = 0;
    bool over = false;
    const double cpuBefore = cpuMs();
    QTimer::singleShot(ms, [&over] { over = true; });
    const auto connection
        = QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, [&count] { ++count; });
    while (!over)
        dispatcher->processEvents(QEventLoop::WaitForMoreEvents);
    QObject::disconnect(connection);
    IdleCost cost;
    cost.wakeUps = std::max(0, count - 1);
    cost.cpuMs = cpuMs() - cpuBefore;
    cost.paints = paints.paints;
    return cost;
}

inline void print(const IdleCost &cost)
{
    std::printf("%d %.1f %d\n", cost.wakeUps, cost.cpuMs, cost.paints);
}

inline void print(double value) { std::printf("%.0f\n", value); }

} // namespace PerfProbe
