// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "adreloadpolicy.h"

#include <QRandomGenerator>
#include <QtGlobal>

#include <algorithm>
#include <cmath>

namespace AdAPI {

namespace {

// Seeded from the system's entropy once per process, so that apps started in
// the same second still draw different jitters.
double libraryRandom()
{
    static QRandomGenerator generator(QRandomGenerator::system()->generate());
    return generator.generateDouble();
}

} // namespace

AdReloadPolicy::AdReloadPolicy(RandomSource random) { setRandomSource(std::move(random)); }

void AdReloadPolicy::setInterval(int milliseconds)
{
    m_interval = std::clamp(milliseconds, MinimumInterval, MaximumInterval);
}

void AdReloadPolicy::setRandomSource(RandomSource random)
{
    m_random = random ? std::move(random) : RandomSource(libraryRandom);
}

void AdReloadPolicy::recordFailure()
{
    // Past 2^16 doublings every wait is capped anyway; the count must not overflow.
    m_failures = std::min(m_failures + 1, 1 << 16);
}

void AdReloadPolicy::recordSuccess() { m_failures = 0; }

int AdReloadPolicy::baseDelay() const
{
    if (m_mode == Fixed)
        return m_interval;
    const qint64 cap = std::max(m_interval, MaximumBackoff);
    qint64 delay = m_interval;
    for (int i = 0; i < m_failures && delay < cap; ++i)
        delay *= 2;
    return int(std::min(delay, cap));
}

int AdReloadPolicy::nextDelay() const
{
    const int base = baseDelay();
    if (m_mode == Fixed)
        return base;
    // A share in [-JitterPercent, +JitterPercent) % of the wait.
    const double share = (2.0 * m_random() - 1.0) * JitterPercent / 100.0;
    return int(std::lround(base * (1.0 + share)));
}

} // namespace AdAPI
