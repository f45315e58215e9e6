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

    // Creates the save directory when it is missing; false when it cannot be made.
    static bool ensureSaveDirectory();
};
