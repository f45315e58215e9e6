// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "imageintegrity.h"

namespace AdAPI {

namespace {

quint32 bigEndian32(const QByteArray &bytes, qsizetype at)
{
    quint32 value = 0;
    for (qsizetype i = at; i < at + 4; ++i)
        value = value << 8 | quint8(bytes.at(i));
    return value;
}

// Skips a run of GIF data sub-blocks (size byte, data) up to its terminating
// empty block; returns the offset after it, or -1 when the file ends first.
qsizetype skipSubBlocks(const QByteArray &gif, qsizetype at)
{
    while (at < gif.size()) {
        const int size = quint8(gif.at(at));
        ++at;
        if (size == 0)
            return at;
        at += size;
    }
    return -1;
}

bool isCompleteGif(const QByteArray &gif)
{
    if (gif.size() < 13)
        return false;
    const auto colourTableBytes = [](quint8 flags) { return (flags & 0x80) ? 3 * (2 << (flags & 0x07)) : 0; };
    qsizetype at = 13 + colourTableBytes(quint8(gif.at(10)));
    while (at >= 0 && at < gif.size()) {
        switch (quint8(gif.at(at))) {
        case 0x3b: // trailer
            return true;
        case 0x21: // extension: label, then sub-blocks
            at = skipSubBlocks(gif, at + 2);
            break;
        case 0x2c: { // image: descriptor, local colour table, code size, sub-blocks
            if (at + 10 > gif.size())
                return false;
            at += 10 + colourTableBytes(quint8(gif.at(at + 9)));
            at = skipSubBlocks(gif, at + 1);
            break;
        }
        default:
            return false;
        }
    }
    return false;
}

bool isCompletePng(const QByteArray &png)
{
    qsizetype at = 8;
    while (at + 12 <= png.size()) {
        const quint32 length = bigEndian32(png, at);
        if (png.mid(at + 4, 4) == "IEND")
            return true;
        at += 12 + qsizetype(length);
    }
    return false;
}

bool isCompleteJpeg(const QByteArray &jpeg)
{
    qsizetype at = 2; // after the start-of-image marker
    while (at + 1 < jpeg.size()) {
        if (quint8(jpeg.at(at)) != 0xff)
            return false;
        const quint8 marker = quint8(jpeg.at(at + 1));
        if (marker == 0xd9)
            return true;
        if (marker == 0xff) { // fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) { // no length
            at += 2;
            continue;
        }
        if (at + 3 >= jpeg.size())
            return false;
        at += 2 + (quint8(jpeg.at(at + 2)) << 8 | quint8(jpeg.at(at + 3)));
        if (marker != 0xda)
            continue;
        // Entropy-coded data runs to the next marker that is neither a
        // stuffed zero nor a restart marker.
        while (at + 1 < jpeg.size()) {
            const quint8 next = quint8(jpeg.at(at + 1));
            if (quint8(jpeg.at(at)) == 0xff && next != 0x00 && !(next >= 0xd0 && next <= 0xd7))
                break;
            ++at;
        }
    }
    return false;
}

bool isCompleteWebp(const QByteArray &webp)
{
    quint32 riffSize = 0;
    for (int i = 7; i >= 4; --i)
        riffSize = riffSize << 8 | quint8(webp.at(i));
    return qint64(riffSize) + 8 <= webp.size();
}

} // namespace

bool isCompleteImage(const QByteArray &content)
{
    if (content.startsWith("GIF87a") || content.startsWith("GIF89a"))
        return isCompleteGif(content);
    if (content.startsWith("\x89PNG\r\n\x1a\n"))
        return isCompletePng(content);
    if (content.startsWith("\xff\xd8"))
        return isCompleteJpeg(content);
    if (content.size() >= 12 && content.startsWith("RIFF") && content.mid(8, 4) == "WEBP")
        return isCompleteWebp(content);
    return true;
}

} // namespace AdAPI
