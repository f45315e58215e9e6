// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include "adapiclient_export.h"

#include <QObject>

namespace AdAPI {

/// Names the transition a banner uses when it replaces the ad on screen. A
/// namespace known to the meta-object system, so the enum can be a property
/// type of the views and be read from QML (AdConstants.Fade) by the engine and
/// its tools alike.
namespace AdConstants {
Q_NAMESPACE_EXPORT(ADAPICLIENT_EXPORT)

/// How a banner replaces the ad on screen by the next one.
enum AnimationType {
    Random = 0, // one of the three below, drawn anew for every transition
    Fade = 1,
    HSwitch = 2,
    VSwitch = 3
};
Q_ENUM_NS(AnimationType)
} // namespace AdConstants

} // namespace AdAPI
