// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include "historyrecorder.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>

class CityInfo;
class GameReportDialog;
class HistoryDialog;
class NetWorthCorner;
class QTabWidget;

// The running game's history on screen: the main window reports what happens
// (saves, sales, interest, encounters, the end), the recorder keeps it and its
// sidecar, and the keeper shows the net worth on the game screen and opens the
// History view and the end-of-game report.
class HistoryKeeper : public QObject
{
    Q_OBJECT

public:
    // Puts the net worth and the History button in the corner of `tabs`.
    explicit HistoryKeeper(QTabWidget *tabs, QObject *parent = nullptr);
    ~HistoryKeeper() override;

    void startGame(const QString &savePath) { recorder.startGame(savePath); }
    void openGame(const QString &savePath, const SaveData &save) { recorder.openGame(savePath, save); }
    // After every save attempt of the running game; the net worth follows.
    void saved(const SaveData &save, int exchange, bool written, const QByteArray &saveBytes = {});

    void saleStarting(const CityInfo &player) { recorder.saleStarting(player); }
    void saleDone(const CityInfo &player, const CityInfo &market, int exchange)
    {
        recorder.saleDone(player, market, exchange);
    }
    void interestCharged(int loanBefore, int loanAfter) { recorder.interestCharged(loanBefore, loanAfter); }
    void encounterEnded(GameHistory::EncounterEnd end) { recorder.encounterEnded(end); }
    // The game is over: records it and shows the report. `state` is the
    // window's state now; for a finished save that was just opened it is not
    // a whole game and is not recorded.
    void gameEnded(const SaveData &state, int exchange);

    const GameHistory &history() const { return recorder.history(); }
    QString sidecarPath() const { return recorder.sidecarPath(); }
    // Created on first use.
    HistoryDialog *historyDialog();
    GameReportDialog *reportDialog();

public slots:
    void showHistory();
    // From High scores: the report of a stored game, when it has ended.
    void showReport(const QString &gameName);

private:
    void presentReport(const QString &gameName, const SaveData &save, const GameHistory &history);
    static QStringList exchangeNamesOf(const SaveData &save);

    HistoryRecorder recorder;
    NetWorthCorner *corner = nullptr; // owned by the tabs
    std::unique_ptr<HistoryDialog> m_historyDialog;
    std::unique_ptr<GameReportDialog> m_reportDialog;
};
