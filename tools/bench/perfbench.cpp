// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

// Speed and memory of the game and its ad library next to bare Qt programs,
// every figure in one run: each line prints min/median/max of the game's side
// and of its bare counterpart over repeated runs, and the ratio of the medians.
//   perf-bench [--runs N] [--instructions] [--idle-ms MS] [--only WORD] [--no-xvfb]
// --instructions counts instructions under valgrind --tool=callgrind instead of
// wall-clock time, for noisy machines (per-operation figures then come from a
// run with N operations less one with none). Memory and wake-ups are counted
// natively in both modes. Set QT_QPA_PLATFORM or DISPLAY as needed (offscreen
// by default); start-up is measured under an Xvfb of its own as well, when
// Xvfb is installed, so that what only a real display costs is counted too.
#include "demoadserver.h"
#include "hostilecases.h"
#include "hostileserver.h"
#include "savedata.h"
#include "saveindex.h"
#include "savewriter.h"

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

// Settings parsed from the command line in main and read by Runner and every figure below; main
// always replaces runs with a value of at least 1 before any child starts.
struct Options
{
    // Left at 0 here; main sets it to the --runs value floored at 1, or to 11 (3 under callgrind)
    // when --runs is absent.
    int runs = 0;
    bool instructions = false;
    // Milliseconds a shown banner is watched; a --idle-ms value below 1000 is raised to 1000.
    int idleMs = 12000;
    // Empty means every figure; otherwise a figure runs only when its key contains this word,
    // ignoring case.
    QString only;
    bool xvfb = true;
};

// One child process to start: a binary name looked up beside perf-bench, its arguments, and the
// directory it gets as HOME.
struct Child
{
    QString program;
    QStringList arguments;
    // Also the base of XDG_CONFIG_HOME, so settings and saved games written here are what the
    // child reads.
    QString home;
};

// Starts the benchmark children from perf-bench's own directory with one shared environment,
// either plainly or under callgrind, and turns each into a single number.
class Runner
{
public:
    // Options are held by reference, so the Options passed in must outlive the runner; main keeps
    // both until it returns.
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
        // For callers that need only the number, not what the child printed.
        QByteArray output;
        return run(child, figure, counted, &output);
    }

    // When display is given it replaces the shared environment entirely, as the Xvfb start-up
    // figures need.
    double run(const Child &child, bool figure, bool counted, QByteArray *output,
        const QProcessEnvironment *display = nullptr) const
    {
        QProcess process;
        QProcessEnvironment env = display ? *display : environment;
        env.insert(QStringLiteral("HOME"), child.home);
        // The game's one preference (sound muted or not) lives in the child's home too.
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), child.home + QStringLiteral("/.config"));
        process.setProcessEnvironment(env);
        QString program = directory + QLatin1Char('/') + child.program;
        QStringList arguments = child.arguments;
        // Counted: the command becomes valgrind --tool=callgrind --callgrind-out-file=/dev/null
        // followed by the program and its arguments, so the profile is thrown away and only
        // callgrind's summary on stderr is used.
        if (counted) {
            arguments.prepend(program);
            arguments.prepend(QStringLiteral("--callgrind-out-file=/dev/null"));
            arguments.prepend(QStringLiteral("--tool=callgrind"));
            program = QStringLiteral("valgrind");
        }
        QElapsedTimer timer;
        timer.start();
        process.start(program, arguments);
        // valgrind runs the program in its own process: this one.
        const qint64 pid = process.waitForStarted(60000) ? process.processId() : 0;
        // A start that never finishes within ten minutes, a crash or a non-zero exit code all
        // yield -1, and that -1 is stored as a figure like any other.
        if (!process.waitForFinished(600000) || process.exitStatus() != QProcess::NormalExit
            || process.exitCode() != 0) {
            std::fprintf(stderr, "perf-bench: %s %s failed\n", qPrintable(child.program),
                qPrintable(child.arguments.join(QLatin1Char(' '))));
            return -1;
        }
        // Wall time covers the whole process from start to exit, in milliseconds.
        const double elapsed = timer.nsecsElapsed() / 1e6;
        *output = process.readAllStandardOutput();
        if (counted)
            return instructionsOf(pid, QString::fromLocal8Bit(process.readAllStandardError()));
        // The figure is the first word of the first output line: "4523.7 12\n" gives 4523.7; a
        // word that is not a number gives 0.
        return figure ? output->trimmed().split('\n').value(0).split(' ').value(0).toDouble() : elapsed;
    }

    // The count callgrind printed for the measured process. A child it
    // forked (a dbus-launch under a real display) prints a line of its own,
    // sometimes first: each line names its process.
    static double instructionsOf(qint64 pid, const QString &log)
    {
        // Matches summary lines such as "==4242== Collected : 1234567", capturing the pid 4242 and
        // the count 1234567.
        static const QRegularExpression collected(QStringLiteral("==(\\d+)== Collected : (\\d+)"));
        for (auto it = collected.globalMatch(log); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            if (match.captured(1).toLongLong() == pid)
                return match.captured(2).toDouble();
        }
        // No line names the pid, for instance when the start failed and pid is 0.
        return -1;
    }

    const Options &options;
    QProcessEnvironment environment;
    QString directory;
};

