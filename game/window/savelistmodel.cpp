// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "savelistmodel.h"

void SaveListModel::appendNamesWithToolTips(const QStringList &names)
{
    // An empty list returns before beginInsertRows, because first + 0 - 1 would announce a last
    // row that comes before the first.
    if (names.isEmpty())
        return;
    const int first = int(entries.size());
    // All names go after the existing rows in one begin/end pair: with 5 entries and 3 names, rows
    // 5 to 7 are announced once, so a view relays out once rather than once per name.
    beginInsertRows(QModelIndex(), first, first + int(names.size()) - 1);
    entries.reserve(first + names.size());
    for (const QString &name : names)
        entries.append({ name, name });
    endInsertRows();
}

int SaveListModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: a valid parent, which would be a row asking for its children, has no rows.
    return parent.isValid() ? 0 : int(entries.size());
}

QVariant SaveListModel::data(const QModelIndex &index, int role) const
{
    // Indexes from another model, out of range or with a parent are refused here, so entries is
    // never read outside its bounds.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    const Entry &entry = entries.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return entry.name;
    case Qt::ToolTipRole:
        // A null tooltip gives an invalid QVariant, so that row shows none.
        return entry.toolTip.isNull() ? QVariant() : QVariant(entry.toolTip);
    default:
        return QVariant();
    }
}

bool SaveListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return false;
    Entry &entry = entries[index.row()];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        entry.name = value.toString();
        break;
    case Qt::ToolTipRole:
        // An invalid value puts the tooltip back to null, the mark data() reads as "none".
        entry.toolTip = value.isValid() ? value.toString() : QString();
        break;
    default:
        return false;
    }
    emit dataChanged(index, index, { role });
    return true;
}

Qt::ItemFlags SaveListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // What the combo box's own items have.
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable | Qt::ItemIsDragEnabled
        | Qt::ItemIsDropEnabled;
}

bool SaveListModel::insertRows(int row, int count, const QModelIndex &parent)
{
    // row may equal the size, which appends; a bad request is refused before beginInsertRows, so a
    // view never sees a begun but unfinished insertion.
    if (parent.isValid() || row < 0 || row > entries.size() || count < 1)
        return false;
    beginInsertRows(QModelIndex(), row, row + count - 1);
    // New rows have a null name and tooltip until setData fills them.
    entries.insert(row, count, Entry());
    endInsertRows();
    return true;
}

bool SaveListModel::removeRows(int row, int count, const QModelIndex &parent)
{
    // The rows removed must all lie inside entries: with 4 entries, removeRows(3, 2) is refused.
    if (parent.isValid() || row < 0 || count < 1 || row + count > entries.size())
        return false;
    beginRemoveRows(QModelIndex(), row, row + count - 1);
    entries.remove(row, count);
    endRemoveRows();
    return true;
}
