// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "aduserdata.h"

#include <QStringList>

namespace AdAPI {

namespace {

// Index = enum value; an empty, non-null string for values outside the list.
QString tokenAt(const QStringList &tokens, int value)
{
    // Both bounds matter because the enums are int-backed: a property write can store -1 or 9, and
    // incomeToken(9) then gives the empty text.
    if (value >= 0 && value < tokens.size())
        return tokens.at(value);
    return QString(QLatin1String(""));
}

} // namespace

AdUserData::AdUserData(QObject *parent)
    : QObject(parent)
{
}

AdUserData::~AdUserData() = default;

QString AdUserData::adTypeToken(int value)
{
    // Seven tokens, indexed 0..6, so adTypeToken(6) is "ALL". Unlike tokenAt(), 7 or a negative
    // value returns a null string.
    static const QStringList tokens
        = { QStringLiteral("IMG"), QStringLiteral("medrect"), QStringLiteral("PNG"), QStringLiteral("GIF"),
              QStringLiteral("JPEG"), QStringLiteral("TXT"), QStringLiteral("ALL") };
    if (value < 0 || value >= tokens.size())
        return QString();
    return tokens.at(value);
}

QString AdUserData::genderToken(int value)
{
    // Index 0 is the NotSet value and gives a null string; genderToken(2) gives "f".
    static const QStringList tokens = { QString(), QStringLiteral("m"), QStringLiteral("f") };
    return tokenAt(tokens, value);
}

QString AdUserData::genderSoughtToken(int value)
{
    static const QStringList tokens
        = { QString(), QStringLiteral("m"), QStringLiteral("f"), QStringLiteral("b") };
    return tokenAt(tokens, value);
}

QString AdUserData::maritalStatusToken(int value)
{
    static const QStringList tokens
        = { QString(), QStringLiteral("s"), QStringLiteral("d"), QStringLiteral("m") };
    return tokenAt(tokens, value);
}

QString AdUserData::ethnicityToken(int value)
{
    // The order must follow the Ethnicity values: EthnicityLatino = 4 picks "latino".
    static const QStringList tokens = { QString(), QStringLiteral("white"), QStringLiteral("middleeastern"),
        QStringLiteral("black"), QStringLiteral("latino"), QStringLiteral("southasian"),
        QStringLiteral("oriental"), QStringLiteral("other") };
    return tokenAt(tokens, value);
}

QString AdUserData::incomeToken(int value)
{
    // IncomeMt100 = 7 picks "mt100", the last entry. Each list is built once, on the first call.
    static const QStringList tokens = { QString(), QStringLiteral("lt15"), QStringLiteral("15to24"),
        QStringLiteral("25to39"), QStringLiteral("40to59"), QStringLiteral("60to74"),
        QStringLiteral("75to99"), QStringLiteral("mt100") };
    return tokenAt(tokens, value);
}

QString AdUserData::educationToken(int value)
{
    static const QStringList tokens = { QString(), QStringLiteral("ltsecondary"), QStringLiteral("secondary"),
        QStringLiteral("university"), QStringLiteral("advanced") };
    return tokenAt(tokens, value);
}

} // namespace AdAPI
