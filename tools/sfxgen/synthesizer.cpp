// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "synthesizer.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double Pi = 3.14159265358979323846;
// A short tail lets the filter ring out; the fades keep both ends click-free.
constexpr double TailSeconds = 0.02;
constexpr double FadeSeconds = 0.004;

// Smooths the steps of a square or sawtooth wave (polyBLEP), so the upper
// partials do not fold back as harsh, out-of-tune tones at this sample rate.
double polyBlep(double phase, double step)
{
    if (phase < step) {
        const double t = phase / step;
        return t + t - t * t - 1.0;
    }
    if (phase > 1.0 - step) {
        const double t = (phase - 1.0) / step;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double envelope(const Synthesizer::Voice &voice, double t)
{
    if (t < 0.0)
        return 0.0;
    if (t < voice.attack)
        return t / voice.attack;
    t -= voice.attack;
    if (t < voice.sustain)
        return 1.0;
    t -= voice.sustain;
    if (t >= voice.decay)
        return 0.0;
    // A squared fall sounds like a struck or plucked note fading, not a cut.
    const double left = 1.0 - t / voice.decay;
    return left * left;
}

double voiceEnd(const Synthesizer::Voice &voice)
{
    return voice.start + voice.attack + voice.sustain + voice.decay;
}
} // namespace

double Synthesizer::length(const Recipe &recipe)
{
    double end = 0.0;
    for (const Voice &voice : recipe.voices)
        end = std::max(end, voiceEnd(voice));
    return end + TailSeconds;
}

void Synthesizer::addVoice(const Voice &voice, std::vector<double> &mix)
{
    const auto first = static_cast<std::size_t>(voice.start * SampleRate);
    const auto last = std::min(mix.size(), static_cast<std::size_t>(std::ceil(voiceEnd(voice) * SampleRate)));
    double phase = 0.0;
    // A fixed linear congruential generator: the same noise on every build.
    std::uint32_t noiseState = 0x2545F491u;
    double noiseValue = 0.0;
    for (std::size_t i = first; i < last; ++i) {
        const double t = double(i - first) / SampleRate;
        double frequency = voice.frequency * std::pow(2.0, voice.slide * t);
        if (voice.vibratoDepth > 0.0)
            frequency
                *= std::pow(2.0, voice.vibratoDepth / 12.0 * std::sin(2.0 * Pi * voice.vibratoRate * t));
        frequency = std::clamp(frequency, 20.0, SampleRate / 2.0 - 1.0);
        const double step = frequency / SampleRate;

        double value = 0.0;
        switch (voice.waveform) {
        case Waveform::Square: {
            value = phase < voice.duty ? 1.0 : -1.0;
            value += polyBlep(phase, step);
            value -= polyBlep(std::fmod(phase + 1.0 - voice.duty, 1.0), step);
            break;
        }
        case Waveform::Triangle:
            // Its partials fall fast enough that the low-pass hides any aliasing.
            value = 4.0 * std::abs(phase - 0.5) - 1.0;
            break;
        case Waveform::Sine:
            value = std::sin(2.0 * Pi * phase);
            break;
        case Waveform::Sawtooth:
            value = 2.0 * phase - 1.0 - polyBlep(phase, step);
            break;
        case Waveform::Noise:
            value = noiseValue;
            break;
        }
        phase += step;
        if (phase >= 1.0) {
            phase -= 1.0;
            noiseState = noiseState * 1664525u + 1013904223u;
            noiseValue = double(noiseState >> 8) / double(1u << 23) - 1.0;
        }
        mix[i] += value * voice.level * envelope(voice, t);
    }
}

std::vector<std::int16_t> Synthesizer::render(const Recipe &recipe)
{
    const auto count = static_cast<std::size_t>(std::ceil(length(recipe) * SampleRate));
    std::vector<double> mix(count, 0.0);
    for (const Voice &voice : recipe.voices)
        addVoice(voice, mix);

    // Two-pole low-pass (Butterworth): every effect gets the same soft top,
    // which is most of what makes them sound like one family.
    const double w = 2.0 * Pi * recipe.lowPassHz / SampleRate;
    const double alpha = std::sin(w) / (2.0 * std::sqrt(0.5));
    const double a0 = 1.0 + alpha;
    const double b0 = (1.0 - std::cos(w)) / 2.0 / a0;
    const double b1 = (1.0 - std::cos(w)) / a0;
    const double a1 = -2.0 * std::cos(w) / a0;
    const double a2 = (1.0 - alpha) / a0;
    double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
    // Then a gentle high-pass at 30 Hz: a square wave with an uneven duty
    // cycle or a run of noise would otherwise leave the speaker off centre.
    const double keep = 1.0 - 2.0 * Pi * 30.0 / SampleRate;
    double dcIn = 0.0, dcOut = 0.0;
    for (double &sample : mix) {
        const double x = sample;
        const double y = b0 * x + b1 * x1 + b0 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        dcOut = y - dcIn + keep * dcOut;
        dcIn = y;
        sample = dcOut;
    }

    const auto fade = static_cast<std::size_t>(FadeSeconds * SampleRate);
    for (std::size_t i = 0; i < fade && i < count; ++i) {
        const double gain = double(i) / double(fade);
        mix[i] *= gain;
        mix[count - 1 - i] *= gain;
    }

    double loudest = 0.0;
    for (double sample : mix)
        loudest = std::max(loudest, std::abs(sample));
    const double scale = loudest > 0.0 ? recipe.peak / loudest : 0.0;
    std::vector<std::int16_t> samples(count);
    for (std::size_t i = 0; i < count; ++i)
        samples[i] = static_cast<std::int16_t>(std::lround(mix[i] * scale * 32767.0));
    return samples;
}
