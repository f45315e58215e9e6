// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QThread>

class QObject;

// Runs a loopback server on a thread of its own, so that its timers keep
// their time however busy the client's thread is: a test of a time-out then
// races nothing but the margin it chose. Set the server up and let it listen
// first; from then on talk to it only through queued signals. The server is
// deleted on its own thread.
class ServerThread
{
public:
    explicit ServerThread(QObject *server);
    ~ServerThread();

    ServerThread(const ServerThread &) = delete;
    ServerThread &operator=(const ServerThread &) = delete;

private:
    QThread thread;
    QObject *server;
};
