// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

#include <functional>

class QIODevice;

// Replaces a file whole or not at all: the bytes go to a temporary file beside
// the target, which is renamed over it only once everything has been written.
// A failure at any step leaves the previous file exactly as it was. Works for
// every file name up to 255 bytes, also where "<name>.XXXXXX" would be longer.
//
// A power cut too leaves the previous file or the new one: the bytes are on
// the disk before the rename, and the rename is on the disk (its directory
// synced) before write() returns true. So of two files written one after the
// other, the second never survives a power cut that the first does not. All
// changes go through FileSystem::current().
class AtomicWriter
{
public:
    // fill writes the new content to the device and returns false on failure.
    // False on any failure, the previous file then left whole, with one
    // exception: the disk refused to sync the directory after the rename (an
    // I/O error), so the new file is in place but may not survive a power cut.
    // A file that is a symbolic link is followed; the link stays. The new
    // file keeps the permissions of the one it replaces.
    static bool write(const QString &path, const std::function<bool(QIODevice &)> &fill);

    // A write killed at the wrong moment can leave its temporary file behind,
    // named after the target plus "." and six letters or digits (or, for a
    // target whose name is too long for that, ".pending-" and six letters or
    // digits). Removes such files in `directory` whose target matches the
    // wildcard `targetPattern` ("saves.bin", "*.bin"), and the short-named
    // ones when `shortNamed` says targets there may have such long names;
    // regular files only, nothing else is touched. Returns how many were
    // removed.
    static int removeLeftovers(const QString &directory, const QString &targetPattern, bool shortNamed);
};
