// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "strictwarnings.h"

#include <QRegularExpression>
#include <QTest>

namespace StrictWarnings {

void enable()
{
    QTest::failOnWarning(
        QRegularExpression(QStringLiteral("^(?!This plugin does not support propagateSizeHints\\(\\)$)")));
}

} // namespace StrictWarnings
