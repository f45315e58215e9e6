// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include "randomsource.h"

// The production source with its seed fixed in advance: whatever seed the
// window asks for at start-up, the sequence starts from the pinned one, so a
// game started with --seed N draws the same prices on every run and machine.
class PinnedRandomSource : public SystemRandomSource
{
public:
    explicit PinnedRandomSource(unsigned int pinnedSeed);
    void seed(unsigned int value) override;
    unsigned int pinnedSeed() const { return m_pinnedSeed; }

private:
    unsigned int m_pinnedSeed;
};
