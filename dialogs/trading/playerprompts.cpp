// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "playerprompts.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

namespace PlayerPrompts {

namespace {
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

// Words up to this long stay whole; a longer one is broken into pieces of it.
constexpr int LongestUnbrokenWord = 16;
constexpr char16_t ZeroWidthSpace = 0x200B;

bool separates(QChar c) { return c.isSpace() || c == QChar(ZeroWidthSpace); }
} // namespace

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
        messageHandler()(text);
        return;
    }
    QMessageBox box;
    box.setText(breakableText(text));
    box.exec();
}

QString askText(QWidget *parent, const QString &title, const QString &label, bool *ok, const QString &text)
{
    if (textHandler())
        return textHandler()(parent, title, label, text, ok);
    return QInputDialog::getText(parent, title, label, QLineEdit::Normal, text, ok);
}

void setMessageHandler(MessageHandler handler) { messageHandler() = std::move(handler); }

void setTextHandler(TextHandler handler) { textHandler() = std::move(handler); }

} // namespace PlayerPrompts
