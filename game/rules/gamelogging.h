// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QLoggingCategory>

// The game's own diagnostics (the day's loan, layout switches, the save
// index as it is read), filterable apart from the saves' and the ad library's:
//   QT_LOGGING_RULES="plaguetrade.game.debug=false"
Q_DECLARE_LOGGING_CATEGORY(lcGame)
