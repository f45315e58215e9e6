// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include "soundsink.h"

#include <QUrl>

#include <memory>

class QThread;
class SoundEffectBank;

// Plays the game's effects with QSoundEffect, away from the GUI thread: the
// first play() starts a thread of its own, where each effect is loaded the
// first time it is asked for. Nothing happens at construction, so a game that
// starts muted never touches the audio system. Without an audio output the
// effects are dropped after one line in the "plaguetrade.sound" category.
class SoundEffectSink : public SoundSink
{
public:
    SoundEffectSink();
    // Stops the thread; an effect still sounding is cut.
    ~SoundEffectSink() override;

    void play(Effect effect) override;

    // The effect as compiled into the program.
    static QUrl source(Effect effect);
    // For tests: the bank that plays, once the first play() made it.
    SoundEffectBank *bank() const { return m_bank; }

private:
    std::unique_ptr<QThread> thread;
    SoundEffectBank *m_bank = nullptr; // lives in `thread`, deleted when it ends
};
