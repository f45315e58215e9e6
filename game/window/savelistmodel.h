// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>

// The save selector's entries: a name per row, and a tooltip for the rows
// that have one. Thousands of stored games are listed with one insertion and
// no item objects, so a long list does not slow the start. Rows added through
// the combo box (insertRows, then setData) work as with its own model.
class SaveListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    // Appends the names at once, each with itself as its tooltip (the
    // selector may show a long name elided).
    void appendNamesWithToolTips(const QStringList &names);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool insertRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;

private:
    struct Entry
    {
        QString name;
        QString toolTip; // null: none
    };
    QList<Entry> entries;
};
