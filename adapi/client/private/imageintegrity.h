// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>

namespace AdAPI {

// Whether a GIF, PNG, JPEG or WebP file runs to its own end: the GIF's
// trailer, the PNG's IEND chunk, the JPEG's end-of-image marker, the length
// the WebP's RIFF header declares. Decoders show what arrived of a file cut
// short (a first frame, a blank canvas), so a cut file has to be caught before
// it is decoded. Content of any other kind is not judged here: true.
bool isCompleteImage(const QByteArray &content);

} // namespace AdAPI