// Samples of one figure over repeated runs; min, max and median dereference the data, so values
// must hold at least one entry, which every caller ensures with runs >= 1.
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
        // With four values {3, 1, 2, 4} the median is (2 + 3) / 2 = 2.5; with an odd count it is
        // the middle value after sorting.
        return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
    }
};

// Formats a figure as "min / median / max unit".
QString describe(const Figures &figures, const char *unit)
{
    // 2345678 prints as "2.35M"; 12.345 as "12.35"; 1234.4 as "1234". Large counts stay short, and
    // small ones keep their decimals.
    const auto format = [](double value) {
        return value >= 1e6 ? QString::number(value / 1e6, 'f', 2) + QLatin1Char('M')
                            : QString::number(value, 'f', value < 100 ? 2 : 0);
    };
    return QStringLiteral("%1 / %2 / %3 %4")
        .arg(format(figures.min()), format(figures.median()), format(figures.max()), QLatin1String(unit));
}

// Prints one block per figure: the title, one line for each side and the comparison with its aim,
// the names padded to 38 columns so that the blocks line up.
void report(const char *title, const char *gameName, const Figures &game, const char *bareName,
    const Figures &bare, const char *unit, const char *aim)
{
    std::printf("%s\n", title);
    std::printf("  %-38s %s\n", gameName, qPrintable(describe(game, unit)));
    std::printf("  %-38s %s\n", bareName, qPrintable(describe(bare, unit)));
    const double bareMedian = bare.median();
    // A bare median of zero or below (zero wake-ups, or failed runs stored as -1) gives no
    // meaningful ratio, so both medians are printed instead.
    if (bareMedian > 0)
        std::printf("  %-38s %.2fx (aim: %s)\n", "ratio of medians", game.median() / bareMedian, aim);
    else
        std::printf("  %-38s game %.0f vs bare %.0f (aim: %s)\n", "medians", game.median(), bareMedian, aim);
    // Each block appears as soon as it is measured, even when stdout is a pipe and later figures
    // take minutes.
    std::fflush(stdout);
}

// Whole-process figures: wall time of the process or its instructions.
Figures wholeRuns(const Runner &runner, const Child &child, int runs)
{
    // Each run yields the child's wall time, or its instruction count under --instructions.
    Figures figures;
    for (int i = 0; i < runs; ++i)
        figures.values.push_back(runner.run(child, false, runner.options.instructions));
    return figures;
}

