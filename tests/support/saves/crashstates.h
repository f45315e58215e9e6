// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include "recordingfilesystem.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QVector>

// Every disk that a power cut could leave while a recorded sequence of file
// operations ran, under the POSIX rules and nothing more:
// - a file's writes are on the disk for sure only once an fsync of that file
//   has returned; a later write may be missing, cut short, or have reached
//   the disk as a size without its data (zeros) or only in part;
// - a name created, renamed or removed in a directory is on the disk for sure
//   only once an fsync of that directory has returned; a later one may be
//   lost, whatever happened to the ones after it (so any subset of them
//   persists: every reordering between names is covered). Each rename is
//   whole: the new name holds the file or the old name still does.
// The cut comes before each operation in turn and after the last one. What
// was on the disk before the sequence counts as on the disk for sure.
class CrashStates
{
public:
    // Regular files below a root by their path relative to it ("saves/a.bin").
    using Disk = QMap<QString, QByteArray>;

    struct Result
    {
        QVector<Disk> states; // distinct disks, in the order first built
        qint64 built = 0; // disks built, the same disk counted at every cut that leaves it
        int cuts = 0; // moments a cut was tried at
        qint64 largestCut = 0; // most disks built for one cut
        QString error; // set when a cut would need more than the limit
    };

    // operations must all be below root. A cut with more than limitPerCut
    // possible disks is an error, not sampled: the enumeration is exhaustive.
    // Cuts come before operation firstCut and every later one, and after the
    // last (firstCut = operations.size(): only once all is done).
    static Result build(const QString &root, const Disk &before, const QVector<FileOperation> &operations,
        qint64 limitPerCut, int firstCut = 0);

    static Disk snapshot(const QString &root);
    // Writes disk below root, which must be an empty directory.
    static bool materialise(const Disk &disk, const QString &root);
};
