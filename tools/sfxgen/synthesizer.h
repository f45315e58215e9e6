// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Renders a recipe of a few voices into 16-bit mono samples, the way the
// retro effect generators do: each voice is an oscillator (or a pitched noise
// source) with an attack/sustain/decay envelope, a pitch slide and vibrato;
// the voices are mixed, low-passed, freed of DC, faded at both ends and
// scaled to the recipe's peak. The same recipe always gives the same samples.
class Synthesizer
{
public:
    static constexpr int SampleRate = 22050;

    enum class Waveform { Square, Triangle, Sine, Sawtooth, Noise };

    struct Voice
    {
        Waveform waveform = Waveform::Square;
        double start = 0.0; // seconds into the effect
        double attack = 0.005; // seconds to full level
        double sustain = 0.05; // seconds held at full level
        double decay = 0.1; // seconds from full level to silence
        double frequency = 440.0; // Hz at the start; for noise, how often it changes value
        double slide = 0.0; // octaves per second, up (+) or down (-)
        double duty = 0.5; // square only: the part of a period spent high
        double vibratoDepth = 0.0; // semitones
        double vibratoRate = 0.0; // Hz
        double level = 1.0; // relative to the other voices
    };

    struct Recipe
    {
        std::string name; // the file's name without ".wav"
        std::vector<Voice> voices;
        double lowPassHz = 3000.0;
        double peak = 0.3; // of full scale, after mixing
    };

    static double length(const Recipe &recipe); // seconds, tail included
    static std::vector<std::int16_t> render(const Recipe &recipe);

private:
    static void addVoice(const Voice &voice, std::vector<double> &mix);
};
