// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "randomsource.h"

RandomSource::~RandomSource() = default;

SystemRandomSource::SystemRandomSource() = default;

void SystemRandomSource::seed(unsigned int value) { engine.seed(value); }

// Shifting the unsigned 32-bit draw right by one leaves 0..2147483647, so the cast to int never
// yields a negative value.
int SystemRandomSource::next() { return static_cast<int>(engine() >> 1); }
