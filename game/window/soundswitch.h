// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include "soundsink.h"

#include <QList>
#include <QObject>

class QPushButton;
class QWidget;

// The game's mute switch between the window and its sound sink. It forwards
// each effect to the sink unless the sound is off, so nothing is played (and
// a sink that loads on first use loads nothing) while muted. The state is the
// player's one preference: read when the switch is made, stored whenever the
// player changes it.
class SoundSwitch : public QObject
{
    Q_OBJECT

public:
    // `sink` is not owned and may be null: a game without sound.
    explicit SoundSwitch(SoundSink *sink, QObject *parent = nullptr);

    bool isMuted() const { return muted; }
    void setMuted(bool muted);
    void play(SoundSink::Effect effect);
    // How many effects were asked for so far, muted or not: lets a caller
    // see whether a moment already made its sound.
    int requestCount() const { return requests; }

    // A mute button of the switch's own, in `parent`: it shows the state,
    // toggles it and takes the key M while it can be seen. Each screen that
    // offers the switch gets one; they always agree.
    QPushButton *createButton(QWidget *parent, const QString &objectName);

signals:
    void mutedChanged(bool muted);

private:
    void showState(QPushButton *button) const;

    SoundSink *sink;
    bool muted;
    int requests = 0;
    QList<QPushButton *> buttons;
};
