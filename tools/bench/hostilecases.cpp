// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "hostilecases.h"

#include "httpcomunicator.h"
#include "imagebytes.h"

#include <QBuffer>
#include <QImage>
#include <QStringEncoder>

#include <utility>

namespace {

using Answer = HostileServer::Answer;

const qint64 MiB = 1024 * 1024;

// Fills in only framing, body and fill bytes; every other field of the Answer keeps its default.
Answer answer(Answer::Framing framing, const QByteArray &body, qint64 fill = 0)
{
    Answer a;
    a.framing = framing;
    a.body = body;
    a.fillBytes = fill;
    return a;
}

// The text goes in unescaped. The wrapper adds exactly 100 bytes: 69 before the text and 31 after
// it.
QByteArray textAd(const QByteArray &text)
{
    return "<response><status>success</status><ads><ad id=\"1\" type=\"TXT\"><adtext>" + text
        + "</adtext></ad></ads></response>";
}

// The link goes in as given, and this answer has no status element.
QByteArray imageAd(const QByteArray &link)
{
    return "<response><ads><ad id=\"2\" type=\"GIF\"><link>" + link + "</link></ad></ads></response>";
}

// Encodes the image into memory in the given format. If saving fails, the result is an empty
// array.
QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

} // namespace

// The position of each case in the list is its index in the server paths, so inserting or
// reordering cases renumbers the ones after it.
QList<HostileCase> hostileCases()
{
    QList<HostileCase> list;
    // A default Answer, used as the image of cases that have no image ad.
    const Answer none;
    // Relative, so that each case fetches its own image.
    const QByteArray image = imageAd("image");
    list.append({ "chunked 500 MiB answer", answer(Answer::Chunked, "<r>", 500 * MiB), none });
    list.append({ "close-delimited 500 MiB answer", answer(Answer::CloseDelimited, "<r>", 500 * MiB), none });
    list.append(
        { "500 MiB answer with Content-Length", answer(Answer::ContentLength, "<r>", 500 * MiB), none });
    // Declares 1000 bytes in Content-Length but sends the full 500 MiB.
    Answer lying = answer(Answer::ContentLength, "<r>", 500 * MiB);
    lying.declaredLength = 1000;
    list.append({ "Content-Length 1000, 500 MiB sent", lying, none });
    // The ad answer itself is well formed; only the image it links to is hostile. Its body starts
    // with the GIF signature.
    list.append({ "chunked 500 MiB image", answer(Answer::ContentLength, image),
        answer(Answer::Chunked, "GIF89a", 500 * MiB) });
    list.append({ "close-delimited 500 MiB image", answer(Answer::ContentLength, image),
        answer(Answer::CloseDelimited, "GIF89a", 500 * MiB) });
    list.append({ "500 MiB image with Content-Length", answer(Answer::ContentLength, image),
        answer(Answer::ContentLength, "GIF89a", 500 * MiB) });
    {
        // 64 MiB of zeros squeezed into a few dozen KiB.
        Answer bomb = answer(Answer::ContentLength, qCompress(QByteArray(64 * MiB, '\0'), 9).mid(4));
        // qCompress prefixes its output with a 4-byte length, which mid(4) drops, leaving a bare
        // zlib stream as the deflate encoding carries.
        bomb.headers.append(std::make_pair(QByteArray("Content-Encoding"), QByteArray("deflate")));
        list.append({ "deflate bomb of 64 MiB answer", bomb, none });
    }
    list.append({ "GIF declaring 4000 x 4000", answer(Answer::ContentLength, image),
        answer(Answer::ContentLength, ImageBytes::gifCanvas(4000, 4000)) });
    list.append({ "GIF screen of 4000 x 4000, 1 x 1 frame", answer(Answer::ContentLength, image),
        answer(Answer::ContentLength, ImageBytes::gifScreen(4000, 4000)) });
    {
        // A single colour compresses to a small PNG, but it decodes to 8000 × 8000 × 4 =
        // 256,000,000 bytes.
        QImage big(8000, 8000, QImage::Format_RGB32);
        big.fill(Qt::darkGreen);
        list.append({ "PNG of 8000 x 8000", answer(Answer::ContentLength, image),
            answer(Answer::ContentLength, encoded(big, "PNG")) });
    }
    {
        // The per-pixel pattern keeps PNG compression poor; decoded, it is 1024 × 1024 × 4 bytes =
        // 4 MiB.
        QImage largest(1024, 1024, QImage::Format_RGB32);
        for (int y = 0; y < largest.height(); ++y)
            for (int x = 0; x < largest.width(); ++x)
                largest.setPixel(x, y, qRgb(x * 7 & 255, y * 13 & 255, (x ^ y) & 255));
        list.append({ "noisy PNG of 1024 x 1024 (largest decoded)", answer(Answer::ContentLength, image),
            answer(Answer::ContentLength, encoded(largest, "PNG")) });
    }
    // 80000 opening tags that are never closed, 240,000 bytes in all.
    list.append(
        { "XML nested 80000 deep", answer(Answer::ContentLength, QByteArray("<a>").repeated(80000)), none });
    list.append(
        { "text ad of 256 KiB", answer(Answer::ContentLength, textAd(QByteArray(256 * 1024, 'W'))), none });
    // With the 100-byte wrapper, the answer comes to MaxAnswerBytes − 100 bytes.
    list.append({ "text ad just under the answer cap",
        answer(Answer::ContentLength, textAd(QByteArray(AdAPI::HttpComunicator::MaxAnswerBytes - 200, 'W'))),
        none });
    // Each ad element is 38 bytes, so 6500 of them plus the root tags make 247,007 bytes.
    list.append({ "as many ads as the answer cap holds",
        answer(Answer::ContentLength,
            "<r>" + QByteArray("<ad type=\"TXT\"><adtext>x</adtext></ad>").repeated(6500) + "</r>"),
        none });
    {
        // UTF-16LE doubles every Latin-1 byte and adds a 2-byte BOM, so the 104-byte ad becomes
        // 210 bytes.
        QStringEncoder utf16(QStringConverter::Utf16LE, QStringEncoder::Flag::WriteBom);
        const QByteArray wide = utf16(QString::fromLatin1(textAd("wide")));
        list.append({ "UTF-16 answer", answer(Answer::ContentLength, wide), none });
    }
    Answer late = answer(Answer::ContentLength, textAd("late"));
    late.delayMs = 4900;
    list.append({ "answer at 4.9 s", late, none });
    Answer drip = answer(Answer::ContentLength, textAd("slowly"));
    // The 106-byte answer takes about 106 × 50 ms = 5.3 s to arrive at one byte per step.
    drip.dripMs = 50;
    list.append({ "answer dripping a byte every 50 ms", drip, none });
    Answer silent;
    silent.silent = true;
    list.append({ "silence", silent, none });
    // The framing and fill are the whole case: the body is empty.
    list.append(
        { "header that never ends (500 MiB)", answer(Answer::EndlessHead, QByteArray(), 500 * MiB), none });
    return list;
}
