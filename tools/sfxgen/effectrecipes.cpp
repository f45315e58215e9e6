// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "effectrecipes.h"

namespace {
using Voice = Synthesizer::Voice;
using Waveform = Synthesizer::Waveform;

// Equal-tempered pitches (A4 = 440 Hz) of the notes the effects use.
constexpr double A2 = 110.00;
constexpr double C4 = 261.63;
constexpr double E4 = 329.63;
constexpr double G4 = 392.00;
constexpr double A4 = 440.00;
constexpr double C5 = 523.25;
constexpr double E5 = 659.26;
constexpr double G5 = 783.99;
constexpr double A5 = 880.00;
constexpr double C6 = 1046.50;
constexpr double E6 = 1318.51;

// The family's voice: a narrow square, struck and left to ring.
Voice note(double start, double frequency, double sustain, double decay, double level = 1.0)
{
    Voice voice;
    voice.waveform = Waveform::Square;
    voice.duty = 0.25;
    voice.start = start;
    voice.attack = 0.004;
    voice.sustain = sustain;
    voice.decay = decay;
    voice.frequency = frequency;
    voice.level = level;
    return voice;
}

// The same note an octave down on a triangle: body without brightness.
Voice under(const Voice &above, double level = 0.6)
{
    Voice voice = above;
    voice.waveform = Waveform::Triangle;
    voice.frequency = above.frequency / 2.0;
    voice.level = level;
    return voice;
}

Voice noise(double start, double rate, double attack, double decay, double level, double slide = 0.0)
{
    Voice voice;
    voice.waveform = Waveform::Noise;
    voice.start = start;
    voice.attack = attack;
    voice.sustain = 0.0;
    voice.decay = decay;
    voice.frequency = rate;
    voice.slide = slide;
    voice.level = level;
    return voice;
}

Voice withSlide(Voice voice, double octavesPerSecond)
{
    voice.slide = octavesPerSecond;
    return voice;
}

Voice withVibrato(Voice voice, double semitones, double rate)
{
    voice.vibratoDepth = semitones;
    voice.vibratoRate = rate;
    return voice;
}

Voice as(Voice voice, Waveform waveform)
{
    voice.waveform = waveform;
    return voice;
}
} // namespace

std::vector<Synthesizer::Recipe> EffectRecipes::all()
{
    std::vector<Synthesizer::Recipe> recipes;

    // Two quick rising blips: money out, goods in.
    recipes.push_back(
        { "purchase", { note(0.0, E5, 0.02, 0.05), note(0.055, A5, 0.02, 0.09) }, 3200.0, 0.22 });

    // A coin: a short note and a brighter one that rings.
    const Voice coin = note(0.06, C6, 0.03, 0.2);
    recipes.push_back({ "sale", { note(0.0, G5, 0.02, 0.04), coin, under(coin, 0.4) }, 3600.0, 0.22 });

    // Three soft chimes climbing: morning (or arrival) at the exchange.
    std::vector<Voice> morning;
    const double chimes[] = { C5, E5, G5 };
    for (int i = 0; i < 3; ++i) {
        const Voice chime = as(note(0.08 * i, chimes[i], 0.01, 0.22, 0.7), Waveform::Triangle);
        morning.push_back(chime);
        morning.push_back(under(note(0.08 * i, chimes[i], 0.01, 0.22), 0.25));
    }
    recipes.push_back({ "newday", morning, 2800.0, 0.2 });

    // News on the ticker: a repeated high note and an answer, over a tick.
    recipes.push_back({ "marketevent",
        { note(0.0, A5, 0.03, 0.06), note(0.11, A5, 0.03, 0.06), note(0.22, E6, 0.04, 0.2),
            under(note(0.22, E6, 0.04, 0.2), 0.5), noise(0.0, 6000.0, 0.001, 0.02, 0.3) },
        3400.0, 0.25 });

    // A growl: a low sawtooth that wavers and sinks, breathing noise over it.
    recipes.push_back({ "zombies",
        { withSlide(withVibrato(as(note(0.0, A2, 0.3, 0.35), Waveform::Sawtooth), 1.0, 7.0), -0.6),
            withVibrato(under(note(0.05, A2 * 1.5, 0.25, 0.35), 0.5), 0.7, 5.0),
            noise(0.0, 900.0, 0.08, 0.55, 0.35, -0.5) },
        1300.0, 0.3 });

    // A whoosh away: a rising sweep with air.
    recipes.push_back({ "escape",
        { withSlide(note(0.0, G4, 0.08, 0.22, 0.8), 3.0), noise(0.0, 2500.0, 0.03, 0.25, 0.35, 2.0) }, 3000.0,
        0.25 });

    // A shot, then two notes of relief.
    const Voice relief = note(0.22, C6, 0.05, 0.25);
    recipes.push_back({ "fightwon",
        { noise(0.0, 5000.0, 0.001, 0.12, 1.0, -3.0), note(0.12, G5, 0.03, 0.06), relief, under(relief) },
        3400.0, 0.3 });

    // A bite: a falling note over a dull thud.
    recipes.push_back({ "injury",
        { withSlide(note(0.0, A4, 0.05, 0.25), -2.0), noise(0.0, 800.0, 0.002, 0.1, 0.8) }, 2200.0, 0.3 });

    // The lender's goons: two heavy blows and a groan.
    std::vector<Voice> blows;
    for (double start : { 0.0, 0.2 }) {
        blows.push_back(withSlide(as(note(start, 90.0, 0.02, 0.15), Waveform::Sine), -1.5));
        blows.push_back(noise(start, 600.0, 0.002, 0.08, 0.7));
    }
    blows.push_back(
        withSlide(withVibrato(as(note(0.38, E4, 0.05, 0.18, 0.35), Waveform::Triangle), 0.5, 6.0), -0.5));
    recipes.push_back({ "goons", blows, 1600.0, 0.3 });

    // Three falling notes, the last sinking and wavering.
    const Voice last = withVibrato(withSlide(note(0.5, C4, 0.08, 0.35), -0.3), 0.4, 5.0);
    recipes.push_back({ "death",
        { note(0.0, G4, 0.08, 0.15), under(note(0.0, G4, 0.08, 0.15), 0.5), note(0.25, E4, 0.08, 0.15),
            under(note(0.25, E4, 0.08, 0.15), 0.5), last, under(last, 0.5) },
        2000.0, 0.3 });

    // The fanfare: the chord climbed and held.
    std::vector<Voice> fanfare;
    const double climb[] = { C5, E5, G5 };
    for (int i = 0; i < 3; ++i) {
        fanfare.push_back(note(0.12 * i, climb[i], 0.04, 0.12));
        fanfare.push_back(under(note(0.12 * i, climb[i], 0.04, 0.12)));
    }
    const Voice top = withVibrato(note(0.36, C6, 0.45, 0.7), 0.15, 5.5);
    fanfare.push_back(top);
    fanfare.push_back(under(top));
    fanfare.push_back(as(note(0.36, E5, 0.45, 0.7, 0.5), Waveform::Triangle));
    fanfare.push_back(as(note(0.36, G5, 0.45, 0.7, 0.4), Waveform::Triangle));
    fanfare.push_back(as(note(0.36, C4, 0.45, 0.7, 0.5), Waveform::Triangle));
    recipes.push_back({ "gameend", fanfare, 3200.0, 0.3 });

    return recipes;
}
