// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "playerprompts.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>

namespace PlayerPrompts {

namespace {
// Function-local statics, made on first use; while the handler stays empty, showMessage() opens a
// real message box.
MessageHandler &messageHandler()
{
    static MessageHandler handler;
    return handler;
}

TextHandler &textHandler()
{
    static TextHandler handler;
    return handler;
}

// QPointer turns null when the owner widget is destroyed, so a later message box then simply has
// no parent.
QPointer<QWidget> &owner()
{
    static QPointer<QWidget> window;
    return window;
}

// Words up to this long stay whole; a longer one is broken into pieces of it.
constexpr int LongestUnbrokenWord = 16;
constexpr char16_t ZeroWidthSpace = 0x200B;

bool separates(QChar c) { return c.isSpace() || c == QChar(ZeroWidthSpace); }
} // namespace

// Inserts a zero-width space after each 16 characters without a separator: a 20-letter word
// becomes 16 letters, the break, then 4, so the box can wrap it.
QString breakableText(const QString &text)
{
    QString out;
    out.reserve(text.size() + text.size() / LongestUnbrokenWord);
    int run = 0;
    for (const QChar c : text) {
        if (separates(c)) {
            run = 0;
        } else if (run >= LongestUnbrokenWord && !c.isLowSurrogate()) {
            // Never between the two halves of a character.
            out += QChar(ZeroWidthSpace);
            run = 0;
        }
        out += c;
        if (!separates(c))
            ++run;
    }
    return out;
}

void showMessage(const QString &text)
{
    if (messageHandler()) {
        // An installed handler replaces the box completely, and the keyboard is then not handed
        // back here.
        messageHandler()(text);
        return;
    }
    QMessageBox box(owner());
    box.setWindowModality(Qt::ApplicationModal);
    box.setText(breakableText(text));
    box.exec();
    // exec() blocks until the box closes; the keyboard then goes back to the owner's window.
    returnKeyboardTo(owner());
}

QString askText(QWidget *parent, const QString &title, const QString &label, bool *ok, const QString &text)
{
    if (textHandler())
        return textHandler()(parent, title, label, text, ok);
    const QString answer = QInputDialog::getText(parent, title, label, QLineEdit::Normal, text, ok);
    returnKeyboardTo(parent);
    return answer;
}

void setOwner(QWidget *window) { owner() = window; }

void returnKeyboardTo(QWidget *window)
{
    // A null or hidden window gets nothing.
    if (window && window->window()->isVisible())
        window->window()->activateWindow();
}

void setMessageHandler(MessageHandler handler) { messageHandler() = std::move(handler); }

void setTextHandler(TextHandler handler) { textHandler() = std::move(handler); }

} // namespace PlayerPrompts
