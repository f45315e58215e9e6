// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "soundlogging.h"

Q_LOGGING_CATEGORY(lcSound, "plaguetrade.sound")
