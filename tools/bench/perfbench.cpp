// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

// Speed and memory of the game and its ad library next to bare Qt programs,
// every figure in one run: each line prints min/median/max of the game's side
// and of its bare counterpart over repeated runs, and the ratio of the medians.
//   perf-bench [--runs N] [--instructions] [--idle-ms MS] [--only WORD]
// --instructions counts instructions under valgrind --tool=callgrind instead of
// wall-clock time, for noisy machines (per-operation figures then come from a
// run with N operations less one with none). Memory and wake-ups are counted
// natively in both modes. Set QT_QPA_PLATFORM or DISPLAY as needed (offscreen
// by default).
#include "demoadserver.h"
#include "savedata.h"
#include "savefile.h"
#include "saveindex.h"

#include <QBuffer>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Options
{
    int runs = 0;
    bool instructions = false;
    int idleMs = 12000;
    QString only;
};

struct Child
{
    QString program;
    QStringList arguments;
    QString home;
};

class Runner
{
public:
    Runner(const Options &options, const QProcessEnvironment &environment)
        : options(options)
        , environment(environment)
        , directory(QCoreApplication::applicationDirPath())
    {
    }

    // One process: its wall time in ms (figure = false), or the number it
    // printed (figure = true); under callgrind, its instruction count.
    double run(const Child &child, bool figure, bool counted) const
    {
        QProcess process;
        QProcessEnvironment env = environment;
        env.insert(QStringLiteral("HOME"), child.home);
        // The game's one preference (sound muted or not) lives in the child's home too.
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), child.home + QStringLiteral("/.config"));
        process.setProcessEnvironment(env);
        QString program = directory + QLatin1Char('/') + child.program;
        QStringList arguments = child.arguments;
        if (counted) {
            arguments.prepend(program);
            arguments.prepend(QStringLiteral("--callgrind-out-file=/dev/null"));
            arguments.prepend(QStringLiteral("--tool=callgrind"));
            program = QStringLiteral("valgrind");
        }
        QElapsedTimer timer;
        timer.start();
        process.start(program, arguments);
        if (!process.waitForFinished(600000) || process.exitStatus() != QProcess::NormalExit
            || process.exitCode() != 0) {
            std::fprintf(stderr, "perf-bench: %s %s failed\n", qPrintable(child.program),
                qPrintable(child.arguments.join(QLatin1Char(' '))));
            return -1;
        }
        const double elapsed = timer.nsecsElapsed() / 1e6;
        if (counted) {
            static const QRegularExpression collected(QStringLiteral("Collected : (\\d+)"));
            const auto match = collected.match(QString::fromLocal8Bit(process.readAllStandardError()));
            return match.hasMatch() ? match.captured(1).toDouble() : -1;
        }
        return figure ? process.readAllStandardOutput().trimmed().toDouble() : elapsed;
    }

    const Options &options;
    QProcessEnvironment environment;
    QString directory;
};

struct Figures
{
    std::vector<double> values;
    double min() const { return *std::min_element(values.begin(), values.end()); }
    double max() const { return *std::max_element(values.begin(), values.end()); }
    double median() const
    {
        std::vector<double> sorted = values;
        std::sort(sorted.begin(), sorted.end());
        const size_t n = sorted.size();
        return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
    }
};

QString describe(const Figures &figures, const char *unit)
{
    const auto format = [](double value) {
        return value >= 1e6 ? QString::number(value / 1e6, 'f', 2) + QLatin1Char('M')
                            : QString::number(value, 'f', value < 100 ? 2 : 0);
    };
    return QStringLiteral("%1 / %2 / %3 %4")
        .arg(format(figures.min()), format(figures.median()), format(figures.max()), QLatin1String(unit));
}

void report(const char *title, const char *gameName, const Figures &game, const char *bareName,
    const Figures &bare, const char *unit, const char *aim)
{
    std::printf("%s\n", title);
    std::printf("  %-34s %s\n", gameName, qPrintable(describe(game, unit)));
    std::printf("  %-34s %s\n", bareName, qPrintable(describe(bare, unit)));
    const double bareMedian = bare.median();
    if (bareMedian > 0)
        std::printf("  %-34s %.2fx (aim: %s)\n", "ratio of medians", game.median() / bareMedian, aim);
    else
        std::printf("  %-34s game %.0f vs bare %.0f (aim: %s)\n", "medians", game.median(), bareMedian, aim);
    std::fflush(stdout);
}

