// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "adapilogging.h"

Q_LOGGING_CATEGORY(lcAdApi, "adapi")
