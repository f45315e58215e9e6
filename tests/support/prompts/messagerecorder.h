// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Replaces the player's message boxes and the text prompt for the lifetime of
// the object: messages are recorded, prompts are answered from a queue.
class MessageRecorder
{
public:
    MessageRecorder();
    ~MessageRecorder();

    QStringList messages;
    // Answers for the text prompt, in order; an empty queue answers "cancelled".
    QStringList answers;
    QStringList promptTitles;
    // What each prompt offered before the player typed (the text of a refused name).
    QStringList offeredTexts;
    // Runs inside each message, before it is recorded (e.g. to look at the window).
    std::function<void(const QString &)> onMessage;

    QString last() const { return messages.isEmpty() ? QString() : messages.last(); }
    QStringList take();
};
