// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include "aduserdata.h"

class QAbstractButton;
class QDialog;
class QKeySequence;
class QListWidget;
class QPushButton;
class QTableView;
class QWidget;

namespace AdAPI {
class AdWidget;
}

// What every trading dialog sets up the same way.
namespace GameDialogs {

// The least height of anything a player touches: buttons, selectors, list
// rows. About a fingertip on a phone-sized screen.
constexpr int FingerHeight = 40;

// Lists of games can hold thousands of names; a debug line for each would
// cost more than the list itself. The first few are enough to follow a run.
constexpr int DebugLinesPerList = 50;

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

// Enter performs `mainAction` wherever the focus is in the dialog (Escape
// cancels, as in every QDialog); no other button takes Enter for itself. Every
// button, selector and spin box becomes at least FingerHeight high.
void setUpForFingers(QDialog *dialog, QPushButton *mainAction);

// A tooltip that says what a control does and which keys do it. The key names
// are Qt's own (shown in the player's language by Qt), never part of a
// translated text, so no translation can change or hide a shortcut. Screen
// readers read the tooltip as the control's description.
QString withKeys(const QString &text, const QKeySequence &keys);

// A shortcut that clicks the button while the button can be seen and used
// (so each screen's keys work on that screen only), and the button's tooltip
// with the keys.
void setShortcut(QAbstractButton *button, const QKeySequence &keys, const QString &toolTip);

// Tooltips for the two buttons a dialog's keys stand for: `mainAction` takes
// Enter (setUpForFingers), `cancel` closes without a change, as Escape does.
void describeEnterAndEscape(QAbstractButton *mainAction, const QString &actionTip, QAbstractButton *cancel);

// A button that leaves a view and changes nothing: Enter when it has the
// focus, Escape anywhere in its dialog.
void describeBackButton(QAbstractButton *back);

// A selector's screen-reader label: on Linux a screen reader names a selector
// by the label whose buddy it is, not by its accessible name, so without one
// it is heard only by its current item. The label, hidden, carries the
// selector's accessible name.
void labelForScreenReaders(QWidget *selector);

// Rows of the view at least FingerHeight high.
void fitRowsForFingers(QTableView *view);
void fitRowsForFingers(QListWidget *list);

// A maximised dialog's spare height all goes just above `banner`, so every
// other row keeps its natural height and the banner with what follows it sits
// at the bottom. The banner keeps its place in its layout.
void gatherSpareHeightAbove(QWidget *banner);

} // namespace GameDialogs
