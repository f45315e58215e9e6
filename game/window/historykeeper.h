// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include "gamehistory.h"
#include "skippingfilewriter.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>

class CityInfo;
class GameReportDialog;
class HistoryDialog;
class QLabel;
class QPushButton;
class QTabWidget;

// Keeps the running game's history beside its save: the main window reports
// what happens (saves, sales, interest, encounters, the end) and the keeper
// records it, writes the sidecar after each save that reached the disk, shows
// the net worth on the game screen and opens the History view and the
// end-of-game report. A missing or unusable sidecar never stops a game: its
// history starts afresh and the player is not bothered.
class HistoryKeeper : public QObject
{
    Q_OBJECT

public:
    // Puts the net worth and the History button in the corner of `tabs`, so
    // they travel with the tables in both orientations.
    explicit HistoryKeeper(QTabWidget *tabs, QObject *parent = nullptr);
    ~HistoryKeeper() override;

    // A new game at savePath: a fresh history, replacing any old sidecar there.
    void startGame(const QString &savePath);
    // A stored game: its sidecar is used only when it was written for exactly
    // this save. A game that is not finished plays on.
    void openGame(const QString &savePath, const SaveData &save);
    // After every save attempt of the running game. Records the day; the
    // sidecar follows only a save that was written, so the two always agree.
    // saveBytes, when given, are save in the save format (spares encoding it again).
    void saved(const SaveData &save, int exchange, bool written, const QByteArray &saveBytes = {});

    // Around a completed sale: the player's holdings before and after.
    void saleStarting(const CityInfo &player);
    void saleDone(const CityInfo &player, const CityInfo &market, int exchange);
    void interestCharged(int loanBefore, int loanAfter);
    void encounterEnded(GameHistory::EncounterEnd end);
    // The game is over: records it and shows the report. `state` is the
    // window's state now; for a finished save that was just opened it is not
    // a whole game and is not recorded.
    void gameEnded(const SaveData &state, int exchange);

    const GameHistory &history() const { return m_history; }
    QString sidecarPath() const { return m_sidecarPath; }
    // Created on first use.
    HistoryDialog *historyDialog();
    GameReportDialog *reportDialog();

public slots:
    void showHistory();
    // From High scores: the report of a stored game, when it has ended.
    void showReport(const QString &gameName);

private:
    void writeSidecar();
    void updateNetWorth(const SaveData &save, int exchange);
    void presentReport(const QString &gameName, const SaveData &save, const GameHistory &history);
    static GameHistory::Holdings holdingsOf(const CityInfo &player);
    static QStringList exchangeNamesOf(const SaveData &save);
    static QString gameNameOf(const QString &savePath);

    QLabel *netWorthLabel = nullptr;
    QPushButton *historyButton = nullptr;
    std::unique_ptr<HistoryDialog> m_historyDialog;
    std::unique_ptr<GameReportDialog> m_reportDialog;

    GameHistory m_history;
    QString m_savePath;
    QString m_sidecarPath;
    QByteArray writtenDigest; // of the save on disk, once this game wrote one
    SkippingFileWriter sidecarWriter; // a save that changed nothing leaves the sidecar alone
    // The sidecar bytes last encoded and what they were made from: a save that
    // changed nothing hands the writer the same bytes without encoding again.
    QByteArray encodedSidecar;
    QByteArray encodedDigest;
    HistoryData encodedHistory;
    SaveData current; // the last state saved or opened
    int currentExchange = 0;
    bool running = false;
    GameHistory::Holdings holdingsBeforeSale {};
};
