// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "config.h"
#include "gametranslations.h"
#include "launchoptions.h"
#include "mainwindow.h"
#include "pinnedrandomsource.h"
#include "soundeffectsink.h"

#include <QApplication>
#include <QCoreApplication>

#include <cstdio>
#include <memory>

namespace {
void nameTheProgram()
{
    QCoreApplication::setApplicationName(QStringLiteral("Plaguetrade"));
    QCoreApplication::setApplicationVersion(QStringLiteral(PLAGUETRADE_VERSION));
}

// Prints what --help and --version ask for, or why the command line is wrong.
int answerWithoutPlaying(const LaunchOptions &options, LaunchOptions::Action action)
{
    if (action == LaunchOptions::Action::Fail) {
        std::fprintf(stderr, "%s\n", options.message().toLocal8Bit().constData());
        return 2;
    }
    std::fputs(options.message().toLocal8Bit().constData(), stdout);
    return 0;
}
} // namespace

int main(int argc, char *argv[])
{
    // --help and --version answer in a plain terminal: the window system is
    // not asked for before it is needed. A command line this first look does
    // not understand may hold the toolkit's own options (-platform ...), which
    // only the GUI application takes out; it is read again there.
    {
        QCoreApplication terminal(argc, argv);
        nameTheProgram();
        GameTranslations::install();
        LaunchOptions early;
        const LaunchOptions::Action action = early.parse(QCoreApplication::arguments());
        GameTranslations::remove();
        if (action == LaunchOptions::Action::ShowHelp || action == LaunchOptions::Action::ShowVersion)
            return answerWithoutPlaying(early, action);
    }

    QApplication app(argc, argv);
    nameTheProgram();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/plaguetrade.svg")));
    // Ties the window to the installed desktop entry (and so its icon and
    // name in docks and task switchers); the app id on Wayland.
    QGuiApplication::setDesktopFileName(QStringLiteral(PLAGUETRADE_APP_ID));
    // The player's language (LANGUAGE, LC_ALL, LC_MESSAGES, LANG); English
    // needs nothing.
    GameTranslations::install();

    LaunchOptions options;
    const LaunchOptions::Action action = options.parse(QApplication::arguments());
    if (action != LaunchOptions::Action::Play)
        return answerWithoutPlaying(options, action);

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