// Per-operation figures: the child times count operations itself (in ns,
// printed divided by nsPerUnit); counted, the instructions of a run with count
// operations less those of one with none.
Figures perOperation(
    const Runner &runner, Child child, int countArgument, int count, int runs, double nsPerUnit = 1e3)
{
    // The child is taken by value, so overwriting its count argument leaves the caller's Child
    // untouched.
    Figures figures;
    for (int i = 0; i < runs; ++i) {
        child.arguments[countArgument] = QString::number(count);
        const double with = runner.run(child, true, runner.options.instructions);
        // In wall-clock mode the child prints ns per operation itself; 45000 ns with the default
        // nsPerUnit of 1e3 gives 45 us, and 1e6 gives milliseconds.
        if (!runner.options.instructions) {
            figures.values.push_back(with / nsPerUnit);
            continue;
        }
        // Counted: a second run with no operations removes start-up and shutdown. For example,
        // 9,000,000 instructions with 25 operations less 4,000,000 without gives 200,000 per
        // operation.
        child.arguments[countArgument] = QStringLiteral("0");
        const double without = runner.run(child, true, true);
        figures.values.push_back((with - without) / count);
    }
    return figures;
}

// Never counted, because what these children print (memory, wake-ups) is measured natively in both
// modes.
Figures printedRuns(const Runner &runner, const Child &child, int runs)
{
    Figures figures;
    for (int i = 0; i < runs; ++i)
        figures.values.push_back(runner.run(child, true, false));
    return figures;
}

// count games of different money and days, each written by the saves
// layer's own writer, and the index listing them.
bool makeSavedGames(const QString &home, int count)
{
    // A single SaveData is reused for every file, and only the player name, money and day change
    // from one game to the next.
    SaveData game;
    game.capacity = 100;
    game.health = 100;
    static const char *const names[] = { "NASDAQ", "NYSE", "EuroNext", "Tokyo SE", "London SE" };
    // names[e] needs ExchangeCount to be at most five.
    for (int e = 0; e < SaveData::ExchangeCount; ++e) {
        game.exchanges[e].name = QLatin1String(names[e]);
        for (int i = 0; i < SaveData::CommodityCount; ++i)
            game.exchanges[e].commodities[i] = { QStringLiteral("Commodity"), 100 + i, i };
    }
    if (!QDir(home).mkpath(QStringLiteral("saves")))
        return false;
    QStringList list;
    for (int i = 0; i < count; ++i) {
        // Padded to five digits: i = 42 gives "Saved game number 00042", so names sort in creation
        // order up to 99999 games.
        const QString name = QStringLiteral("Saved game number %1").arg(i, 5, 10, QLatin1Char('0'));
        game.playerName = name;
        // Spreads money over 0..99999 (i = 13 gives 102947 % 100000 = 2947) and days over 1..30.
        game.money = (i * 7919) % 100000;
        game.day = 1 + i % 30;
        SaveWriter writer;
        if (!writer.write(home + QStringLiteral("/saves/") + name + QStringLiteral(".bin"), game))
            return false;
        list << name;
    }
    // The index lists the names in creation order; false if any save or the index cannot be
    // written.
    return SaveIndex::write(home + QStringLiteral("/saves.bin"), list);
}

// The game's settings in `home` with the sound switched off, as the player's
// mute button leaves them.
bool muteSound(const QString &home)
{
    // The mkpath result is not checked; a failure shows up as the open below failing.
    QDir(home).mkpath(QStringLiteral(".config/plaguetrade"));
    QFile file(home + QStringLiteral("/.config/plaguetrade/plaguetrade.conf"));
    // True only when the file opened and the muted setting was written.
    return file.open(QIODevice::WriteOnly) && file.write("[sound]\nmuted=true\n") > 0;
}

