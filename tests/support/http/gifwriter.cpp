// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "gifwriter.h"

namespace {

// Little-endian 16 bits: 300 gives the bytes 0x2C, 0x01.
void putWord(QByteArray &out, int value)
{
    out.append(char(value & 0xff));
    out.append(char((value >> 8) & 0xff));
}

// Packs variable-width codes least significant bit first into sub-blocks of
// at most 255 bytes.
class CodeStream
{
public:
    void put(int code, int width)
    {
        // After each call, fewer than 8 bits remain pending, so a 9-bit code never needs more than
        // 16 bits of the accumulator.
        bits |= quint32(code) << count;
        count += width;
        while (count >= 8) {
            bytes.append(char(bits & 0xff));
            bits >>= 8;
            count -= 8;
        }
    }

    QByteArray blocks()
    {
        // A final partial byte is padded with zero high bits.
        if (count > 0)
            bytes.append(char(bits & 0xff));
        QByteArray out;
        for (qsizetype at = 0; at < bytes.size(); at += 255) {
            const QByteArray block = bytes.mid(at, 255);
            // Each sub-block is preceded by its length (1 to 255), and a zero-length block ends
            // the data.
            out.append(char(block.size()));
            out.append(block);
        }
        out.append('\0');
        return out;
    }

private:
    QByteArray bytes;
    quint32 bits = 0;
    int count = 0;
};

} // namespace

GifWriter::GifWriter(int width, int height)
    : width(width)
    , height(height)
{
}

// 216 colours come from six levels (0, 51 … 255) per channel. The loop then adds 40 greys from 3
// to 237, in steps of 6, to reach exactly 256 entries.
QList<QRgb> GifWriter::palette()
{
    QList<QRgb> colours;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                colours.append(qRgb(r * 51, g * 51, b * 51));
    for (int grey = 0; colours.size() < 256; ++grey)
        colours.append(qRgb(grey * 6 + 3, grey * 6 + 3, grey * 6 + 3));
    return colours;
}

void GifWriter::addFrame(const QImage &frame, int delayMs)
{
    // Scaled to the writer's size, ignoring the aspect ratio. The frame is first converted to
    // RGB32, so any input format is mapped onto the fixed palette by threshold rather than error
    // diffusion.
    const QImage indexed = frame.scaled(width, height)
                               .convertToFormat(QImage::Format_RGB32)
                               .convertToFormat(QImage::Format_Indexed8, palette(), Qt::ThresholdDither);
    // Graphic control extension: keep the frame (disposal 1), delay.
    frames.append("\x21\xf9\x04\x04", 4);
    // Hundredths, rounded half up: 104 ms gives 10 and 105 ms gives 11.
    putWord(frames, (delayMs + 5) / 10);
    frames.append("\x00\x00", 2);
    // Image descriptor: whole screen, no local palette.
    frames.append('\x2c');
    putWord(frames, 0);
    putWord(frames, 0);
    putWord(frames, width);
    putWord(frames, height);
    frames.append('\0');

    // Minimum code size 8: clear = 256, end = 257. Emitting only literals and
    // a clear before the table reaches 512 entries keeps every code 9 bits.
    const int clear = 256;
    const int end = 257;
    frames.append(char(8));
    CodeStream codes;
    codes.put(clear, 9);
    int sinceClear = 0;
    for (int y = 0; y < height; ++y) {
        const uchar *line = indexed.constScanLine(y);
        for (int x = 0; x < width; ++x) {
            // After a clear, the decoder adds one table entry per code after the first. 250
            // literals therefore bring the table from 258 to 507 entries, still below 512, so
            // 9-bit codes stay valid.
            if (sinceClear == 250) {
                codes.put(clear, 9);
                sinceClear = 0;
            }
            codes.put(line[x], 9);
            ++sinceClear;
        }
    }
    codes.put(end, 9);
    frames.append(codes.blocks());
}

QByteArray GifWriter::finish() const
{
    // Every frame covers the whole logical screen declared here.
    QByteArray out("GIF89a");
    putWord(out, width);
    putWord(out, height);
    out.append(char(0xf7)); // global palette of 256 entries
    out.append('\0');
    out.append('\0');
    for (QRgb colour : palette()) {
        out.append(char(qRed(colour)));
        out.append(char(qGreen(colour)));
        out.append(char(qBlue(colour)));
    }
    out.append("\x21\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
    out.append(frames);
    out.append('\x3b');
    return out;
}
