// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

// libFuzzer target for the ad answer parser: any bytes a server could send.
// The input goes the transport's way (decoded by its byte-order mark or
// declaration, cut at the first zero) and, as text, through the QString entry
// point as well.
#include "adresponse.h"
#include "adresponseparser.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    // Crashes, hangs and sanitizer reports are what count; a failure is an
    // ordinary answer.
    AdAPI::AdResponseParser parser;
    AdAPI::AdResponse fromBytes;
    parser.parseAnswer(bytes, &fromBytes);
    AdAPI::AdResponse fromText;
    parser.parse(QString::fromLatin1(bytes), &fromText);
    return 0;
}
