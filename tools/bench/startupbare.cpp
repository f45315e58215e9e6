// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

// The yardstick: an empty main window, built and shown like the game's.
#include "firstpaintexit.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    FirstPaintExit exit;
    window.installEventFilter(&exit);
    window.showMaximized();
    return app.exec();
}
