// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>

// A small encoder for animated GIF files, which Qt reads but cannot write.
// Frames are mapped to one fixed 256-colour palette; the LZW stream resets
// its table before codes grow past 9 bits, which every decoder accepts.
class GifWriter
{
public:
    GifWriter(int width, int height);

    // delayMs is rounded to the format's hundredths of a second.
    void addFrame(const QImage &frame, int delayMs);
    // The whole file, looping forever.
    QByteArray finish() const;

    static QList<QRgb> palette();

private:
    int width;
    int height;
    QByteArray frames;
};
