#pragma once

#include "aduserdata.h"

class QDialog;

namespace AdAPI {
class AdWidget;
}

// What every trading dialog sets up the same way.
namespace GameDialogs {

// Account numbers and ad type on the banner's user data; reloading on; each
// received ad goes on screen as soon as it arrives (through displayCachedAd(),
// so an ad never waits while a request is made).
void setUpBanner(AdAPI::AdWidget *banner, AdAPI::AdUserData::AdType type);

// The dialogs are shown maximised and non-blocking (show, not exec). On the
// phone they cover the window anyway; on a desktop the window behind must not
// take input meanwhile, or a new day or another trade would change the state a
// dialog was prepared from. An open dialog also must not keep the program
// running once the main window is closed.
void setUpWindow(QDialog *dialog);

// showMaximized(), starting from the whole available screen: without a window
// manager (a bare X server, a kiosk) maximising alone does nothing and the
// dialog would open at its small designed size.
void showMaximized(QDialog *dialog);

} // namespace GameDialogs