// An Xvfb of our own on the first free display, for the figures a real
// display changes. Not running when Xvfb is not installed.
class Xvfb
{
public:
    // Stays not running (empty display) when Xvfb cannot start or never reports a display number
    // within 20 seconds.
    Xvfb()
    {
        // -displayfd picks a free display and writes its number on stdout.
        server.start(QStringLiteral("Xvfb"),
            { QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                QStringLiteral("0"), QStringLiteral("800x480x24"), QStringLiteral("-nolisten"),
                QStringLiteral("tcp") });
        if (!server.waitForStarted(10000))
            return;
        QByteArray line;
        QElapsedTimer timer;
        timer.start();
        // Reads until a full line, 20 seconds, or the server exits, whichever comes first.
        while (!line.contains('\n') && timer.elapsed() < 20000 && server.state() == QProcess::Running) {
            server.waitForReadyRead(1000);
            line += server.readAllStandardOutput();
        }
        bool ok = false;
        // "99\n" becomes display ":99"; anything that is not a number leaves display empty.
        const int number = line.trimmed().toInt(&ok);
        if (ok)
            display = QLatin1Char(':') + QString::number(number);
    }
    // Stops the server only if it is still running; it may have exited on its own.
    ~Xvfb()
    {
        if (server.state() != QProcess::NotRunning) {
            server.terminate();
            server.waitForFinished(10000);
        }
    }
    bool isRunning() const { return !display.isEmpty(); }
    // Removes QT_QPA_PLATFORM and WAYLAND_DISPLAY so that Qt in the child picks the X display
    // named by DISPLAY rather than offscreen or Wayland.
    QProcessEnvironment environment(QProcessEnvironment base) const
    {
        base.remove(QStringLiteral("QT_QPA_PLATFORM"));
        base.remove(QStringLiteral("WAYLAND_DISPLAY"));
        base.insert(QStringLiteral("DISPLAY"), display);
        return base;
    }
    QString name() const { return display; }

private:
    QProcess server;
    QString display;
};

