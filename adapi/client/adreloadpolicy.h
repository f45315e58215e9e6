// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include "adapiclient_export.h"

#include <functional>

namespace AdAPI {

/**
 * @brief Decides how long a banner waits before it reloads on its own.
 *
 * The wait is the reload interval an app sets (held within 15 s and 1 hour),
 * doubled after every failed request up to 10 minutes (never below the
 * interval) and back to the interval after a success. Every wait is spread by
 * a random jitter of up to ±10 %, so that many installed apps which started
 * together, or which saw the same outage, do not keep asking in lockstep.
 *
 * The policy is plain arithmetic with no timer of its own: AdBannerCore asks it
 * for each wait, and a simulation or a test can drive it with its own clock.
 * Explicit requests (AdBannerCore::loadNewAd()) are never delayed by it; their
 * outcomes still count.
 */
class ADAPICLIENT_EXPORT AdReloadPolicy
{
public:
    /// The reload interval a banner starts with, in milliseconds.
    static constexpr int DefaultInterval = 30000;
    /// The shortest interval setInterval() accepts, in milliseconds.
    static constexpr int MinimumInterval = 15000;
    /// The longest interval setInterval() accepts, in milliseconds (one hour).
    static constexpr int MaximumInterval = 3600000;
    /// The longest wait back-off reaches, in milliseconds (unless the interval is longer).
    static constexpr int MaximumBackoff = 600000;
    /// The jitter's reach, as a share of the wait in percent.
    static constexpr int JitterPercent = 10;

    /// How the waits are chosen.
    enum Mode {
        /// Back-off after failures and jitter on every wait (the default).
        Adaptive,
        /// A fixed wait of one interval, whatever happened: the classic banner timer.
        Fixed
    };

    /// A source of random numbers uniformly spread over [0, 1).
    using RandomSource = std::function<double()>;

    /// A policy with the default interval. Without @p random, jitter is drawn
    /// from a generator of the library's own (seeded per process), never from
    /// the application's random sequence.
    explicit AdReloadPolicy(RandomSource random = RandomSource());

    /// The reload interval in milliseconds.
    int interval() const { return m_interval; }
    /// Sets the reload interval; values outside 15000..3600000 ms are clamped.
    void setInterval(int milliseconds);

    /// See Mode.
    Mode mode() const { return m_mode; }
    /// Sets the mode; the failure count is kept.
    void setMode(Mode mode) { m_mode = mode; }

    /// Replaces the random source; an empty one puts back the library's own.
    void setRandomSource(RandomSource random);

    /// Counts a failed request: the next wait doubles (Adaptive mode).
    void recordFailure();
    /// Counts a successful request: the next wait is the interval again.
    void recordSuccess();
    /// Failed requests since the last success.
    int consecutiveFailures() const { return m_failures; }

    /// The next wait before jitter, in milliseconds: the interval, doubled once
    /// per failure since the last success, at most max(interval, MaximumBackoff).
    int baseDelay() const;
    /// The next wait in milliseconds: baseDelay() moved by a fresh random
    /// jitter of up to ±JitterPercent % (Adaptive), or the interval (Fixed).
    int nextDelay() const;

private:
    RandomSource m_random;
    int m_interval = DefaultInterval;
    int m_failures = 0;
    Mode m_mode = Adaptive;
};

} // namespace AdAPI
