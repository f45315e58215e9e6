// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "imagebytes.h"

namespace {

// Low byte first, as GIF stores its 16-bit sizes. Only the low 16 bits of value are written, so
// 65536 comes out as 0.
void putLittleEndianWord(QByteArray &out, int value)
{
    out += char(value & 0xff);
    out += char((value >> 8) & 0xff);
}

// Most significant byte first, as PNG stores chunk lengths and the IHDR sizes.
void putBigEndian32(QByteArray &out, quint32 value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out += char((value >> shift) & 0xff);
}

// The length covers the data only. The CRC runs over the type and the data together, and it
// follows them.
QByteArray pngChunk(const QByteArray &type, const QByteArray &data)
{
    const QByteArray chunk = type + data;
    quint32 crc = 0xffffffff;
    for (char byte : chunk) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320 & (0 - (crc & 1)));
    }
    QByteArray out;
    putBigEndian32(out, quint32(data.size()));
    out += chunk;
    putBigEndian32(out, crc ^ 0xffffffff);
    return out;
}

// The screen size and the frame size are written independently, so a header can declare a screen
// far larger than its single frame.
QByteArray gif(int screenWidth, int screenHeight, int frameWidth, int frameHeight)
{
    QByteArray gif = "GIF89a";
    putLittleEndianWord(gif, screenWidth);
    putLittleEndianWord(gif, screenHeight);
    gif += QByteArray("\x80\x00\x00", 3); // global colour table of two entries
    gif += QByteArray("\x00\x00\x00\xff\xff\xff", 6);
    gif += QByteArray("\x21\xf9\x04\x00\x00\x00\x00\x00", 8); // no delay between frames
    gif += QByteArray("\x2c\x00\x00\x00\x00", 5);
    putLittleEndianWord(gif, frameWidth);
    putLittleEndianWord(gif, frameHeight);
    gif += char(0);
    gif += QByteArray("\x02\x02\x44\x01\x00\x3b", 6); // a few pixels, then the trailer
    return gif;
}

} // namespace

namespace ImageBytes {

// Both the screen and its frame are declared width x height.
QByteArray gifCanvas(int width, int height) { return gif(width, height, width, height); }

// A large screen around a frame of one pixel.
QByteArray gifScreen(int width, int height) { return gif(width, height, 1, 1); }

// IHDR declares width x height, yet IDAT always holds the same 64 compressed zero bytes, whatever
// the size.
QByteArray pngCanvas(int width, int height)
{
    QByteArray header;
    putBigEndian32(header, quint32(width));
    putBigEndian32(header, quint32(height));
    header += QByteArray("\x08\x02\x00\x00\x00", 5); // 8-bit RGB, no interlace
    // qCompress puts a four-byte length before its zlib stream. mid(4) strips it, so that IDAT
    // holds a plain zlib stream.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header)
        + pngChunk("IDAT", qCompress(QByteArray(64, '\0')).mid(4)) + pngChunk("IEND", QByteArray());
}

} // namespace ImageBytes