// Splits on single spaces: "12 3.5 7\n" gives {12, 3.5, 7}; a word that is not a number gives 0.
QList<double> numbers(const QByteArray &line)
{
    QList<double> values;
    for (const QByteArray &word : line.trimmed().split(' '))
        values << word.toDouble();
    return values;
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
            "Only figures whose key contains WORD: startup, xvfb, memory, day, ad request, ad parse, "
            "banner, sound, saved games, high scores (time and memory), history, hostile."),
        QStringLiteral("WORD"));
    const QCommandLineOption noXvfbOption(
        QStringLiteral("no-xvfb"), QStringLiteral("Do not measure start-up under an Xvfb of its own."));
    const QCommandLineOption makeOption(QStringLiteral("make-saved-games"),
        QStringLiteral("Only write 10000 saved games into the home directory DIR, for profiling."),
        QStringLiteral("DIR"));
    parser.addOptions({ runsOption, instructionsOption, idleOption, onlyOption, noXvfbOption, makeOption });
    parser.process(app);
    // Only writes the 10000 games and exits, before any server or child is started.
    if (parser.isSet(makeOption))
        return makeSavedGames(parser.value(makeOption), 10000) ? 0 : 1;
    Options options;
    options.instructions = parser.isSet(instructionsOption);
    // --runs 0 or a non-number becomes 1; otherwise 11 runs, or 3 under callgrind, which is much
    // slower.
    options.runs = parser.isSet(runsOption) ? std::max(1, parser.value(runsOption).toInt())
                                            : (options.instructions ? 3 : 11);
    if (parser.isSet(idleOption))
        options.idleMs = std::max(1000, parser.value(idleOption).toInt());
    options.only = parser.value(onlyOption);
    options.xvfb = !parser.isSet(noXvfbOption);
    // Substring matching, so --only startup selects both "startup" and "startup xvfb", and --only
    // "high scores" selects both the time and the memory keys.
    const auto wanted = [&options](const char *key) {
        return options.only.isEmpty() || QLatin1String(key).contains(options.only, Qt::CaseInsensitive);
    };

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Keeps Qt debug messages out of every child, and so out of the timings and out of the stderr
    // that callgrind's summary is read from.
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("*.debug=false"));
    // Offscreen is used only when neither DISPLAY nor QT_QPA_PLATFORM is set by the caller.
    if (!environment.contains(QStringLiteral("DISPLAY"))
        && !environment.contains(QStringLiteral("QT_QPA_PLATFORM")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Takes a reference to options, which lives until main returns.
    const Runner runner(options, environment);

    // The servers run in a thread of this process, so none of their work
    // counts against the children.
    QThread serverThread;
    serverThread.start();
    auto *server = new DemoAdServer;
    auto *hostileServer = new HostileServer;
    const QList<HostileCase> cases = hostileCases();
    // Case i is served at /i/ad and its image at /i/image, the paths that the hostile section
    // requests below.
    for (int i = 0; i < cases.size(); ++i) {
        hostileServer->setAnswer(QStringLiteral("/%1/ad").arg(i), cases.at(i).answer);
        hostileServer->setAnswer(QStringLiteral("/%1/image").arg(i), cases.at(i).image);
    }
    // The servers are moved before listening, so their sockets are created in the server thread.
    // The blocking invocation waits until listen has run there, which is why listening can be read
    // right after.
    server->moveToThread(&serverThread);
    hostileServer->moveToThread(&serverThread);
    bool listening = false;
    QMetaObject::invokeMethod(
        server, [&] { listening = server->listen() && hostileServer->listen(); },
        Qt::BlockingQueuedConnection);
    if (!listening) {
        std::fprintf(stderr, "perf-bench: cannot start the loopback servers\n");
        return 1;
    }
    // Read only after listen has succeeded, so the URLs carry the bound addresses.
    const QString url = server->baseUrl().toString();
    const QUrl hostileBase = hostileServer->baseUrl();

    // A home with no settings and no saved games, shared by every child that needs nothing in it.
    QTemporaryDir emptyHome;
    const int runs = options.runs;
    // The platform shows as xcb when QT_QPA_PLATFORM is unset, which happens only when DISPLAY was
    // given.
    std::printf("perf-bench: %d runs per figure, %s, %s; min / median / max\n\n", runs,
        options.instructions ? "instructions under callgrind" : "wall-clock time",
        qPrintable(environment.value(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"))));

    const Child bareStartup { QStringLiteral("perf-bare"), { QStringLiteral("startup") }, emptyHome.path() };
    const Child gameStartup { QStringLiteral("perf-game"), { QStringLiteral("startup") }, emptyHome.path() };
    const char *timeUnit = options.instructions ? "instr" : "ms";
    const char *opUnit = options.instructions ? "instr" : "us";
    const char *bareStart = "bare QMainWindow, start screen";
    if (wanted("startup")) {
        // These two warm-up runs are discarded; they keep the first measured run of either side
        // from paying for a cold file cache.
        runner.run(bareStartup, false, false); // warm the file cache for both
        runner.run(gameStartup, false, false);
        report("start-up to first paint", "Plaguetrade", wholeRuns(runner, gameStartup, runs), bareStart,
            wholeRuns(runner, bareStartup, runs), timeUnit, "<= 1.15x");
    }

    if (wanted("startup xvfb") && options.xvfb) {
        // Lives only for this block, so its destructor stops the server before the next figures
        // run.
        const Xvfb xvfb;
        if (!xvfb.isRunning()) {
            std::printf("start-up to first paint under Xvfb: skipped, Xvfb cannot be started\n");
        } else {
            const QProcessEnvironment display = xvfb.environment(environment);
            // Like wholeRuns, but with the Xvfb environment passed in place of the shared one.
            const auto onDisplay = [&](const Child &child) {
                Figures figures;
                QByteArray output;
                for (int i = 0; i < runs; ++i)
                    figures.values.push_back(
                        runner.run(child, false, options.instructions, &output, &display));
                return figures;
            };
            QByteArray output; // warm the display and the file cache for both
            runner.run(bareStartup, false, false, &output, &display);
            runner.run(gameStartup, false, false, &output, &display);
            const QByteArray title
                = "start-up to first paint under Xvfb (" + xvfb.name().toLatin1() + ", 800x480)";
            report(title.constData(), "Plaguetrade", onDisplay(gameStartup), bareStart,
                onDisplay(bareStartup), timeUnit, "<= 1.15x");
        }
    }

    if (wanted("memory")) {
        const Figures bare = printedRuns(
            runner, { QStringLiteral("perf-bare"), { QStringLiteral("memory") }, emptyHome.path() }, runs);
        // The bare window is measured once and compared against each of the game's three screens.
        for (const char *screen : { "start", "game", "buy" }) {
            // A fresh home for each screen, so one screen's saves or settings cannot affect the
            // next.
            QTemporaryDir home;
            const Child game { QStringLiteral("perf-game"),
                { QStringLiteral("memory"), QLatin1String(screen), url }, home.path() };
            const QByteArray title = QByteArray("peak memory, ") + screen
                + (qstrcmp(screen, "buy") == 0 ? " dialog open" : " screen");
            report(title.constData(), "Plaguetrade", printedRuns(runner, game, runs), bareStart, bare, "KiB",
                "<= 1.3x");
        }
    }

    if (wanted("day")) {
        // perOperation fills argument 1 with 25, then with 0 when counted.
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
        // Fewer operations under callgrind, which slows every child severalfold.
        const int requests = options.instructions ? 50 : 300;
        const Child library { QStringLiteral("perf-ad"), { QStringLiteral("library"), url, QString() },
            emptyHome.path() };
        const Child raw { QStringLiteral("perf-ad"), { QStringLiteral("raw"), url, QString() },
            emptyHome.path() };
        report("one text-ad request", "AdDownloader::requestAd",
            perOperation(runner, library, 2, requests, runs), "raw QNetworkAccessManager GET",
            perOperation(runner, raw, 2, requests, runs), opUnit, "<= 1.15x");
    }

    if (wanted("ad parse")) {
        const int answers = options.instructions ? 200 : 20000;
        const Child library { QStringLiteral("perf-ad"),
            { QStringLiteral("parse"), QStringLiteral("-"), QString() }, emptyHome.path() };
        const Child bare { QStringLiteral("perf-ad"),
            { QStringLiteral("xml"), QStringLiteral("-"), QString() }, emptyHome.path() };
        report("one text-ad answer parsed", "AdResponseParser::parseAnswer",
            perOperation(runner, library, 2, answers, runs), "QXmlStreamReader, every token",
            perOperation(runner, bare, 2, answers, runs), opUnit, "<= 2x");
    }

    // Started directly instead of through Runner, so this section is never run under callgrind,
    // and both children run at the same time.
    if (wanted("banner")) {
        // Both sides at once: the watch is long. Each side prints its
        // wake-ups, CPU ms and paints.
        Figures gameWakeUps, bareWakeUps, gameCpu, bareCpu, gamePaints, barePaints;
        // At most three watches, since each lasts idleMs plus start-up.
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
            // Each child is given idleMs plus a minute; a child with a non-zero exit code
            // contributes -1 to each of its three figures.
            gameProcess.waitForFinished(options.idleMs + 60000);
            bareProcess.waitForFinished(options.idleMs + 60000);
            const QList<double> game = gameProcess.exitCode() == 0
                ? numbers(gameProcess.readAllStandardOutput())
                : QList<double> { -1, -1, -1 };
            const QList<double> bare = bareProcess.exitCode() == 0
                ? numbers(bareProcess.readAllStandardOutput())
                : QList<double> { -1, -1, -1 };
            // value(n, -1) also turns output with fewer than three numbers into -1 for the missing
            // figures.
            gameWakeUps.values.push_back(game.value(0, -1));
            bareWakeUps.values.push_back(bare.value(0, -1));
            gameCpu.values.push_back(game.value(1, -1));
            bareCpu.values.push_back(bare.value(1, -1));
            gamePaints.values.push_back(game.value(2, -1));
            barePaints.values.push_back(bare.value(2, -1));
        }
        // An idleMs of 12000 gives "12 s with a text ad shown (no reload due)".
        const QByteArray watch
            = QByteArray::number(options.idleMs / 1000.0, 'f', 0) + " s with a text ad shown (no reload due)";
        report(("GUI-thread wake-ups in " + watch).constData(), "AdWidget with a text ad", gameWakeUps,
            "QLabel with a text", bareWakeUps, "wake-ups", "none beyond the bare window");
        report(("CPU time in " + watch).constData(), "AdWidget with a text ad", gameCpu, "QLabel with a text",
            bareCpu, "ms", "none beyond the bare window");
        report(("paints in " + watch).constData(), "AdWidget with a text ad", gamePaints,
            "QLabel with a text", barePaints, "paints", "none beyond the bare window");
    }

    if (wanted("sound")) {
        // The same game with the sound on and muted. Without an audio device
        // "on" costs what looking for one costs; with one, the effects too.
        QTemporaryDir loud, quiet;
        // The quiet home gets the muted setting; the loud home stays empty, so the game starts
        // with its default sound setting.
        if (!muteSound(quiet.path())) {
            std::fprintf(stderr, "perf-bench: cannot write the settings\n");
            return 1;
        }
        const Child loudStart { QStringLiteral("perf-game"), { QStringLiteral("startup") }, loud.path() };
        const Child quietStart { QStringLiteral("perf-game"), { QStringLiteral("startup") }, quiet.path() };
        // The one warm-up run serves both sides, which start the same binary.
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

    // The homes are filled lazily, once, and shared by the saved-games and high-scores figures,
    // since 10000 games take a while to write.
    const int savedGameCounts[] = { 10, 1000, 10000 };
    QTemporaryDir savedGameHomes[3];
    bool savedGamesMade = false;
    const auto makeAllSavedGames = [&] {
        if (savedGamesMade)
            return true;
        for (int i = 0; i < 3; ++i) {
            if (!makeSavedGames(savedGameHomes[i].path(), savedGameCounts[i])) {
                std::fprintf(stderr, "perf-bench: cannot write the saved games\n");
                return false;
            }
        }
        // The assignment yields true, so later calls return at once.
        return savedGamesMade = true;
    };

    if (wanted("saved games")) {
        if (!makeAllSavedGames())
            return 1;
        // The baseline is start-up with the empty home, measured once for all three counts.
        const Figures none = wholeRuns(runner, gameStartup, runs);
        for (int i = 0; i < 3; ++i) {
            const Child withGames { QStringLiteral("perf-game"), { QStringLiteral("startup") },
                savedGameHomes[i].path() };
            // A discarded run warms the file cache with this home's saves.
            runner.run(withGames, false, false);
            const QByteArray count = QByteArray::number(savedGameCounts[i]);
            report(("start-up with " + count + " saved games").constData(),
                (count + " saved games").constData(), wholeRuns(runner, withGames, runs), "none", none,
                timeUnit, "<= 1.3x");
        }
    }

    // Two keys, so the time and memory figures can be chosen apart with --only time or --only
    // memory.
    const bool highScoresTime = wanted("high scores time");
    const bool highScoresMemory = wanted("high scores memory");
    if (highScoresTime || highScoresMemory) {
        if (!makeAllSavedGames())
            return 1;
        for (int i = 0; i < 3; ++i) {
            const QString home = savedGameHomes[i].path();
            const QString rows = QString::number(savedGameCounts[i]);
            const QByteArray count = rows.toLatin1();
            if (highScoresTime) {
                const Child game { QStringLiteral("perf-game"), { QStringLiteral("highscores"), QString() },
                    home };
                const Child bare { QStringLiteral("perf-bare"), { QStringLiteral("table"), rows, QString() },
                    home };
                const QByteArray bareName = "bare QDialog, a table of " + count + " rows";
                // One opening per run, reported in milliseconds. The game's count is argument 1;
                // the bare table takes rows as argument 1 and its count as argument 2.
                report(("High scores with " + count + " saved games: click to first paint").constData(),
                    "High scores", perOperation(runner, game, 1, 1, runs, 1e6), bareName.constData(),
                    perOperation(runner, bare, 2, 1, runs, 1e6), timeUnit, "<= 1.5x");
            }
            if (highScoresMemory) {
                const Child game { QStringLiteral("perf-game"),
                    { QStringLiteral("memory"), QStringLiteral("highscores"), url }, home };
                const Child bare { QStringLiteral("perf-bare"), { QStringLiteral("memory"), rows }, home };
                const QByteArray bareName = "bare window, a table of " + count + " rows";
                report(("peak memory, High scores with " + count + " saved games").constData(), "Plaguetrade",
                    printedRuns(runner, game, runs), bareName.constData(), printedRuns(runner, bare, runs),
                    "KiB", "<= 1.3x");
            }
        }
    }

    if (wanted("history")) {
        // Fewer openings under callgrind for the same reason as the ad figures.
        const int openings = options.instructions ? 3 : 10;
        QTemporaryDir home;
        const Child game { QStringLiteral("perf-game"), { QStringLiteral("history"), QString() },
            home.path() };
        const Child bare { QStringLiteral("perf-bare"), { QStringLiteral("chart"), QString() }, home.path() };
        report("History view after 30 days: opening to first paint", "History view",
            perOperation(runner, game, 1, openings, runs, 1e6), "bare QChartView, six lines of 30 days",
            perOperation(runner, bare, 1, openings, runs, 1e6), timeUnit, "<= 1.5x");
    }

    if (wanted("hostile")) {
        // Once each: the costly cases take seconds, and nothing is compared.
        std::printf("hostile ad-server answers, once each: report ms, peak MiB above the start, longest "
                    "GUI stall ms, CPU ms of a second shown\n");
        for (int i = 0; i < cases.size(); ++i) {
            // The absolute path "/3/ad" replaces whatever path the base URL has, so case 3 is
            // requested at the hostile server's /3/ad.
            const Child child { QStringLiteral("perf-ad"),
                { QStringLiteral("hostile"),
                    hostileBase.resolved(QUrl(QStringLiteral("/%1/ad").arg(i))).toString() },
                emptyHome.path() };
            QByteArray output;
            // The child prints four numbers and then its outcome on a second line; only a failed
            // child makes the run negative here.
            if (runner.run(child, true, false, &output) < 0)
                return 1;
            const QList<QByteArray> lines = output.trimmed().split('\n');
            const QList<double> figures = numbers(lines.value(0));
            // The outcome is cut to 40 characters, and a negative fourth figure (no ad shown) is
            // printed as "-".
            std::printf("  %-44s %-40s %6.0f %7.1f %6.0f %6s\n", cases.at(i).name,
                lines.value(1).left(40).constData(), figures.value(0), figures.value(1), figures.value(2),
                figures.value(3) < 0 ? "-" : qPrintable(QString::number(figures.value(3), 'f', 0)));
            std::fflush(stdout);
        }
    }

    // The servers live in the server thread, so they are deleted there, and the call blocks until
    // that is done; only then is the thread stopped and joined.
    QMetaObject::invokeMethod(
        server,
        [server, hostileServer] {
            delete server;
            delete hostileServer;
        },
        Qt::BlockingQueuedConnection);
    serverThread.quit();
    serverThread.wait();
    return 0;
}
