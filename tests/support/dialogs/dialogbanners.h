// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include "aduserdata.h"

#include <QString>

class QWidget;

namespace DialogBanners {

// The dialogs' banners ask for ads as soon as they are prepared. Tests point
// the shared downloader at a loopback server of their own that answers every
// request with "503 Service Unavailable", so no test depends on a server that
// may be running, and no port is given up that another test could take. The
// server lives until the application ends.
void pointAtUnavailableServer();

// The settings of the banner `adWidget` inside `dialog`, as one line, so a test
// compares them with expected() at once.
QString settings(const QWidget *dialog);
// The line settings() gives for a dialog banner asking for `type`.
QString expected(AdAPI::AdUserData::AdType type);

} // namespace DialogBanners
