// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

#include <functional>

class QWidget;

// The two places where the game stops and waits for the player. Production
// shows real modal boxes; tests install handlers that record or answer.
namespace PlayerPrompts {

using MessageHandler = std::function<void(const QString &text)>;
using TextHandler = std::function<QString(
    QWidget *parent, const QString &title, const QString &label, const QString &text, bool *ok)>;

// A QMessageBox with only its text set, run with exec() over the whole
// application; it belongs to the owner window (see setOwner). A word too long
// for a phone's width (a long game name) may break anywhere on screen; the
// text itself is unchanged.
void showMessage(const QString &text);
// QInputDialog::getText with normal echo, offering `text` (empty by default).
QString askText(
    QWidget *parent, const QString &title, const QString &label, bool *ok, const QString &text = QString());

// `text` with a break opportunity (an invisible zero-width space) after
// every few characters of a word longer than that, so a word-wrapping label
// can break it. Shorter words are left whole.
QString breakableText(const QString &text);

// The window the messages belong to: they open over it, and it takes the
// keyboard back when they close (without a window manager nothing else
// would give it back). Null: parentless messages. Cleared when it goes.
void setOwner(QWidget *window);
// Hands the keyboard back to `window` once something it opened has closed.
void returnKeyboardTo(QWidget *window);

// An empty handler restores the real dialogs.
void setMessageHandler(MessageHandler handler);
void setTextHandler(TextHandler handler);

} // namespace PlayerPrompts
