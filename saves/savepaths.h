// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

// Where games are kept: under the user's home directory (which follows $HOME,
// so tests can move it). Names are used as given; check them with SaveName.
class SavePaths
{
public:
    static QString saveDirectory(); // <home>/saves
    static QString indexPath(); // <home>/saves.bin
    static QString savePath(const QString &name); // <home>/saves/<name>.bin
    // A game's save file name inside the save directory: <name>.bin.
    static QString saveFileName(const QString &name);
    // The game a save file belongs to: its file name without the directory
    // and the ".bin" suffix.
    static QString gameName(const QString &savePath);

    // Creates the save directory when it is missing; false when it cannot be made.
    static bool ensureSaveDirectory();

    // Removes the temporary files that interrupted writes of the index and of
    // the saves left behind ("saves.bin.XXXXXX" in the home directory,
    // "<name>.bin.XXXXXX", "<name>.history.XXXXXX" or ".pending-XXXXXX" in the
    // save directory), and
    // nothing else. Returns how many were removed.
    static int removeLeftoverWrites();
};
