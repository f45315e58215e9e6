// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

// libFuzzer target for the ad answer parser: any bytes a server could send.
// The input goes the transport's way (decoded by its byte-order mark or
// declaration, cut at the first zero) and, as text, through the QString entry
// point as well. A byte-oriented answer must end exactly as QXmlStreamReader
// alone ends it (parse() of the cut bytes): parseAnswer() reads plain answers
// without it, and any difference stops the run.
#include "adresponse.h"
#include "adresponseparser.h"

#include <QByteArray>
#include <QString>
#include <QStringConverter>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

bool sameRecords(const AdAPI::AdResponse &a, const AdAPI::AdResponse &b)
{
    if (a.ads().size() != b.ads().size())
        return false;
    for (qsizetype i = 0; i < a.ads().size(); ++i) {
        const AdAPI::AdRecord &x = *a.ads().at(i);
        const AdAPI::AdRecord &y = *b.ads().at(i);
        if (x.id != y.id || x.type != y.type || x.caching != y.caching || x.priority != y.priority
            || x.logId != y.logId || x.validStart != y.validStart || x.validEnd != y.validEnd
            || x.validMax != y.validMax || x.refresh != y.refresh || x.link != y.link
            || x.actionType != y.actionType || x.actionTarget != y.actionTarget || x.actionAcc != y.actionAcc
            || x.adText != y.adText || x.beacons != y.beacons)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    // Crashes, hangs and sanitizer reports are what count; a failure is an
    // ordinary answer.
    AdAPI::AdResponseParser parser;
    AdAPI::AdResponse fromBytes;
    const bool answered = parser.parseAnswer(bytes, &fromBytes);

    const auto encoding = QStringConverter::encodingForData(bytes, char16_t('<'));
    if (!encoding || *encoding == QStringConverter::Utf8 || *encoding == QStringConverter::Latin1) {
        const qsizetype zero = bytes.indexOf('\0');
        AdAPI::AdResponseParser reader;
        AdAPI::AdResponse reference;
        const bool expected = reader.parse(zero < 0 ? bytes : bytes.left(zero), &reference);
        if (answered != expected || parser.errorCode() != reader.errorCode()
            || parser.errorString() != reader.errorString() || !sameRecords(fromBytes, reference)) {
            std::fprintf(stderr, "parseAnswer() and QXmlStreamReader disagree\n");
            std::abort();
        }
    }
    AdAPI::AdResponse fromText;
    parser.parse(QString::fromLatin1(bytes), &fromText);
    return 0;
}
