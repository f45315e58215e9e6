// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "savefile.h"

#include "atomicwriter.h"
#include "boundedfile.h"
#include "savelogging.h"
#include "savestreamreader.h"

#include <QDataStream>
#include <QIODevice>

bool SaveFile::write(const QString &path, const SaveData &data)
{
    // The lambda hands the encoding to the device overload below and returns its result to
    // AtomicWriter.
    return AtomicWriter::write(path, [&data](QIODevice &device) { return write(device, data); });
}

bool SaveFile::write(QIODevice &device, const SaveData &data)
{
    QDataStream out(&device);
    // The bytes of the file are fixed by the format, whatever Qt's current default is.
    out.setVersion(QDataStream::Qt_4_7);
    out.setByteOrder(QDataStream::BigEndian);

    // This order must match readFields exactly: the format has no tags, so a field moved in one
    // and not the other shifts every later value.
    out << data.day << data.money << data.playerName << data.capacity << data.usedCapacity << data.ammo
        << data.health << data.loan << data.loanDays;
    for (const SaveData::Holding &holding : data.holdings)
        out << holding.price << holding.quantity;
    for (const SaveData::ExchangeData &exchange : data.exchanges) {
        out << exchange.name;
        for (const SaveData::Commodity &commodity : exchange.commodities)
            out << commodity.name << commodity.price << commodity.quantity;
    }
    // The stream's status stays failed once a write fails, so one check after all fields covers
    // each of them.
    return out.status() == QDataStream::Ok;
}

namespace {

// No single read is checked here: after a failure every further read fails and leaves its field at
// the default. read() therefore looks at the reader's status once.
void readFields(SaveStreamReader &in, SaveData &data)
{
    in.readInt(&data.day);
    in.readInt(&data.money);
    in.readString(&data.playerName);
    in.readInt(&data.capacity);
    in.readInt(&data.usedCapacity);
    in.readInt(&data.ammo);
    in.readInt(&data.health);
    in.readInt(&data.loan);
    in.readInt(&data.loanDays);
    for (SaveData::Holding &holding : data.holdings) {
        in.readInt(&holding.price);
        in.readInt(&holding.quantity);
    }
    for (SaveData::ExchangeData &exchange : data.exchanges) {
        in.readString(&exchange.name);
        for (SaveData::Commodity &commodity : exchange.commodities) {
            in.readString(&commodity.name);
            in.readInt(&commodity.price);
            in.readInt(&commodity.quantity);
        }
    }
}

// Values the game itself never writes: a file holding one was damaged or made
// by hand, and playing on from it could only go wrong.
bool holdsPossibleValues(const SaveData &data)
{
    // Each of these checks only a bound, not a relation such as usedCapacity against capacity.
    if (data.health < 0 || data.health > SaveFile::MaxHealth)
        return false;
    if (data.capacity < 0 || data.usedCapacity < 0 || data.ammo < 0 || data.loan < 0 || data.loanDays < 0)
        return false;
    for (const SaveData::Holding &holding : data.holdings) {
        if (holding.price < 0 || holding.quantity < 0)
            return false;
    }
    for (const SaveData::ExchangeData &exchange : data.exchanges) {
        for (const SaveData::Commodity &commodity : exchange.commodities) {
            if (commodity.price < 0 || commodity.quantity < 0)
                return false;
        }
    }
    return true;
}

} // namespace

SaveFile::ReadStatus SaveFile::read(const QString &path, SaveData *out)
{
    QByteArray bytes;
    // NotAFile and TooLarge both map to Corrupt; for a save, a partial read is never used.
    switch (BoundedFile::read(path, MaxFileSize, &bytes)) {
    case BoundedFile::Result::Ok:
        break;
    case BoundedFile::Result::Missing:
        return ReadStatus::Missing;
    case BoundedFile::Result::NotAFile:
        return ReadStatus::Corrupt;
    case BoundedFile::Result::TooLarge:
        qCWarning(lcSaves) << path << "is larger than any save file";
        return ReadStatus::Corrupt;
    }

    // The fields are read into a local value so that *out stays untouched on every path except the
    // final Ok.
    SaveData data;
    SaveStreamReader in(bytes);
    readFields(in, data);
    switch (in.status()) {
    case SaveStreamReader::Status::Ok:
        break;
    case SaveStreamReader::Status::Truncated:
        qCWarning(lcSaves) << path << "ends early, at" << bytes.size() << "bytes";
        return ReadStatus::Truncated;
    case SaveStreamReader::Status::Corrupt:
        qCWarning(lcSaves) << path << "is corrupt near offset" << in.position();
        return ReadStatus::Corrupt;
    }
    // Bytes after the last field mean the file is not one write() produced, even though every
    // field parsed.
    if (!in.atEnd()) {
        qCWarning(lcSaves) << path << "has" << bytes.size() - in.position() << "bytes after the last field";
        return ReadStatus::Corrupt;
    }
    // Range checks come last, after the structure is known to be whole, so each warning names one
    // cause.
    if (!holdsPossibleValues(data)) {
        qCWarning(lcSaves) << path << "holds a value no game can reach";
        return ReadStatus::Corrupt;
    }
    *out = data;
    return ReadStatus::Ok;
}
