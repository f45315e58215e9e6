// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "localenumbers.h"

#include <optional>

namespace {
std::optional<QLocale> &current()
{
    static std::optional<QLocale> locale;
    return locale;
}
} // namespace

void LocaleNumbers::use(const QLocale &locale) { current() = locale; }

void LocaleNumbers::reset() { current().reset(); }

bool LocaleNumbers::active() { return current().has_value(); }

QLocale LocaleNumbers::locale() { return current().value_or(QLocale::c()); }

QString LocaleNumbers::format(qint64 value)
{
    // QString::number, not QLocale::c(): its digits are the design's, byte for byte.
    return current() ? current()->toString(value) : QString::number(value);
}

QString LocaleNumbers::money(qint64 value)
{
    const QString digits = format(value < 0 ? -value : value);
    if (value >= 0)
        return QLatin1Char('$') + digits;
    return locale().negativeSign() + QLatin1Char('$') + digits;
}
