// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

// The bare counterparts of perf-bench, with nothing of the game or the ad
// library linked in: a main window with two tables, one QSaveFile write and a
// label showing a text.
//   perf-bare startup | memory | savefile N | banner MS
#include "firstpaintexit.h"
#include "perfprobe.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMainWindow>
#include <QSaveFile>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace {

void buildWindow(QMainWindow &window)
{
    auto *central = new QWidget;
    auto *layout = new QVBoxLayout(central);
    for (int t = 0; t < 2; ++t) {
        auto *table = new QTableWidget(10, 3);
        for (int row = 0; row < 10; ++row) {
            for (int column = 0; column < 3; ++column)
                table->setItem(row, column, new QTableWidgetItem(QString::number(row * 3 + column)));
        }
        layout->addWidget(table);
    }
    window.setCentralWidget(central);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const QString mode = args.value(0);
    QMainWindow window;
    buildWindow(window);

    if (mode == QLatin1String("startup")) {
        FirstPaintExit exit;
        window.installEventFilter(&exit);
        window.showMaximized();
        return app.exec();
    }
    if (mode == QLatin1String("memory")) {
        window.showMaximized();
        PerfProbe::settle(1500);
        PerfProbe::print(double(PerfProbe::peakMemoryKiB()));
        return 0;
    }
    if (mode == QLatin1String("savefile")) {
        const int count = args.value(1).toInt();
        QTemporaryDir dir;
        const QByteArray bytes(1600, 'x');
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < count; ++i) {
            QSaveFile file(dir.filePath(QStringLiteral("game.bin")));
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
                return 1;
        }
        PerfProbe::print(count ? timer.nsecsElapsed() / double(count) : 0);
        return 0;
    }
    if (mode == QLatin1String("banner")) {
        auto *label = new QLabel(QStringLiteral("Trade more, fear less: house ad"));
        window.statusBar();
        window.setMenuWidget(label);
        window.showMaximized();
        PerfProbe::settle(1500);
        PerfProbe::print(PerfProbe::wakeUps(args.value(1).toInt()));
        return 0;
    }
    return 2;
}
