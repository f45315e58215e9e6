// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QLoggingCategory>

// Failures of the save layer are logged here; only the window tells the player.
Q_DECLARE_LOGGING_CATEGORY(lcSaves)
