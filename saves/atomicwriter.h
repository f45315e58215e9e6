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
class AtomicWriter
{
public:
    // fill writes the new content to the device and returns false on failure.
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
