// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "screenreadernotice.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {
QAccessibleInterface *noticeInterface(const QString &className, QObject *object)
{
    if (className == QLatin1String("ScreenReaderNotice") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Notification);
    return nullptr;
}
} // namespace

ScreenReaderNotice::ScreenReaderNotice(QWidget *parent)
    : QLabel(parent)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(noticeInterface);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setObjectName(QStringLiteral("screenReaderNotice"));
    // Outside every layout, one pixel, nothing painted: on the accessibility
    // tree only.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 1, 1);
    setStyleSheet(QStringLiteral("color: transparent; background: transparent;"));
    hide();
}

void ScreenReaderNotice::announce(const QString &text)
{
    // A notification is spoken when it appears: hide it first, so the same
    // words twice are still heard twice.
    hide();
    setText(text);
    setAccessibleName(text);
    show();
    raise();
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}
