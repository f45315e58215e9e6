// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QLocale>
#include <QString>

// Numbers as the player reads them. The English game shows plain digits
// (10000), exactly as it always has; a translated game groups them the way its
// language does (10.000 in German). Only the translation loader switches it.
class LocaleNumbers
{
public:
    // From now on numbers follow locale's conventions.
    static void use(const QLocale &locale);
    // Back to plain digits.
    static void reset();
    static bool active();
    // The locale in force: QLocale::c() while plain digits are shown.
    static QLocale locale();

    static QString format(qint64 value);
    // An amount of dollars: "$" then the digits, the sign (the locale's)
    // ahead of both, so a debt reads -$317307, never $-317307.
    static QString money(qint64 value);
};
