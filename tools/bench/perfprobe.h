#pragma once

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>
#include <QThread>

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

// How often the GUI thread's event dispatcher wakes up during ms milliseconds.
inline int wakeUps(int ms)
{
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance(QThread::currentThread());
    int count = 0;
    const auto connection
        = QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, [&count] { ++count; });
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        dispatcher->processEvents(QEventLoop::WaitForMoreEvents);
    QObject::disconnect(connection);
    return count;
}

inline void print(double value) { std::printf("%.0f\n", value); }

} // namespace PerfProbe
