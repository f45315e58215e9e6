// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "wavwriter.h"

#include <fstream>

namespace {
void put16(std::vector<std::uint8_t> &out, std::uint32_t value)
{
    // Low byte first: RIFF stores every number little-endian, and only the low 16 bits of value
    // are kept.
    out.push_back(std::uint8_t(value & 0xff));
    out.push_back(std::uint8_t((value >> 8) & 0xff));
}

void put32(std::vector<std::uint8_t> &out, std::uint32_t value)
{
    // Low half then high half, so all four bytes come out little-endian; 16 gives 10 00 00 00.
    put16(out, value & 0xffff);
    put16(out, value >> 16);
}

// The array includes the terminating null, so only the first four characters are copied.
void putTag(std::vector<std::uint8_t> &out, const char (&tag)[5]) { out.insert(out.end(), tag, tag + 4); }
} // namespace

std::vector<std::uint8_t> WavWriter::encode(const std::vector<std::int16_t> &samples, int sampleRate)
{
    constexpr std::uint32_t BytesPerSample = 2;
    const auto dataBytes = std::uint32_t(samples.size() * BytesPerSample);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // Counts every byte after this field: 4 for "WAVE", 24 for the format chunk, 8 for the data
    // chunk's header, then the samples.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16); // the size of a plain PCM format block
    put16(out, 1); // PCM
    put16(out, 1); // mono
    put32(out, std::uint32_t(sampleRate));
    put32(out, std::uint32_t(sampleRate) * BytesPerSample);
    put16(out, BytesPerSample);
    put16(out, 16);
    putTag(out, "data");
    put32(out, dataBytes);
    // The cast keeps the two's-complement bits, so -1 is written as ff ff.
    for (std::int16_t sample : samples)
        put16(out, std::uint16_t(sample));
    return out;
}

bool WavWriter::write(const std::string &path, const std::vector<std::int16_t> &samples, int sampleRate)
{
    const std::vector<std::uint8_t> bytes = encode(samples, sampleRate);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
    file.close();
    // Closing flushes the bytes; a failed open, write or flush leaves the stream failed, so this
    // returns false.
    return bool(file);
}
