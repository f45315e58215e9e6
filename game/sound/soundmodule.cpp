// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

// The sound module's one entry point, looked up by name when the game plays
// its first sound. The effects themselves are this module's resources, under
// :/sounds once it is loaded.
#include "soundeffectbank.h"

extern "C" Q_DECL_EXPORT QObject *plaguetradeCreateSoundBank(QObject *parent)
{
    return new SoundEffectBank(parent);
}
