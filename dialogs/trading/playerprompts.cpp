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
} // namespace

void showMessage(const QString &text)
{
    if (messageHandler()) {
        messageHandler()(text);
        return;
    }
    QMessageBox box;
    box.setText(text);
    box.exec();
}

QString askText(QWidget *parent, const QString &title, const QString &label, bool *ok)
{
    if (textHandler())
        return textHandler()(parent, title, label, ok);
    return QInputDialog::getText(parent, title, label, QLineEdit::Normal, QString(), ok);
}

void setMessageHandler(MessageHandler handler) { messageHandler() = std::move(handler); }

void setTextHandler(TextHandler handler) { textHandler() = std::move(handler); }

} // namespace PlayerPrompts
