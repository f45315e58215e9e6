// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "soundrecorder.h"

void SoundRecorder::play(Effect effect) { played << effect; }

QList<SoundSink::Effect> SoundRecorder::take()
{
    QList<Effect> taken;
    taken.swap(played);
    return taken;
}
