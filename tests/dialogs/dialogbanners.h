#pragma once

// The dialogs' banners ask for ads as soon as they are prepared. Tests point
// the shared downloader at a loopback port nobody listens on, so every request
// is refused at once and no test depends on a server that may be running.
namespace OfflineAds {
void pointAtClosedPort();
}
