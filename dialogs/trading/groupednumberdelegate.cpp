// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "groupednumberdelegate.h"

#include "localenumbers.h"

GroupedNumberDelegate::GroupedNumberDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

// Int and LongLong both go through toLongLong(), so every whole number is grouped alike; anything
// else, such as the text "damaged", is drawn as Qt would draw it.
QString GroupedNumberDelegate::displayText(const QVariant &value, const QLocale &locale) const
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        return LocaleNumbers::format(value.toLongLong());
    default:
        return QStyledItemDelegate::displayText(value, locale);
    }
}
