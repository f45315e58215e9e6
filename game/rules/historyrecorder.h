// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include "gamehistory.h"
#include "savedata.h"
#include "skippingfilewriter.h"

#include <QByteArray>
#include <QString>

class CityInfo;

// Records the running game's history and keeps its sidecar beside the save:
// the window reports what happens (saves, sales, interest, encounters, the
// end) and the recorder writes the sidecar after each save that reached the
// disk, so the two always agree. A missing or unusable sidecar never stops a
// game: its history starts afresh and nothing is reported.
class HistoryRecorder
{
public:
    // What a stored game's report needs, read from its save and sidecar.
    enum class StoredGame {
        Ended, // its report can be shown
        Running, // not over yet
        Damaged, // no save that would open (missing, damaged, or a name outside the save directory)
    };

    // A new game at savePath: a fresh history, replacing any old sidecar there.
    void startGame(const QString &savePath);
    // A stored game: its sidecar is used only when it was written for exactly
    // this save. A game that is not finished plays on.
    void openGame(const QString &savePath, const SaveData &save);
    // After every save attempt of the running game; false without a game.
    // Records the day; the sidecar follows only a save that was written.
    // saveBytes, when given, are save in the save format (spares encoding it again).
    bool saved(const SaveData &save, int exchange, bool written, const QByteArray &saveBytes = {});

    // Around a completed sale: the player's holdings before and after.
    void saleStarting(const CityInfo &player);
    void saleDone(const CityInfo &player, const CityInfo &market, int exchange);
    void interestCharged(int loanBefore, int loanAfter);
    void encounterEnded(GameHistory::EncounterEnd end);
    // The game is over: a running game records its last state (`state`, the
    // window's state now) and is marked ended. False without a game; a
    // finished save that was just opened is not a whole game and records nothing.
    bool gameEnded(const SaveData &state, int exchange);

    const GameHistory &history() const { return m_history; }
    QString sidecarPath() const { return m_sidecarPath; }
    QString gameName() const;
    // The last state saved, opened or ended.
    const SaveData &current() const { return m_current; }

    // The stored game called gameName, with its history when its sidecar
    // belongs to it. Reads only.
    static StoredGame readStored(const QString &gameName, SaveData *save, GameHistory *history);

private:
    void writeSidecar();
    static GameHistory::Holdings holdingsOf(const CityInfo &player);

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
    SaveData m_current;
    bool running = false;
    GameHistory::Holdings holdingsBeforeSale {};
};
