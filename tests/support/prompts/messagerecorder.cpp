// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "messagerecorder.h"

#include "playerprompts.h"

MessageRecorder::MessageRecorder()
{
    // onMessage runs before the text is appended, so inside it, messages does not yet hold the
    // current text.
    PlayerPrompts::setMessageHandler([this](const QString &text) {
        if (onMessage)
            onMessage(text);
        messages << text;
    });
    PlayerPrompts::setTextHandler(
        [this](QWidget *, const QString &title, const QString &, const QString &text, bool *ok) {
            promptTitles << title;
            offeredTexts << text;
            // With no queued answer the prompt reports a cancel: ok is false and the text is
            // empty. The title and offered text are recorded either way.
            if (answers.isEmpty()) {
                *ok = false;
                return QString();
            }
            *ok = true;
            return answers.takeFirst();
        });
}

MessageRecorder::~MessageRecorder()
{
    // Both handlers capture this, so they are cleared here and cannot call into a destroyed
    // recorder.
    PlayerPrompts::setMessageHandler({});
    PlayerPrompts::setTextHandler({});
}

// Swapping empties messages and returns what it held, so each message comes out of take() once.
QStringList MessageRecorder::take()
{
    QStringList result;
    result.swap(messages);
    return result;
}
