// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include "hostileserver.h"

#include <QList>

// The answers of broken or hostile ad servers that perf-bench sends the ad
// library: bodies far beyond its caps in every framing, tiny images that
// declare huge canvases, costly documents, and answers that drip, stall or
// never end. An image ad's link is relative, so each case fetches its own.
struct HostileCase
{
    const char *name;
    HostileServer::Answer answer; // at <base>/<index>/ad
    HostileServer::Answer image; // at <base>/<index>/image
};

QList<HostileCase> hostileCases();
