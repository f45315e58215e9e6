// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes 16-bit mono PCM as a canonical 44-byte-header RIFF/WAVE file, the
// form every player (QSoundEffect included) reads.
class WavWriter
{
public:
    // False when the file could not be written whole.
    static bool write(const std::string &path, const std::vector<std::int16_t> &samples, int sampleRate);
    static std::vector<std::uint8_t> encode(const std::vector<std::int16_t> &samples, int sampleRate);
};
