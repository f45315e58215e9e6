// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "historyfile.h"

#include "atomicwriter.h"
#include "boundedfile.h"
#include "filesystem.h"
#include "savefile.h"
#include "savelogging.h"
#include "skippingfilewriter.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDataStream>
#include <QFile>

namespace {

constexpr quint32 Magic = 0x50544853; // "PTHS"
constexpr int DigestSize = 20;
// The header holds a 4-byte magic, a 2-byte version, the 20-byte digest of the save and a 4-byte
// payload length, 30 bytes in all. The payload and a 2-byte checksum follow it.
constexpr int HeaderSize = 4 + 2 + DigestSize + 4;
constexpr int ChecksumSize = 2;
// Version 1 ends its figures with the best sale; version 2 adds the exchange
// the player was at and the loans taken and paid back.
constexpr int Version1StatsSize = 1 + 3 * 4 + 8 + 1 + 5 * 4 + 4;
// Version 1 figures are ended (1), fought, ranFrom and lost (3×4), interest (8), the best-sale
// flag (1), its five fields (5×4) and the day count (4), 46 bytes. Version 2 adds exchange (4),
// borrowed (8) and repaid (8), for 66.
constexpr int StatsSize = Version1StatsSize + 4 + 8 + 8;
// A day takes its number (4), its net worth (8) and 5×10 prices of 4 bytes each, 212 bytes in all.
constexpr int DaySize = 4 + 8 + HistoryData::ExchangeCount * HistoryData::CommodityCount * 4;

// Reader and writer both use this, so the layout stays big-endian in the Qt 5.15 stream format
// whichever Qt runs.
void setUp(QDataStream &stream)
{
    stream.setVersion(QDataStream::Qt_5_15);
    stream.setByteOrder(QDataStream::BigEndian);
}

// Writes the fields in exactly the order decodePayload reads them, with each flag as one byte, 0
// or 1. The prices go exchange by exchange, each commodity in turn.
QByteArray encodePayload(const HistoryData &data)
{
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    setUp(out);
    out << quint8(data.ended ? 1 : 0) << data.fought << data.ranFrom << data.lost << data.interestPaid;
    const HistoryData::Sale &sale = data.bestSale;
    out << quint8(data.hasBestSale ? 1 : 0) << sale.commodity << sale.exchange << sale.units << sale.boughtAt
        << sale.soldAt;
    out << data.exchange << data.borrowed << data.repaid;
    out << qint32(data.days.size());
    for (const HistoryData::Day &day : data.days) {
        out << day.day << day.netWorth;
        for (const auto &exchange : day.prices) {
            for (qint32 price : exchange)
                out << price;
        }
    }
    return payload;
}

bool decodePayload(const QByteArray &payload, quint16 version, HistoryData *data)
{
    // The version fixes how many figure bytes precede the days, which the day-count check below
    // relies on.
    const int statsSize = version == 1 ? Version1StatsSize : StatsSize;
    if (payload.size() < statsSize)
        return false;
    QDataStream in(payload);
    setUp(in);
    quint8 ended = 0;
    quint8 hasBestSale = 0;
    qint32 dayCount = 0;
    HistoryData::Sale &sale = data->bestSale;
    in >> ended >> data->fought >> data->ranFrom >> data->lost >> data->interestPaid;
    in >> hasBestSale >> sale.commodity >> sale.exchange >> sale.units >> sale.boughtAt >> sale.soldAt;
    // An older sidecar knows neither: the first exchange and no loans.
    if (version >= 2)
        in >> data->exchange >> data->borrowed >> data->repaid;
    in >> dayCount;
    // The count is checked against the bytes present before anything is allocated.
    if (dayCount < 0 || qint64(dayCount) * DaySize != payload.size() - statsSize)
        return false;
    // Rejects flags other than 0 or 1, negative counters or sums, and an exchange outside 0–4.
    if (ended > 1 || hasBestSale > 1 || data->fought < 0 || data->ranFrom < 0 || data->lost < 0
        || data->interestPaid < 0 || data->borrowed < 0 || data->repaid < 0 || data->exchange < 0
        || data->exchange >= HistoryData::ExchangeCount)
        return false;
    // The best sale's fields are checked only when it is flagged; units must be positive.
    if (hasBestSale
        && (sale.commodity < 0 || sale.commodity >= HistoryData::CommodityCount || sale.exchange < 0
            || sale.exchange >= HistoryData::ExchangeCount || sale.units <= 0))
        return false;
    data->ended = ended == 1;
    data->hasBestSale = hasBestSale == 1;

    // The resize is bounded by the bytes present, because dayCount has already matched them: 100
    // days means exactly 21,200 bytes after the figures.
    data->days.resize(dayCount);
    for (int i = 0; i < dayCount; ++i) {
        HistoryData::Day &day = data->days[i];
        in >> day.day >> day.netWorth;
        for (auto &exchange : day.prices) {
            for (qint32 &price : exchange)
                in >> price;
        }
        // Strictly ascending, non-negative days enforce at most one entry per day, so day 3
        // followed by day 3 fails.
        if (day.day < 0 || (i > 0 && day.day <= data->days[i - 1].day))
            return false;
    }
    // Fails on a short read and on bytes left over.
    return in.status() == QDataStream::Ok && in.atEnd();
}

} // namespace

