// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QStyledItemDelegate>

// Whole numbers of a table column grouped like every other number of a
// translated game (views draw them without grouping). The cell keeps its
// integer, so the column still orders by value.
class GroupedNumberDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit GroupedNumberDelegate(QObject *parent = nullptr);

    QString displayText(const QVariant &value, const QLocale &locale) const override;
};
