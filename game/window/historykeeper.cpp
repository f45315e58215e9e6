// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "historykeeper.h"

#include "gamedialogs.h"
#include "gamereportdialog.h"
#include "gamerules.h"
#include "historydialog.h"
#include "networthcorner.h"
#include "playerprompts.h"

#include <QTabWidget>

HistoryKeeper::HistoryKeeper(QTabWidget *tabs, QObject *parent)
    : QObject(parent)
    , corner(new NetWorthCorner(tabs))
{
    setObjectName(QStringLiteral("historyKeeper"));
    connect(corner, &NetWorthCorner::historyRequested, this, &HistoryKeeper::showHistory);
}

HistoryKeeper::~HistoryKeeper() = default;

void HistoryKeeper::saved(const SaveData &save, int exchange, bool written, const QByteArray &saveBytes)
{
    if (recorder.saved(save, exchange, written, saveBytes))
        corner->setNetWorth(GameHistory::netWorth(save, exchange));
}

void HistoryKeeper::gameEnded(const SaveData &state, int exchange)
{
    if (recorder.gameEnded(state, exchange))
        presentReport(recorder.gameName(), recorder.current(), recorder.history());
}

HistoryDialog *HistoryKeeper::historyDialog()
{
    if (!m_historyDialog)
        m_historyDialog = std::make_unique<HistoryDialog>();
    return m_historyDialog.get();
}

GameReportDialog *HistoryKeeper::reportDialog()
{
    if (!m_reportDialog)
        m_reportDialog = std::make_unique<GameReportDialog>();
    return m_reportDialog.get();
}

void HistoryKeeper::showHistory()
{
    HistoryDialog *dialog = historyDialog();
    dialog->prepare(recorder.history(), exchangeNamesOf(recorder.current()), recorder.current().holdings);
    GameDialogs::showMaximized(dialog);
}

void HistoryKeeper::showReport(const QString &gameName)
{
    SaveData save;
    GameHistory history;
    switch (HistoryRecorder::readStored(gameName, &save, &history)) {
    case HistoryRecorder::StoredGame::Ended:
        presentReport(gameName, save, history);
        break;
    case HistoryRecorder::StoredGame::Running:
        PlayerPrompts::showMessage(
            tr("\"%1\" is still being played. Its report is ready when the game ends.").arg(gameName));
        break;
    case HistoryRecorder::StoredGame::Damaged:
        PlayerPrompts::showMessage(
            tr("The report of \"%1\" cannot be shown: its save is missing or damaged.").arg(gameName));
        break;
    }
}

void HistoryKeeper::presentReport(const QString &gameName, const SaveData &save, const GameHistory &history)
{
    GameReportDialog::Ending ending;
    ending.gameName = gameName;
    ending.finalDay = save.day;
    ending.finalMoney = save.money;
    ending.finalLoan = save.loan;
    // A death in an encounter leaves a save that is still running; only the
    // day limit is not a death.
    ending.died = GameRules::ending(save.day, save.health) != GameRules::Ending::DayLimit;
    GameReportDialog *dialog = reportDialog();
    dialog->prepare(ending, history, exchangeNamesOf(save));
    GameDialogs::showMaximized(dialog);
}

QStringList HistoryKeeper::exchangeNamesOf(const SaveData &save)
{
    QStringList names;
    for (const SaveData::ExchangeData &exchange : save.exchanges)
        names << exchange.name;
    return names;
}
