// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include "historydata.h"

#include <QByteArray>
#include <QString>

class SkippingFileWriter;
struct SaveData;

// The sidecar "<name>.history" beside a game's save "<name>.bin". The save's
// bytes are never touched; instead the sidecar carries a digest of the save it
// was written with, so it is only ever read back for that same game state.
//
// Layout (big-endian): the magic "PTHS", a 16-bit version (2), the 20-byte
// SHA-1 of the save file's bytes, a 32-bit payload length, the payload and a
// CRC-16 of the payload. A version 1 sidecar (without the exchange and the
// loans) is still read; it is written back as version 2.
class HistoryFile
{
public:
    static constexpr quint16 Version = 2;
    static constexpr quint16 OldestReadableVersion = 1;
    // Thirty-one days take about 7 KiB; anything beyond this is not ours.
    static constexpr qint64 MaxFileSize = 1024 * 1024;
    static constexpr int MaxFileNameBytes = 255;

    enum class ReadStatus {
        Ok,
        Missing, // no sidecar at the path
        Damaged, // not a sidecar, cut short, failed its checksum or holds impossible values
        UnsupportedVersion, // a sidecar from a newer (or unknown) program version
        OtherGame, // written for another save, or for another state of this one
    };

    // "<dir>/<name>.history" for "<dir>/<name>.bin".
    static QString pathForSave(const QString &savePath);

    // The digest that ties a sidecar to the save holding exactly `save`.
    static QByteArray saveDigest(const SaveData &save);
    // The same digest from the save's bytes, for a caller that has them.
    static QByteArray saveDigest(const QByteArray &saveBytes);

    // Replaces the sidecar atomically; false on any failure (also for a file
    // name longer than the file system allows), the previous file then stays whole.
    // Through `writer`, a sidecar that still holds exactly these bytes (the
    // file that writer left there) is not written again.
    static bool write(const QString &path, const QByteArray &saveDigest, const HistoryData &data,
        SkippingFileWriter *writer = nullptr);
    // write() in two steps, for a caller that keeps the bytes: encode() is
    // empty when it fails, writeEncoded() takes what encode() made.
    static QByteArray encode(const QByteArray &saveDigest, const HistoryData &data);
    static bool writeEncoded(
        const QString &path, const QByteArray &bytes, SkippingFileWriter *writer = nullptr);

    // *out is written only on Ok. The file is never modified.
    static ReadStatus read(const QString &path, const QByteArray &saveDigest, HistoryData *out);

    // Removes the sidecar with its game; true when none is left.
    static bool remove(const QString &path);
};
