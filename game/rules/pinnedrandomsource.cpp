// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "pinnedrandomsource.h"

// The constructor seeds with the pinned value at once, so draws made before any seed() call
// already follow it.
PinnedRandomSource::PinnedRandomSource(unsigned int pinnedSeed)
    : m_pinnedSeed(pinnedSeed)
{
    SystemRandomSource::seed(m_pinnedSeed);
}

// The requested value is ignored; every reseed restarts the twister from the pinned seed instead.
void PinnedRandomSource::seed(unsigned int) { SystemRandomSource::seed(m_pinnedSeed); }
