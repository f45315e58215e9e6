// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "deviceinfo.h"

namespace AdAPI {

DeviceInfo::~DeviceInfo() = default;

} // namespace AdAPI
