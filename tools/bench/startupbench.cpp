// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

// Start-up benchmark: runs the bare window and the game's window alternately,
// each to its first paint, and prints the medians and their ratio.
//   startup-bench [runs]   (default 15; set QT_QPA_PLATFORM or DISPLAY as needed)
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <vector>

namespace {
double runOnce(const QString &program, const QProcessEnvironment &environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    process.start(program, {});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return -1;
    return timer.nsecsElapsed() / 1e6;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 15;
    const QString dir = QCoreApplication::applicationDirPath();
    const QString bare = dir + QStringLiteral("/startup-bare");
    const QString game = dir + QStringLiteral("/startup-game");

    // The game reads and writes its saves under HOME: give it a scratch one.
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("*.debug=false"));
    if (!environment.contains(QStringLiteral("DISPLAY"))
        && !environment.contains(QStringLiteral("QT_QPA_PLATFORM")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    runOnce(bare, environment); // warm the file cache for both
    runOnce(game, environment);
    std::vector<double> bareTimes, gameTimes;
    for (int i = 0; i < runs; ++i) {
        bareTimes.push_back(runOnce(bare, environment));
        gameTimes.push_back(runOnce(game, environment));
    }
    if (std::count(bareTimes.begin(), bareTimes.end(), -1)
        || std::count(gameTimes.begin(), gameTimes.end(), -1)) {
        QTextStream(stderr) << "a start-up run failed\n";
        return 1;
    }
    const double bareMedian = median(bareTimes);
    const double gameMedian = median(gameTimes);
    QTextStream out(stdout);
    out << "start to first paint, median of " << runs << " runs ("
        << environment.value(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb")) << ")\n";
    out << QStringLiteral("  bare QMainWindow: %1 ms\n").arg(bareMedian, 0, 'f', 1);
    out << QStringLiteral("  Plaguetrade:      %1 ms\n").arg(gameMedian, 0, 'f', 1);
    out << QStringLiteral("  ratio:            %1x\n").arg(gameMedian / bareMedian, 0, 'f', 2);
    return 0;
}
