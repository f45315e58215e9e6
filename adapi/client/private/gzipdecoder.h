// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>

namespace AdAPI {

// Decodes a gzip body that Qt leaves encoded (Qt decodes "gzip", not its old
// name "x-gzip"). A body counts only when its stream ends: a cut one is
// incomplete, however much of it inflates.
class GzipDecoder
{
public:
    enum Outcome { Complete, Incomplete, TooLarge, Damaged };

    // Inflates `compressed` into `out`, stopping as soon as more than `limit`
    // bytes come out.
    static Outcome decode(const QByteArray &compressed, qint64 limit, QByteArray *out);
};

} // namespace AdAPI
