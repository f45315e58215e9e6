// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "gzipdecoder.h"

#include <zlib.h>

namespace AdAPI {

GzipDecoder::Outcome GzipDecoder::decode(const QByteArray &compressed, qint64 limit, QByteArray *out)
{
    out->clear();
    z_stream stream {};
    // 16 + window bits: a gzip wrapper, checked to its CRC and length.
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK)
        return Damaged;
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(compressed.constData()));
    stream.avail_in = uInt(compressed.size());
    const qsizetype piece = 64 * 1024;
    Outcome outcome = Incomplete;
    for (;;) {
        const qsizetype before = out->size();
        out->resize(before + piece);
        stream.next_out = reinterpret_cast<Bytef *>(out->data() + before);
        stream.avail_out = uInt(piece);
        const int result = inflate(&stream, Z_NO_FLUSH);
        out->resize(before + piece - qsizetype(stream.avail_out));
        if (out->size() > limit) {
            outcome = TooLarge;
            break;
        }
        if (result == Z_STREAM_END) {
            // Members may follow one another (RFC 1952); anything else after
            // the end is not part of the body.
            if (stream.avail_in >= 2 && stream.next_in[0] == 0x1f && stream.next_in[1] == 0x8b) {
                inflateReset(&stream);
                continue;
            }
            outcome = Complete;
            break;
        }
        if (result == Z_OK)
            continue;
        outcome = (result == Z_BUF_ERROR && stream.avail_in == 0) ? Incomplete : Damaged;
        break;
    }
    inflateEnd(&stream);
    if (outcome != Complete)
        out->clear();
    return outcome;
}

} // namespace AdAPI
