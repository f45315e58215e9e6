// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

// The game's side of perf-bench.
//   perf-game startup              start-up to the main window's first paint, as main() does it
//   perf-game memory start|game|buy|highscores|days URL
//                                  peak memory (KiB) with that screen or dialog shown
//                                  (days: after five Next Days, each with its sound)
//   perf-game nextday N            N Next Day presses in a new game; prints ns per day
//                                  (PERF_TRACE_PAINTS set: every paint of a day on stderr)
//   perf-game highscores N         N = 1: the High scores click to the end of the dialog's
//                                  first paint, in ns, with the games HOME holds (N = 0: none)
//   perf-game history N            a 30-day game holding one commodity, then N openings of
//                                  the History view; prints ns per opening, to its first paint
// HOME must point at a scratch directory: the game saves there. The game
// plays through the program's own sound sink, muted or not as the settings
// under XDG_CONFIG_HOME say.
#include "addownloader.h"
#include "firstpaintexit.h"
#include "gametranslations.h"
#include "mainwindow.h"
#include "perfprobe.h"
#include "playerprompts.h"
#include "randomsource.h"
#include "soundeffectsink.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QIcon>
#include <QPaintEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

#include <random>

namespace {

// The production generator, except that zombies never come: every draw is
// 1 modulo 4, so a day always ends.
class NoZombiesRandom : public RandomSource
{
public:
    void seed(unsigned int value) override { engine.seed(value); }
    int next() override { return int((engine() & 0x7ffffffcu) | 1u); }

private:
    std::mt19937 engine;
};

QWidget *shownWindowOf(const char *className)
{
    const QList<QWidget *> windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (window->inherits(className) && window->isVisible())
            return window;
    }
    return nullptr;
}

void startGame(MainWindow &window, const QString &name)
{
    PlayerPrompts::setTextHandler(
        [name](QWidget *, const QString &, const QString &, const QString &, bool *ok) {
            *ok = true;
            return name;
        });
    window.findChild<QPushButton *>(QStringLiteral("btnNew"))->click();
}

// Names each widget painted and the pixels it painted, to find what a day
// repaints without a change.
class PaintTrace : public QObject
{
    static qint64 widgetPixels(QObject *object)
    {
        const auto *widget = qobject_cast<QWidget *>(object);
        return widget ? qint64(widget->width()) * widget->height() : 0;
    }

public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            qint64 pixels = 0;
            for (const QRect &rect : static_cast<QPaintEvent *>(event)->region())
                pixels += qint64(rect.width()) * rect.height();
            QObject *named = watched;
            while (named && named->objectName().isEmpty())
                named = named->parent();
            std::fprintf(stderr, "paint %s (%s in %s) %lld of %lld px\n", watched->metaObject()->className(),
                qPrintable(watched->objectName()), named ? qPrintable(named->objectName()) : "-",
                static_cast<long long>(pixels), static_cast<long long>(widgetPixels(watched)));
        }
        return false;
    }
};

// Opens the Buy dialog on the cheapest commodity, so that it opens whatever
// the prices.
void openBuyForCheapest(MainWindow &window)
{
    auto *table = window.findChild<QTableWidget *>(QStringLiteral("tableWidget"));
    int cheapest = 0;
    for (int row = 1; row < table->rowCount(); ++row) {
        if (table->item(row, 1)->text().mid(2).toInt() < table->item(cheapest, 1)->text().mid(2).toInt())
            cheapest = row;
    }
    QMetaObject::invokeMethod(&window, "on_tableWidget_cellClicked", Q_ARG(int, cheapest), Q_ARG(int, 0));
    window.findChild<QPushButton *>(QStringLiteral("btnBuy"))->click();
}

