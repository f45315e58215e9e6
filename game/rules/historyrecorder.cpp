// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "historyrecorder.h"

#include "cityinfo.h"
#include "gamerules.h"
#include "historyfile.h"
#include "savefile.h"
#include "savelogging.h"
#include "savename.h"
#include "savepaths.h"

void HistoryRecorder::startGame(const QString &savePath)
{
    m_savePath = savePath;
    m_sidecarPath = HistoryFile::pathForSave(savePath);
    writtenDigest.clear();
    m_history.clear();
    running = true;
    // A sidecar left by a game of the same name that is gone must not outlive
    // it; the first save writes the new one.
    HistoryFile::remove(m_sidecarPath);
}

void HistoryRecorder::openGame(const QString &savePath, const SaveData &save)
{
    m_savePath = savePath;
    m_sidecarPath = HistoryFile::pathForSave(savePath);
    m_current = save;
    writtenDigest = HistoryFile::saveDigest(save);
    running = !GameRules::isGameOver(save.day, save.health);

    HistoryData data;
    const HistoryFile::ReadStatus status = HistoryFile::read(m_sidecarPath, writtenDigest, &data);
    if (status == HistoryFile::ReadStatus::Ok) {
        m_history.setData(data);
    } else {
        if (status != HistoryFile::ReadStatus::Missing)
            qCInfo(lcSaves) << m_sidecarPath << "is not this game's history; starting afresh";
        m_history.clear();
    }
    // A game that is played on from its save is not over, whatever happened
    // after that save.
    if (running)
        m_history.setEnded(false);
}

bool HistoryRecorder::saved(const SaveData &save, int exchange, bool written, const QByteArray &saveBytes)
{
    if (m_savePath.isEmpty())
        return false;
    m_current = save;
    m_history.recordDay(save, exchange);
    if (written) {
        writtenDigest
            = saveBytes.isEmpty() ? HistoryFile::saveDigest(save) : HistoryFile::saveDigest(saveBytes);
        writeSidecar();
    }
    return true;
}

void HistoryRecorder::saleStarting(const CityInfo &player) { holdingsBeforeSale = holdingsOf(player); }

void HistoryRecorder::saleDone(const CityInfo &player, const CityInfo &market, int exchange)
{
    SaveData::ExchangeData prices;
    for (int i = 0; i < SaveData::CommodityCount; ++i)
        prices.commodities[i].price = market.price(i);
    if (const auto sale = GameHistory::saleBetween(holdingsBeforeSale, holdingsOf(player), prices, exchange))
        m_history.recordSale(*sale);
}

void HistoryRecorder::interestCharged(int loanBefore, int loanAfter)
{
    m_history.recordInterest(loanBefore, loanAfter);
}

void HistoryRecorder::encounterEnded(GameHistory::EncounterEnd end)
{
    m_history.recordEncounter(end);
    // A death in an encounter writes no save, so the sidecar keeps the record.
    if (end == GameHistory::EncounterEnd::Lost)
        writeSidecar();
}

bool HistoryRecorder::gameEnded(const SaveData &state, int exchange)
{
    if (m_savePath.isEmpty())
        return false;
    if (running) {
        running = false;
        m_history.recordDay(state, exchange);
        m_history.setEnded(true);
        m_current = state;
        writeSidecar();
    }
    return true;
}

QString HistoryRecorder::gameName() const { return SavePaths::gameName(m_savePath); }

HistoryRecorder::StoredGame HistoryRecorder::readStored(
    const QString &gameName, SaveData *save, GameHistory *history)
{
    const QString path = SavePaths::savePath(gameName);
    if (SaveName::check(gameName) != SaveName::Verdict::Ok
        || SaveFile::read(path, save) != SaveFile::ReadStatus::Ok)
        return StoredGame::Damaged;
    HistoryData data;
    history->clear();
    if (HistoryFile::read(HistoryFile::pathForSave(path), HistoryFile::saveDigest(*save), &data)
        == HistoryFile::ReadStatus::Ok)
        history->setData(data);
    // A death in an encounter writes no save: only the history knows it ended.
    const bool ended = GameRules::isGameOver(save->day, save->health) || history->data().ended;
    return ended ? StoredGame::Ended : StoredGame::Running;
}

void HistoryRecorder::writeSidecar()
{
    // Without a save on disk there is nothing to tie the history to.
    if (m_sidecarPath.isEmpty() || writtenDigest.isEmpty())
        return;
    const HistoryData &data = m_history.data();
    // operator== leaves out a best sale that is not set; its fields are written all the same.
    if (encodedSidecar.isEmpty() || encodedDigest != writtenDigest || encodedHistory != data
        || !(encodedHistory.bestSale == data.bestSale)) {
        encodedSidecar = HistoryFile::encode(writtenDigest, data);
        encodedDigest = writtenDigest;
        encodedHistory = data;
    }
    if (encodedSidecar.isEmpty() || !HistoryFile::writeEncoded(m_sidecarPath, encodedSidecar, &sidecarWriter))
        qCInfo(lcSaves) << "price history not written:" << m_sidecarPath;
}

GameHistory::Holdings HistoryRecorder::holdingsOf(const CityInfo &player)
{
    GameHistory::Holdings holdings {};
    for (int i = 0; i < CityInfo::CommodityCount; ++i) {
        holdings[i].price = player.price(i);
        holdings[i].quantity = player.quantity(i);
    }
    return holdings;
}
