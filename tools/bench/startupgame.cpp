// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

// The game's own start-up, ending at the main window's first paint.
#include "firstpaintexit.h"
#include "mainwindow.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    MainWindow window;
    FirstPaintExit exit;
    window.installEventFilter(&exit);
    window.setOrientation(2);
    window.showExpanded();
    return app.exec();
}
