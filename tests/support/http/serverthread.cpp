// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "serverthread.h"

#include <QObject>

ServerThread::ServerThread(QObject *server)
    : server(server)
{
    // A QObject that has a parent cannot be moved to another thread, so the parent is dropped
    // first.
    server->setParent(nullptr);
    server->moveToThread(&thread);
    thread.start();
}

ServerThread::~ServerThread()
{
    // The server is deleted on its own thread. The blocking call makes the destructor wait for
    // that before the thread stops.
    QMetaObject::invokeMethod(
        server, [this] { delete server; }, Qt::BlockingQueuedConnection);
    thread.quit();
    thread.wait();
}
