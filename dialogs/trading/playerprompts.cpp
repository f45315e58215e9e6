// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "playerprompts.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>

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

QPointer<QWidget> &owner()
{
    static QPointer<QWidget> window;
    return window;
}
} // namespace

void showMessage(const QString &text)
{
    if (messageHandler()) {
        messageHandler()(text);
        return;
    }
    QMessageBox box(owner());
    box.setWindowModality(Qt::ApplicationModal);
    box.setText(text);
    box.exec();
    returnKeyboardTo(owner());
}

QString askText(QWidget *parent, const QString &title, const QString &label, bool *ok)
{
    if (textHandler())
        return textHandler()(parent, title, label, ok);
    const QString text = QInputDialog::getText(parent, title, label, QLineEdit::Normal, QString(), ok);
    returnKeyboardTo(parent);
    return text;
}

void setOwner(QWidget *window) { owner() = window; }

void returnKeyboardTo(QWidget *window)
{
    if (window && window->window()->isVisible())
        window->window()->activateWindow();
}

void setMessageHandler(MessageHandler handler) { messageHandler() = std::move(handler); }

void setTextHandler(TextHandler handler) { textHandler() = std::move(handler); }

} // namespace PlayerPrompts
