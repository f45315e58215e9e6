#pragma once

#include "aduserdata.h"

#include <QString>

class QWidget;

namespace DialogBanners {

// The dialogs' banners ask for ads as soon as they are prepared. Tests point
// the shared downloader at a loopback port nobody listens on, so every request
// is refused at once and no test depends on a server that may be running.
void pointAtClosedPort();

// The settings of the banner `adWidget` inside `dialog`, as one line, so a test
// compares them with expected() at once.
QString settings(const QWidget *dialog);
// The line settings() gives for a dialog banner asking for `type`.
QString expected(AdAPI::AdUserData::AdType type);

} // namespace DialogBanners
