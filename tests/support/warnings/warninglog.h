// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QStringList>
#include <QtMessageHandler>

// Collects the warnings of one logging category while it lives, instead of
// letting them reach the test log, so a test of damaged input can check that
// the damage was reported and still fail on any other warning. Messages of
// every other category and type go on to the handler that was installed
// before. One log at a time.
class WarningLog
{
public:
    explicit WarningLog(const char *category);
    ~WarningLog();
    WarningLog(const WarningLog &) = delete;
    WarningLog &operator=(const WarningLog &) = delete;

    QStringList messages() const { return collected; }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message);

    QByteArray category;
    QStringList collected;
    QtMessageHandler previous = nullptr;
};
