// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "warninglog.h"

#include <QtGlobal>

namespace {
// handle() is a plain function pointer with no object, so it reaches the live log and the previous
// handler through these file-level variables.
WarningLog *current = nullptr;
QtMessageHandler forward = nullptr;
} // namespace

WarningLog::WarningLog(const char *categoryName)
    : category(categoryName)
{
    // A second live log aborts the test run rather than silently taking over the handler chain.
    if (current)
        qFatal("WarningLog: one log at a time");
    current = this;
    previous = qInstallMessageHandler(&WarningLog::handle);
    forward = previous;
}

WarningLog::~WarningLog()
{
    qInstallMessageHandler(previous);
    current = nullptr;
    forward = nullptr;
}

void WarningLog::handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Categories are compared by name. A message without a category always goes on to the previous
    // handler.
    if (current && type == QtWarningMsg && context.category && current->category == context.category) {
        current->collected << message;
        return;
    }
    if (forward)
        forward(type, context, message);
}
