// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include <random>

// The game's one source of chance. Every rule draws a non-negative int and
// reduces it with %, so a test can force any branch by scripting the draws.
class RandomSource
{
public:
    virtual ~RandomSource();
    // Restarts the sequence; called once when the main window is built.
    virtual void seed(unsigned int value) = 0;
    // A value in 0..2147483647.
    virtual int next() = 0;
};

// The production source: a Mersenne twister, so the daily prices of one seed
// are the same on every machine.
class SystemRandomSource : public RandomSource
{
public:
    SystemRandomSource();
    void seed(unsigned int value) override;
    int next() override;

private:
    std::mt19937 engine;
};
