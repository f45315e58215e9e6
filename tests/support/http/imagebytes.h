// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>

// Image files of a few dozen bytes that declare canvases of any size: what a
// hostile server sends to make a client allocate, and what the client must
// refuse before decoding. Each is a well-formed file that a reader accepts.
namespace ImageBytes {

// A GIF whose screen and one frame are width x height.
QByteArray gifCanvas(int width, int height);
// A GIF whose screen is width x height around a single frame of one pixel.
QByteArray gifScreen(int width, int height);
// A PNG that declares width x height over a few bytes of pixel data.
QByteArray pngCanvas(int width, int height);

} // namespace ImageBytes
