// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

// Makes every warning fail the running test unless the test announced it
// with QTest::ignoreMessage or a WarningLog collects it. Call it from init():
// Qt Test forgets it after each test function.
//
// One warning is let through: the offscreen platform saying it cannot pass
// size hints on whenever a window is shown, which says nothing about our code.
namespace StrictWarnings {
void enable();
}
