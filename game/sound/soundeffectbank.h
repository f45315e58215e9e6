// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QHash>
#include <QObject>
#include <QString>

class QSoundEffect;

// The loaded effects, in the sound thread of the module that holds them. An
// effect is made and loaded the first time it is played and kept for the rest
// of the run. The first call looks for an audio output; without one, and
// after an effect that cannot be loaded, the bank stays silent and says so
// once in the "plaguetrade.sound" category.
class SoundEffectBank : public QObject
{
    Q_OBJECT

public:
    enum class State { Unchecked, Playing, Silent };
    Q_ENUM(State)

    explicit SoundEffectBank(QObject *parent = nullptr);
    ~SoundEffectBank() override;

    State state() const { return m_state; }

public slots:
    // `name` is the effect's file name without ".wav", under :/sounds.
    void play(const QString &name);

private:
    void fallSilent(const QString &reason);

    QHash<QString, QSoundEffect *> effects;
    State m_state = State::Unchecked;
};
