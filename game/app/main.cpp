// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "config.h"
#include "gametranslations.h"
#include "launchoptions.h"
#include "mainwindow.h"
#include "pinnedrandomsource.h"
#include "soundeffectsink.h"

#include <QApplication>

#include <cstdio>
#include <memory>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Plaguetrade"));
    QApplication::setApplicationVersion(QStringLiteral(PLAGUETRADE_VERSION));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/plaguetrade.svg")));
    // Ties the window to the installed desktop entry (and so its icon and
    // name in docks and task switchers); the app id on Wayland.
    QGuiApplication::setDesktopFileName(QStringLiteral(PLAGUETRADE_APP_ID));
    // The player's language (LANGUAGE, LC_ALL, LC_MESSAGES, LANG); English
    // needs nothing.
    GameTranslations::install();

    LaunchOptions options;
    switch (options.parse(QApplication::arguments())) {
    case LaunchOptions::Action::Play:
        break;
    case LaunchOptions::Action::ShowHelp:
    case LaunchOptions::Action::ShowVersion:
        std::fputs(options.message().toLocal8Bit().constData(), stdout);
        return 0;
    case LaunchOptions::Action::Fail:
        std::fprintf(stderr, "%s\n", options.message().toLocal8Bit().constData());
        return 2;
    }

    // Without --seed the window seeds its own source from the clock.
    std::unique_ptr<PinnedRandomSource> seeded;
    if (options.seed())
        seeded = std::make_unique<PinnedRandomSource>(*options.seed());

    // Declared before the window, so it outlives every sound the window asks for.
    SoundEffectSink sound;
    MainWindow window(nullptr, seeded.get(), &sound);
    window.setOrientation(2);
    window.showExpanded();
    return app.exec();
}
