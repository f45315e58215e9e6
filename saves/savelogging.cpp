// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "savelogging.h"

Q_LOGGING_CATEGORY(lcSaves, "plaguetrade.saves")
