// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

// Whether a typed game name can become the file <name>.bin inside the save
// directory. Names that would leave the directory, name no file or be hidden
// are refused; everything else, non-Latin scripts and spaces included, is kept
// exactly as typed.
class SaveName
{
public:
    enum class Verdict {
        Ok,
        Empty,
        HasSlash, // would reach into another directory
        HasNul, // would cut the file name short
        DotName, // "." or "..": the directory itself or its parent
        LeadingDot, // a hidden file, and the way to "..something"
        TooLong, // longer than a file name may be, or (for a new game) than MaxNameLength
    };

    static constexpr int MaxFileNameBytes = 255;
    // Every save is replaced through a temporary file "<name>.bin.XXXXXX"
    // beside it, so a name must leave room for that suffix as well as ".bin":
    // 255 - 4 - 7 bytes.
    static constexpr int MaxNameBytes = MaxFileNameBytes - 4 - 7;
    // What a player may type for a new game, counted in characters as the
    // player sees them (an emoji counts once). Fewer fit when the script needs
    // several bytes a character (MaxNameBytes).
    static constexpr int MaxNameLength = 64;

    // Whether `name` may be used as the name of an existing save: its path
    // stays inside the save directory and names a possible file. Names that an
    // index already lists are judged by this, however long.
    static Verdict check(const QString &name);

    // Whether a player may start a new game called `name`: check() plus the
    // length limits, so that every accepted game can be saved again and again.
    static Verdict checkNew(const QString &name);
};
