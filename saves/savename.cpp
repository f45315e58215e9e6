// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "savename.h"

#include <QFile>

SaveName::Verdict SaveName::check(const QString &name)
{
    // The checks run in order and the first failure decides the verdict; "./x", for example, is
    // HasSlash, not LeadingDot.
    if (name.isEmpty())
        return Verdict::Empty;
    if (name.contains(QChar(0)))
        return Verdict::HasNul;
    if (name.contains(QLatin1Char('/')))
        return Verdict::HasSlash;
    // This runs before the leading-dot check so that "." and ".." get their own verdict.
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return Verdict::DotName;
    if (name.startsWith(QLatin1Char('.')))
        return Verdict::LeadingDot;
    // The limit is on the bytes the file system sees, not on characters.
    if (QFile::encodeName(name + QLatin1String(".bin")).size() > MaxFileNameBytes)
        return Verdict::TooLong;
    return Verdict::Ok;
}

SaveName::Verdict SaveName::checkNew(const QString &name)
{
    const Verdict verdict = check(name);
    if (verdict != Verdict::Ok)
        return verdict;
    // toUcs4 counts code points, so an emoji stored as a surrogate pair counts once. At 4 bytes
    // each, 64 such characters take 256 bytes, more than MaxNameBytes (244), and are refused.
    if (name.toUcs4().size() > MaxNameLength || QFile::encodeName(name).size() > MaxNameBytes)
        return Verdict::TooLong;
    return Verdict::Ok;
}