// Buys as much of the cheapest commodity as the player can.
void buyCheapest(MainWindow &window)
{
    openBuyForCheapest(window);
    if (QWidget *dialog = shownWindowOf("BuyDialog")) {
        auto *units = dialog->findChild<QSpinBox *>(QStringLiteral("spinBox"));
        units->setValue(units->maximum());
        dialog->findChild<QPushButton *>(QStringLiteral("btnBuy"))->click();
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Plaguetrade"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/plaguetrade.svg")));
    GameTranslations::install(); // as main() does: the player's language
    const QStringList args = app.arguments().mid(1);
    const QString mode = args.value(0);
    PlayerPrompts::setMessageHandler([](const QString &) {});

    SoundEffectSink sound; // as main() has it: outlives the window
    if (mode == QLatin1String("startup")) {
        MainWindow window(nullptr, nullptr, &sound);
        FirstPaintExit exit;
        window.installEventFilter(&exit);
        window.setOrientation(2);
        window.showExpanded();
        return app.exec();
    }
    if (mode == QLatin1String("memory")) {
        AdAPI::AdDownloader::instance()->setServerUrl(QUrl(args.value(2)));
        NoZombiesRandom random;
        MainWindow window(nullptr, &random, &sound);
        window.setOrientation(2);
        window.showExpanded();
        const QString screen = args.value(1);
        if (screen == QLatin1String("game") || screen == QLatin1String("buy")
            || screen == QLatin1String("days"))
            startGame(window, QStringLiteral("memory"));
        if (screen == QLatin1String("days")) {
            auto *nextDay = window.findChild<QPushButton *>(QStringLiteral("btnNextDay"));
            for (int day = 0; day < 5; ++day) {
                nextDay->click();
                PerfProbe::settle(300); // each day's sound has its moment
            }
        }
        if (screen == QLatin1String("buy"))
            openBuyForCheapest(window);
        if (screen == QLatin1String("highscores"))
            window.findChild<QPushButton *>(QStringLiteral("btnHighScores"))->click();
        PerfProbe::settle(1500);
        PerfProbe::print(double(PerfProbe::peakMemoryKiB()));
        return 0;
    }
    if (mode == QLatin1String("nextday")) {
        const int count = qMin(args.value(1).toInt(), 30);
        NoZombiesRandom random;
        MainWindow window(nullptr, &random, &sound);
        window.setOrientation(2);
        window.showExpanded();
        // A name of its own per run: perf-bench runs this in the same home
        // again and again, and a taken name would start no game (no saves).
        startGame(window, QStringLiteral("days-%1").arg(QCoreApplication::applicationPid()));
        PerfProbe::settle(300);
        auto *nextDay = window.findChild<QPushButton *>(QStringLiteral("btnNextDay"));
        PaintTrace trace;
        if (qEnvironmentVariableIsSet("PERF_TRACE_PAINTS"))
            app.installEventFilter(&trace);
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < count; ++i) {
            if (qEnvironmentVariableIsSet("PERF_TRACE_PAINTS"))
                std::fprintf(stderr, "day %d\n", i + 1);
            nextDay->click();
            // The redraw is part of the day: let it paint.
            QCoreApplication::processEvents();
        }
        PerfProbe::print(count ? timer.nsecsElapsed() / double(count) : 0);
        return 0;
    }
    if (mode == QLatin1String("highscores")) {
        MainWindow window(nullptr, nullptr, &sound);
        window.setOrientation(2);
        window.showExpanded();
        PerfProbe::settle(300);
        auto *button = window.findChild<QPushButton *>(QStringLiteral("btnHighScores"));
        const double ns = args.value(1).toInt() > 0
            ? PerfProbe::FirstPaintOf("HighScores").time([button] { button->click(); })
            : 0;
        if (ns < 0)
            return 1;
        PerfProbe::print(ns);
        return 0;
    }
    if (mode == QLatin1String("history")) {
        const int count = args.value(1).toInt();
        NoZombiesRandom random;
        MainWindow window(nullptr, &random, &sound);
        window.setOrientation(2);
        window.showExpanded();
        startGame(window, QStringLiteral("history-%1").arg(QCoreApplication::applicationPid()));
        // Held goods add the line of what the player paid.
        buyCheapest(window);
        auto *nextDay = window.findChild<QPushButton *>(QStringLiteral("btnNextDay"));
        for (int day = 1; day < 30; ++day)
            nextDay->click();
        PerfProbe::settle(300);
        auto *history = window.findChild<QPushButton *>(QStringLiteral("btnHistory"));
        double total = 0;
        for (int i = 0; i < count; ++i) {
            const double ns = PerfProbe::FirstPaintOf("HistoryDialog").time([history] { history->click(); });
            QWidget *view = shownWindowOf("HistoryDialog");
            if (ns < 0 || !view)
                return 1;
            total += ns;
            view->close();
            QCoreApplication::processEvents();
        }
        PerfProbe::print(count ? total / count : 0);
        return 0;
    }
    return 2;
}