// "game.bin" becomes "game.history", and "game" also becomes "game.history". The test is
// case-sensitive, so "GAME.BIN" becomes "GAME.BIN.history".
QString HistoryFile::pathForSave(const QString &savePath)
{
    QString base = savePath;
    if (base.endsWith(QLatin1String(".bin")))
        base.chop(4);
    return base + QLatin1String(".history");
}

// Encodes the save as SaveFile would, so a history can be matched to a save held in memory.
QByteArray HistoryFile::saveDigest(const SaveData &save)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    SaveFile::write(buffer, save);
    return saveDigest(buffer.data());
}

// SHA-1 gives the 20 bytes that encode() requires.
QByteArray HistoryFile::saveDigest(const QByteArray &saveBytes)
{
    return QCryptographicHash::hash(saveBytes, QCryptographicHash::Sha1);
}

bool HistoryFile::write(
    const QString &path, const QByteArray &saveDigest, const HistoryData &data, SkippingFileWriter *writer)
{
    // An empty encoding, from a wrong digest size or a stream error, means nothing is written.
    const QByteArray bytes = encode(saveDigest, data);
    return !bytes.isEmpty() && writeEncoded(path, bytes, writer);
}

QByteArray HistoryFile::encode(const QByteArray &saveDigest, const HistoryData &data)
{
    // Any other size yields an empty array, which write() treats as failure.
    if (saveDigest.size() != DigestSize)
        return {};
    const QByteArray payload = encodePayload(data);
    QByteArray bytes;
    bytes.reserve(HeaderSize + payload.size() + ChecksumSize);
    QDataStream out(&bytes, QIODevice::WriteOnly);
    setUp(out);
    out << Magic << Version;
    out.writeRawData(saveDigest.constData(), DigestSize);
    out << quint32(payload.size());
    out.writeRawData(payload.constData(), int(payload.size()));
    // The checksum covers the payload only, not the header.
    out << quint16(qChecksum(payload));
    if (out.status() != QDataStream::Ok)
        return {};
    return bytes;
}

bool HistoryFile::writeEncoded(const QString &path, const QByteArray &bytes, SkippingFileWriter *writer)
{
    // A save listed under a name near the file-name limit has no room for
    // ".history"; the history then lives in memory only.
    if (path.section(QLatin1Char('/'), -1).toUtf8().size() > MaxFileNameBytes)
        return false;
    // With a writer, the writer decides how the bytes reach the disk; without one, AtomicWriter
    // replaces the file whole.
    if (writer)
        return writer->write(path, bytes);
    return AtomicWriter::write(
        path, [&bytes](QIODevice &device) { return device.write(bytes) == bytes.size(); });
}

HistoryFile::ReadStatus HistoryFile::read(const QString &path, const QByteArray &saveDigest, HistoryData *out)
{
    QByteArray bytes;
    switch (BoundedFile::read(path, MaxFileSize, &bytes)) {
    case BoundedFile::Result::Ok:
        break;
    case BoundedFile::Result::Missing:
        return ReadStatus::Missing;
    case BoundedFile::Result::NotAFile:
    case BoundedFile::Result::TooLarge:
        qCWarning(lcSaves) << path << "is not a history file";
        return ReadStatus::Damaged;
    }

    // Fewer than 32 bytes cannot hold the header and the checksum.
    if (bytes.size() < HeaderSize + ChecksumSize)
        return ReadStatus::Damaged;
    QDataStream in(bytes);
    setUp(in);
    quint32 magic = 0;
    quint16 version = 0;
    in >> magic >> version;
    if (magic != Magic)
        return ReadStatus::Damaged;
    // An unknown version is reported before the digest is compared.
    if (version < OldestReadableVersion || version > Version)
        return ReadStatus::UnsupportedVersion;
    // The digest follows the magic (4) and the version (2), hence offset 6. Another game's sidecar
    // is named before its length or checksum is looked at.
    if (bytes.mid(6, DigestSize) != saveDigest)
        return ReadStatus::OtherGame;
    in.skipRawData(DigestSize);
    quint32 length = 0;
    in >> length;
    // The length must cover every byte between header and checksum, so a 100-byte file must
    // declare 68.
    if (qint64(length) != bytes.size() - HeaderSize - ChecksumSize)
        return ReadStatus::Damaged;
    const QByteArray payload = bytes.mid(HeaderSize, length);
    quint16 checksum = 0;
    in.skipRawData(int(length));
    in >> checksum;
    if (checksum != qChecksum(payload))
        return ReadStatus::Damaged;

    HistoryData data;
    // Decoding goes into a local copy because decodePayload may fill fields before failing; *out
    // changes only on success.
    if (!decodePayload(payload, version, &data)) {
        qCWarning(lcSaves) << path << "holds impossible history values";
        return ReadStatus::Damaged;
    }
    *out = data;
    return ReadStatus::Ok;
}

// A missing file counts as removed, so removing twice succeeds.
bool HistoryFile::remove(const QString &path)
{
    // Not synced: a sidecar that a power cut brings back belongs to a save
    // that is gone (its digest says so), and is never read for another one.
    return !QFile::exists(path) || FileSystem::current().remove(path);
}
