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
        TooLong, // <name>.bin longer than a file name may be (255 bytes)
    };

    static constexpr int MaxFileNameBytes = 255;

    static Verdict check(const QString &name);
};