// Whole-process figures: wall time of the process or its instructions.
Figures wholeRuns(const Runner &runner, const Child &child, int runs)
{
    Figures figures;
    for (int i = 0; i < runs; ++i)
        figures.values.push_back(runner.run(child, false, runner.options.instructions));
    return figures;
}

// Per-operation figures: the child times count operations itself; counted,
// the instructions of a run with count operations less those of one with none.
Figures perOperation(const Runner &runner, Child child, int countArgument, int count, int runs)
{
    Figures figures;
    for (int i = 0; i < runs; ++i) {
        child.arguments[countArgument] = QString::number(count);
        const double with = runner.run(child, true, runner.options.instructions);
        if (!runner.options.instructions) {
            figures.values.push_back(with / 1e3); // ns -> us
            continue;
        }
        child.arguments[countArgument] = QStringLiteral("0");
        const double without = runner.run(child, true, true);
        figures.values.push_back((with - without) / count);
    }
    return figures;
}

Figures printedRuns(const Runner &runner, const Child &child, int runs)
{
    Figures figures;
    for (int i = 0; i < runs; ++i)
        figures.values.push_back(runner.run(child, true, false));
    return figures;
}

// count save files and an index listing them, written directly: the bytes of
// one encoded game copied under every name.
bool makeSavedGames(const QString &home, int count)
{
    SaveData game;
    game.money = 10000;
    game.playerName = QStringLiteral("Me");
    game.capacity = 100;
    game.health = 100;
    static const char *const names[] = { "NASDAQ", "NYSE", "EuroNext", "Tokyo SE", "London SE" };
    for (int e = 0; e < SaveData::ExchangeCount; ++e)
        game.exchanges[e].name = QLatin1String(names[e]);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!SaveFile::write(buffer, game))
        return false;
    QDir(home).mkpath(QStringLiteral("saves"));
    QStringList list;
    for (int i = 0; i < count; ++i) {
        const QString name = QStringLiteral("game %1").arg(i, 5, 10, QLatin1Char('0'));
        QFile file(home + QStringLiteral("/saves/") + name + QStringLiteral(".bin"));
        if (!file.open(QIODevice::WriteOnly) || file.write(buffer.data()) != buffer.size())
            return false;
        list << name;
    }
    return SaveIndex::write(home + QStringLiteral("/saves.bin"), list);
}

