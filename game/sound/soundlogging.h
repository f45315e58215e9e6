// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QLoggingCategory>

// The sound's one category: "plaguetrade.sound".
Q_DECLARE_LOGGING_CATEGORY(lcSound)
