// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include "soundsink.h"

#include <QString>

#include <memory>

class QLibrary;
class QObject;
class QThread;

// Plays the game's effects with QSoundEffect, at no cost until the first one:
// the first play() starts a thread of its own, which loads the sound module
// (Qt Multimedia, the sound system's libraries and the effects themselves;
// see `plaguetradesound`) and plays each effect there. So a game that starts,
// or stays, muted never loads any of it, and the GUI thread never waits for
// the sound system. Without the module or an audio output the effects are
// dropped after one line in the "plaguetrade.sound" category.
class SoundEffectSink : public SoundSink
{
public:
    // `modulePath` empty: the module installed beside the program, or else
    // the one built with it.
    explicit SoundEffectSink(const QString &modulePath = QString());
    // Stops the thread; an effect still sounding is cut.
    ~SoundEffectSink() override;

    void play(Effect effect) override;

    static QString defaultModulePath();
    // Whether a play() has started the sound thread.
    bool started() const { return bool(thread); }

private:
    // In the sound thread.
    void playThere(const QString &name);

    QString modulePath;
    std::unique_ptr<QThread> thread;
    QObject *relay = nullptr; // lives in `thread`, deleted when it ends, with the bank
    // Touched in the sound thread only.
    std::unique_ptr<QLibrary> module;
    QObject *bank = nullptr;
    bool loadTried = false;
};