// The game's settings in `home` with the sound switched off, as the player's
// mute button leaves them.
bool muteSound(const QString &home)
{
    QDir(home).mkpath(QStringLiteral(".config/plaguetrade"));
    QFile file(home + QStringLiteral("/.config/plaguetrade/plaguetrade.conf"));
    return file.open(QIODevice::WriteOnly) && file.write("[sound]\nmuted=true\n") > 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption runsOption(
        QStringLiteral("runs"), QStringLiteral("Runs per figure (11, or 3 counted)."), QStringLiteral("N"));
    const QCommandLineOption instructionsOption(
        QStringLiteral("instructions"), QStringLiteral("Count instructions under callgrind."));
    const QCommandLineOption idleOption(QStringLiteral("idle-ms"),
        QStringLiteral("How long a shown banner is watched for wake-ups (12000)."), QStringLiteral("MS"));
    const QCommandLineOption onlyOption(QStringLiteral("only"),
        QStringLiteral(
            "Only figures whose title contains WORD (startup, memory, day, ad, banner, saved, sound)."),
        QStringLiteral("WORD"));
    const QCommandLineOption makeOption(QStringLiteral("make-saved-games"),
        QStringLiteral("Only write 10000 saved games into the home directory DIR, for profiling."),
        QStringLiteral("DIR"));
    parser.addOptions({ runsOption, instructionsOption, idleOption, onlyOption, makeOption });
    parser.process(app);
    if (parser.isSet(makeOption))
        return makeSavedGames(parser.value(makeOption), 10000) ? 0 : 1;
    Options options;
    options.instructions = parser.isSet(instructionsOption);
    options.runs = parser.isSet(runsOption) ? std::max(1, parser.value(runsOption).toInt())
                                            : (options.instructions ? 3 : 11);
    if (parser.isSet(idleOption))
        options.idleMs = std::max(1000, parser.value(idleOption).toInt());
    options.only = parser.value(onlyOption);
    const auto wanted = [&options](const char *word) {
        return options.only.isEmpty() || QLatin1String(word).contains(options.only, Qt::CaseInsensitive);
    };

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("*.debug=false"));
    if (!environment.contains(QStringLiteral("DISPLAY"))
        && !environment.contains(QStringLiteral("QT_QPA_PLATFORM")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const Runner runner(options, environment);

    // The ad server runs in a thread of this process, so none of its work
    // counts against the children.
    QThread serverThread;
    serverThread.start();
    auto *server = new DemoAdServer;
    server->moveToThread(&serverThread);
    bool listening = false;
    QMetaObject::invokeMethod(
        server, [&] { listening = server->listen(); }, Qt::BlockingQueuedConnection);
    if (!listening) {
        std::fprintf(stderr, "perf-bench: cannot start the demo ad server\n");
        return 1;
    }
    const QString url = server->baseUrl().toString();

    QTemporaryDir emptyHome;
    QTemporaryDir fullHome;
    const int runs = options.runs;
    std::printf("perf-bench: %d runs per figure, %s, %s; min / median / max\n\n", runs,
        options.instructions ? "instructions under callgrind" : "wall-clock time",
        qPrintable(environment.value(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"))));

    const Child bareStartup { QStringLiteral("perf-bare"), { QStringLiteral("startup") }, emptyHome.path() };
    const Child gameStartup { QStringLiteral("perf-game"), { QStringLiteral("startup") }, emptyHome.path() };
    const char *timeUnit = options.instructions ? "instr" : "ms";
    const char *opUnit = options.instructions ? "instr" : "us";
    if (wanted("startup")) {
        runner.run(bareStartup, false, false); // warm the file cache for both
        runner.run(gameStartup, false, false);
        report("start-up to first paint", "Plaguetrade", wholeRuns(runner, gameStartup, runs),
            "bare QMainWindow, two tables", wholeRuns(runner, bareStartup, runs), timeUnit, "<= 1.15x");
    }

    if (wanted("memory")) {
        const Figures bare = printedRuns(
            runner, { QStringLiteral("perf-bare"), { QStringLiteral("memory") }, emptyHome.path() }, runs);
        for (const char *screen : { "start", "game", "buy", "highscores" }) {
            QTemporaryDir home;
            const Child game { QStringLiteral("perf-game"),
                { QStringLiteral("memory"), QLatin1String(screen), url }, home.path() };
            const QByteArray title = QByteArray("peak memory, ") + screen
                + (qstrcmp(screen, "start") == 0 || qstrcmp(screen, "game") == 0 ? " screen"
                                                                                 : " dialog open");
            report(title.constData(), "Plaguetrade", printedRuns(runner, game, runs),
                "bare QMainWindow, two tables", bare, "KiB", "<= 1.3x");
        }
    }

    if (wanted("day")) {
        const int days = 25;
        QTemporaryDir home;
        const Child game { QStringLiteral("perf-game"), { QStringLiteral("nextday"), QString() },
            home.path() };
        const Child bare { QStringLiteral("perf-bare"), { QStringLiteral("savefile"), QString() },
            home.path() };
        report("one Next Day (rules, redraw, save)", "Next Day", perOperation(runner, game, 1, days, runs),
            "QSaveFile write of 1600 bytes", perOperation(runner, bare, 1, days, runs), opUnit, "<= 1.3x");
    }

    if (wanted("ad request")) {
        const int requests = options.instructions ? 50 : 300;
        const Child library { QStringLiteral("perf-ad"), { QStringLiteral("library"), url, QString() },
            emptyHome.path() };
        const Child raw { QStringLiteral("perf-ad"), { QStringLiteral("raw"), url, QString() },
            emptyHome.path() };
        report("one text-ad request", "AdDownloader::requestAd",
            perOperation(runner, library, 2, requests, runs), "raw QNetworkAccessManager GET",
            perOperation(runner, raw, 2, requests, runs), opUnit, "<= 1.15x");
    }

    if (wanted("banner")) {
        // Both sides at once: the watch is long.
        Figures game, bare;
        const int watches = std::min(runs, 3);
        for (int i = 0; i < watches; ++i) {
            QProcess gameProcess, bareProcess;
            QProcessEnvironment env = environment;
            env.insert(QStringLiteral("HOME"), emptyHome.path());
            gameProcess.setProcessEnvironment(env);
            bareProcess.setProcessEnvironment(env);
            gameProcess.start(runner.directory + QStringLiteral("/perf-ad"),
                { QStringLiteral("banner"), url, QString::number(options.idleMs) });
            bareProcess.start(runner.directory + QStringLiteral("/perf-bare"),
                { QStringLiteral("banner"), QString::number(options.idleMs) });
            gameProcess.waitForFinished(options.idleMs + 60000);
            bareProcess.waitForFinished(options.idleMs + 60000);
            game.values.push_back(
                gameProcess.exitCode() == 0 ? gameProcess.readAllStandardOutput().trimmed().toDouble() : -1);
            bare.values.push_back(
                bareProcess.exitCode() == 0 ? bareProcess.readAllStandardOutput().trimmed().toDouble() : -1);
        }
        const QByteArray title = "GUI-thread wake-ups in "
            + QByteArray::number(options.idleMs / 1000.0, 'f', 0) + " s with a text ad shown (no reload due)";
        report(title.constData(), "AdWidget with a text ad", game, "QLabel with a text", bare, "wake-ups",
            "none beyond the bare window");
    }

    if (wanted("sound")) {
        // The same game with the sound on and muted. Without an audio device
        // "on" costs what looking for one costs; with one, the effects too.
        QTemporaryDir loud, quiet;
        if (!muteSound(quiet.path())) {
            std::fprintf(stderr, "perf-bench: cannot write the settings\n");
            return 1;
        }
        const Child loudStart { QStringLiteral("perf-game"), { QStringLiteral("startup") }, loud.path() };
        const Child quietStart { QStringLiteral("perf-game"), { QStringLiteral("startup") }, quiet.path() };
        runner.run(loudStart, false, false);
        report("start-up to first paint, sound on and muted", "sound on", wholeRuns(runner, loudStart, runs),
            "muted", wholeRuns(runner, quietStart, runs), timeUnit, "within noise");
        const Child loudDays { QStringLiteral("perf-game"),
            { QStringLiteral("memory"), QStringLiteral("days"), url }, loud.path() };
        const Child quietDays { QStringLiteral("perf-game"),
            { QStringLiteral("memory"), QStringLiteral("days"), url }, quiet.path() };
        report("peak memory after five days with their sounds", "sound on",
            printedRuns(runner, loudDays, runs), "muted", printedRuns(runner, quietDays, runs), "KiB",
            "within noise");
        const int days = 25;
        const Child loudDay { QStringLiteral("perf-game"), { QStringLiteral("nextday"), QString() },
            loud.path() };
        const Child quietDay { QStringLiteral("perf-game"), { QStringLiteral("nextday"), QString() },
            quiet.path() };
        report("one Next Day with its sound", "sound on", perOperation(runner, loudDay, 1, days, runs),
            "muted", perOperation(runner, quietDay, 1, days, runs), opUnit, "within noise");
    }

    if (wanted("saved games")) {
        if (!makeSavedGames(fullHome.path(), 10000)) {
            std::fprintf(stderr, "perf-bench: cannot write the saved games\n");
            return 1;
        }
        const Child withGames { QStringLiteral("perf-game"), { QStringLiteral("startup") }, fullHome.path() };
        runner.run(withGames, false, false);
        report("start-up with 10000 saved games", "10000 saved games", wholeRuns(runner, withGames, runs),
            "none", wholeRuns(runner, gameStartup, runs), timeUnit, "<= 1.3x");
    }

    QMetaObject::invokeMethod(
        server, [server] { delete server; }, Qt::BlockingQueuedConnection);
    serverThread.quit();
    serverThread.wait();
    return 0;
}
