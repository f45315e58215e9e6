// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include "soundsink.h"

#include <QObject>
#include <QString>

#include <array>

class QSoundEffect;

// The loaded effects, in the sound thread. An effect is made and loaded the
// first time it is played and kept for the rest of the run. The first call
// looks for an audio output; without one, and after an effect that cannot be
// loaded, the bank stays silent and says so once.
class SoundEffectBank : public QObject
{
    Q_OBJECT

public:
    enum class State { Unchecked, Playing, Silent };

    explicit SoundEffectBank(QObject *parent = nullptr);
    ~SoundEffectBank() override;

    State state() const { return m_state; }

public slots:
    void play(SoundSink::Effect effect);

signals:
    // After each play() request, handled or dropped: the effect is loading,
    // sounding, or was dropped because there is no sound.
    void handled(SoundSink::Effect effect, SoundEffectBank::State state);

private:
    void fallSilent(const QString &reason);

    std::array<QSoundEffect *, SoundSink::EffectCount> effects {};
    State m_state = State::Unchecked;
};
