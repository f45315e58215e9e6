// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

// Screen tour: opens each screen and dialog of the game in turn on the
// current display and saves a picture of the whole screen for each.
//   screen-tour OUTPUT_DIR [AD_SERVER_URL]
// Run it on a display of the size to look at (for example Xvfb at 480x800 or
// 800x480). It uses a scratch home directory with a few games, one of them
// with a 200-character name, and never touches the real saves.
#include "addownloader.h"
#include "cityinfo.h"
#include "gametranslations.h"
#include "mainwindow.h"
#include "playerprompts.h"
#include "savedata.h"
#include "savefile.h"
#include "saveindex.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextStream>

namespace {
SaveData game(qint32 money, qint32 day)
{
    static const char *const exchanges[] = { "NASDAQ", "NYSE", "EuroNext", "Tokyo SE", "London SE" };
    SaveData data;
    data.day = day;
    data.money = money;
    data.playerName = QStringLiteral("Me");
    data.capacity = 100;
    data.usedCapacity = 5;
    data.health = 80;
    data.loan = 3000;
    data.holdings[4] = { 1200, 5 };
    for (int e = 0; e < SaveData::ExchangeCount; ++e) {
        data.exchanges[e].name = QString::fromLatin1(exchanges[e]);
        for (int i = 0; i < SaveData::CommodityCount; ++i) {
            data.exchanges[e].commodities[i].name = CityInfo::defaultCommodityName(i);
            data.exchanges[e].commodities[i].price = 100 + 731 * i;
            data.exchanges[e].commodities[i].quantity = 10 * i;
        }
    }
    return data;
}

template <typename T> T *child(QWidget *parent, const char *name)
{
    T *found = parent->findChild<T *>(QString::fromLatin1(name));
    if (!found)
        qFatal("no %s", name);
    return found;
}

void settle(int ms = 1800)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

void shoot(const QString &directory, const QString &name)
{
    settle();
    const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0);
    const QString path = directory + QLatin1Char('/') + name + QStringLiteral(".png");
    shot.save(path);
    QTextStream(stdout) << path << '\n';
}

void click(QWidget *parent, const char *name) { child<QPushButton>(parent, name)->click(); }

// What a touch on a row does: select it and report the click.
void clickRow(QTableWidget *table, int row, int column = 0)
{
    table->selectRow(row);
    emit table->cellClicked(row, column);
}
} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    QApplication app(argc, argv);
    // LANGUAGE=de screen-tour DIR shows the game in German.
    GameTranslations::install();
    if (argc < 2) {
        QTextStream(stderr) << "usage: screen-tour OUTPUT_DIR [AD_SERVER_URL]\n";
        return 2;
    }
    const QString output = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(output);
    if (argc > 2)
        AdAPI::AdDownloader::instance()->setServerUrl(QUrl(QString::fromLocal8Bit(argv[2])));
    // Messages are answered at once: they are not what the tour looks at.
    PlayerPrompts::setMessageHandler(
        [](const QString &text) { QTextStream(stdout) << "message: " << text << '\n'; });

    QDir(home.path()).mkpath(QStringLiteral("saves"));
    const QString longName = QString(200, QLatin1Char('L'));
    const QStringList names { QStringLiteral("alpha"), longName, QStringLiteral("beta"),
        QStringLiteral("broken") };
    const auto savePath = [&home](const QString &name) {
        return home.path() + QStringLiteral("/saves/") + name + QStringLiteral(".bin");
    };
    SaveFile::write(savePath(names[0]), game(20000, 4));
    SaveFile::write(savePath(names[1]), game(35000, 12));
    // Over: its report opens from the high scores.
    SaveFile::write(savePath(names[2]), game(9000, 31));
    QFile broken(savePath(names[3]));
    if (broken.open(QIODevice::WriteOnly))
        broken.write(QByteArray(1600, char(0xAB)));
    broken.close();
    SaveIndex::write(home.path() + QStringLiteral("/saves.bin"), names);

    MainWindow window;
    window.setOrientation(2);
    window.showExpanded();
    auto *saves = child<QComboBox>(&window, "comboSaves");
    saves->setCurrentIndex(1);
    shoot(output, QStringLiteral("start-long-name"));

    click(&window, "btnHighScores");
    shoot(output, QStringLiteral("highscores"));
    QTableWidget *scores = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != &window && w->isVisible())
            scores = child<QTableWidget>(w, "tableWidget");
    for (int row = 0; scores && row < scores->rowCount(); ++row) {
        if (scores->item(row, 0)->text() == names[2]) {
            clickRow(scores, row);
            shoot(output, QStringLiteral("report"));
        }
    }
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != &window && w->isVisible())
            w->close();

    saves->setCurrentIndex(0);
    click(&window, "btnOpen");
    shoot(output, QStringLiteral("game"));

    click(&window, "btnHistory");
    // The commodity held: all six names in the legend.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != &window && w->isVisible())
            child<QComboBox>(w, "comboCommodity")->setCurrentIndex(4);
    shoot(output, QStringLiteral("history"));
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != &window && w->isVisible())
            w->close();

    clickRow(child<QTableWidget>(&window, "tableWidget"), 2, 1);
    click(&window, "btnBuy");
    shoot(output, QStringLiteral("buy"));
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != &window && w->isVisible())
            w->close();

    child<QTabWidget>(&window, "tabWidget")->setCurrentIndex(1);
    clickRow(child<QTableWidget>(&window, "tableWidget_2"), 4);
    click(&window, "btnSell");
    shoot(output, QStringLiteral("sell"));
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != &window && w->isVisible())
            w->close();

    click(&window, "btnShopping");
    QWidget *shop = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != &window && w->isVisible())
            shop = w;
    child<QListWidget>(shop, "listWidget")->setCurrentRow(1);
    shoot(output, QStringLiteral("shop"));
    click(shop, "btnTakeLoan");
    shoot(output, QStringLiteral("loans-borrow"));
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != &window && w != shop && w->isVisible())
            w->close();
    click(shop, "btnPayLoan");
    shoot(output, QStringLiteral("loans-pay"));
    return 0;
}
