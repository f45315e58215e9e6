#include "highscores.h"
#include "ui_highscores.h"

#include "gamedialogs.h"
#include "gamelogging.h"
#include "savefile.h"
#include "savename.h"
#include "savepaths.h"

#include <QHeaderView>
#include <QTableWidgetItem>

HighScores::HighScores(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::HighScores)
{
    ui->setupUi(this);
    ui->tableWidget->horizontalHeader()->setVisible(true);
    GameDialogs::setUpBanner(ui->adWidget, AdAPI::AdUserData::AdTypeText);
    // Only the window's own closing should end the program.
    setAttribute(Qt::WA_QuitOnClose, false);

    saveHeader = new QTableWidgetItem(tr("Save"));
    moneyHeader = new QTableWidgetItem(tr("Money"));
    daysHeader = new QTableWidgetItem(tr("Days"));
    ui->tableWidget->setHorizontalHeaderItem(0, saveHeader);
    ui->tableWidget->setHorizontalHeaderItem(1, moneyHeader);
    ui->tableWidget->setHorizontalHeaderItem(2, daysHeader);
    // Placing cells must never move rows; fillScores() orders them once.
    ui->tableWidget->setSortingEnabled(false);
}

HighScores::~HighScores() = default;

void HighScores::fillScores(const QVector<QString> &names, int count)
{
    ui->adWidget->loadNewAd();
    gameNames = names;
    gameCount = qBound(0, count, int(names.size()));
    ui->tableWidget->setRowCount(gameCount);

    // The previous filling's cells belong to the table, which deletes each
    // one as its cell is replaced or its row removed.
    scoreItems.clear();
    for (int i = 0; i < gameCount; ++i) {
        scoreItems.append(new QTableWidgetItem(gameNames[i]));
        ui->tableWidget->setItem(i, 0, scoreItems[i]);
    }
    const QVector<Score> scores = readScores();
    loadMoneyColumn(scores);
    for (int i = 0; i < gameCount; ++i)
        ui->tableWidget->setItem(i, 1, scoreItems[gameCount + i]);
    loadDaysColumn(scores);
    for (int i = 0; i < gameCount; ++i)
        ui->tableWidget->setItem(i, 2, scoreItems[2 * gameCount + i]);

    for (QTableWidgetItem *item : std::as_const(scoreItems)) {
        item->setTextAlignment(Qt::AlignCenter);
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    }
    // The table sorts stably, so equal money keeps the order of the index.
    ui->tableWidget->sortItems(1, Qt::DescendingOrder);
}

QVector<HighScores::Score> HighScores::readScores() const
{
    QVector<HighScores::Score> scores(gameCount);
    for (int i = 0; i < gameCount; ++i) {
        // An index edited by hand could name a file outside the save
        // directory; such a name is never opened and scores nothing.
        if (SaveName::check(gameNames[i]) != SaveName::Verdict::Ok)
            continue;
        SaveFile::readDayAndMoney(SavePaths::savePath(gameNames[i]), &scores[i].day, &scores[i].money);
    }
    return scores;
}

void HighScores::loadMoneyColumn(const QVector<Score> &scores)
{
    for (int i = 0; i < gameCount; ++i) {
        qCDebug(lcGame) << scores[i].money;
        auto *item = new QTableWidgetItem;
        item->setData(Qt::DisplayRole, int(scores[i].money));
        scoreItems.append(item);
        qCDebug(lcGame) << item->data(Qt::DisplayRole).toString();
    }
}

void HighScores::loadDaysColumn(const QVector<Score> &scores)
{
    for (int i = 0; i < gameCount; ++i)
        scoreItems.append(new QTableWidgetItem(QString::number(scores[i].day)));
}

void HighScores::on_pushButton_clicked() { close(); }
