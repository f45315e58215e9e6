// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QLoggingCategory>

// Diagnostics of the ad library ("adapi"); the host decides what is shown.
Q_DECLARE_LOGGING_CATEGORY(lcAdApi)
