// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include "soundsink.h"

#include <QList>

// Records every effect the game plays, in order.
class SoundRecorder : public SoundSink
{
public:
    void play(Effect effect) override;

    QList<Effect> played;
    // What was played since the last take(), and forgets it.
    QList<Effect> take();
};
