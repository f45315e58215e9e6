// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "gamelogging.h"

Q_LOGGING_CATEGORY(lcGame, "plaguetrade.game")
