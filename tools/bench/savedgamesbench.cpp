// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

// Saved-games benchmark: how start-up and the High scores dialog scale with
// the number of saved games. For 10, 1000 and 10000 games (a save file and an
// index entry each, in a scratch home directory) it prints the median time
//  - from process start to the main window's first paint (the bare-window
//    start-up alongside, for comparison), and
//  - from the High scores click to the dialog's first paint.
//   saved-games-bench [runs]   (default 7; set QT_QPA_PLATFORM or DISPLAY as needed)
// The game's debug lines stay on and go to /dev/null, as they cost time too.
#include "firstpaintexit.h"
#include "mainwindow.h"
#include "savedata.h"
#include "savefile.h"
#include "saveindex.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <vector>

namespace {
// Paints of this dialog end the measurement; the window's own do not.
class DialogPaintExit : public QObject
{
public:
    explicit DialogPaintExit(QElapsedTimer *timer)
        : timer(timer)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->inherits("HighScores") && !done) {
            done = true;
            QTextStream(stdout) << timer->nsecsElapsed() / 1e6 << '\n';
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QElapsedTimer *timer;
    bool done = false;
};

// The child: a started game window, then one High scores click, timed.
int highScoresChild(int argc, char *argv[])
{
    QApplication app(argc, argv);
    MainWindow window;
    window.showExpanded();
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 300)
        QApplication::processEvents();

    QElapsedTimer timer;
    DialogPaintExit exit(&timer);
    app.installEventFilter(&exit);
    auto *button = window.findChild<QPushButton *>(QStringLiteral("btnHighScores"));
    timer.start();
    button->click();
    return app.exec();
}

void makeGames(const QString &home, int count)
{
    SaveData game;
    game.money = 10000;
    game.playerName = QStringLiteral("Me");
    game.capacity = 100;
    game.health = 100;
    static const char *const exchanges[] = { "NASDAQ", "NYSE", "EuroNext", "Tokyo SE", "London SE" };
    for (int e = 0; e < SaveData::ExchangeCount; ++e) {
        game.exchanges[e].name = QString::fromLatin1(exchanges[e]);
        for (int i = 0; i < SaveData::CommodityCount; ++i)
            game.exchanges[e].commodities[i] = { QStringLiteral("Commodity"), 100 + i, i };
    }
    QDir(home).mkpath(QStringLiteral("saves"));
    QStringList names;
    for (int i = 0; i < count; ++i) {
        const QString name = QStringLiteral("Saved game number %1").arg(i, 5, 10, QLatin1Char('0'));
        game.money = (i * 7919) % 100000;
        game.day = i % 31;
        SaveFile::write(home + QStringLiteral("/saves/") + name + QStringLiteral(".bin"), game);
        names << name;
    }
    SaveIndex::write(home + QStringLiteral("/saves.bin"), names);
}

// Milliseconds: the process's lifetime, or what it printed when `printed`.
double runOnce(const QString &program, const QStringList &arguments, const QProcessEnvironment &environment,
    bool printed)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        return -1;
    const double lifetime = timer.nsecsElapsed() / 1e6;
    if (!printed)
        return lifetime;
    bool ok = false;
    const double value = QString::fromLatin1(process.readAllStandardOutput()).trimmed().toDouble(&ok);
    return ok ? value : -1;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}
} // namespace

int main(int argc, char *argv[])
{
    if (argc > 1 && QByteArray(argv[1]) == "--high-scores-child")
        return highScoresChild(argc, argv);

    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 7;
    const QString dir = QCoreApplication::applicationDirPath();
    const QString bare = dir + QStringLiteral("/startup-bare");
    const QString game = dir + QStringLiteral("/startup-game");
    const QString self = QCoreApplication::applicationFilePath();

    QProcessEnvironment base = QProcessEnvironment::systemEnvironment();
    if (!base.contains(QStringLiteral("DISPLAY")) && !base.contains(QStringLiteral("QT_QPA_PLATFORM")))
        base.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    QTextStream out(stdout);
    out << "median of " << runs << " runs ("
        << base.value(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb")) << "), milliseconds\n";
    out << "  games   bare window   start-up   ratio   High scores\n";
    for (int count : { 10, 1000, 10000 }) {
        QTemporaryDir home;
        makeGames(home.path(), count);
        QProcessEnvironment environment = base;
        environment.insert(QStringLiteral("HOME"), home.path());

        runOnce(game, {}, environment, false); // warm the file cache
        std::vector<double> bareTimes, startTimes, scoreTimes;
        for (int i = 0; i < runs; ++i) {
            bareTimes.push_back(runOnce(bare, {}, environment, false));
            startTimes.push_back(runOnce(game, {}, environment, false));
            scoreTimes.push_back(runOnce(self, { QStringLiteral("--high-scores-child") }, environment, true));
        }
        for (const auto *times : { &bareTimes, &startTimes, &scoreTimes }) {
            if (std::count(times->begin(), times->end(), -1)) {
                QTextStream(stderr) << "a run with " << count << " games failed\n";
                return 1;
            }
        }
        const double bareMedian = median(bareTimes);
        const double startMedian = median(startTimes);
        out << QStringLiteral("  %1   %2   %3   %4x   %5\n")
                   .arg(count, 5)
                   .arg(bareMedian, 11, 'f', 1)
                   .arg(startMedian, 8, 'f', 1)
                   .arg(startMedian / bareMedian, 5, 'f', 2)
                   .arg(median(scoreTimes), 11, 'f', 1);
        out.flush();
    }
    return 0;
}
