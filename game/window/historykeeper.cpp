// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "historykeeper.h"

#include "cityinfo.h"
#include "gamedialogs.h"
#include "gamereportdialog.h"
#include "gamerules.h"
#include "historydialog.h"
#include "historyfile.h"
#include "localenumbers.h"
#include "playerprompts.h"
#include "savefile.h"
#include "savelogging.h"
#include "savename.h"
#include "savepaths.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

// Puts a net-worth label and a History button in the top-right corner of the tab widget, keeps the
// running game's GameHistory, and stores it in a sidecar file beside the save, tied to a digest of
// that save. startGame or openGame must run first: they set the save and sidecar paths that saved
// and gameEnded check before doing anything. Sales, interest, encounters and saves feed m_history.
// saved also refreshes the net worth, and it rewrites the sidecar only after a save that reached
// disk. Reports come from the running game when it ends, or from a stored save and its sidecar on
// request.
HistoryKeeper::HistoryKeeper(QTabWidget *tabs, QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("historyKeeper"));
    auto *corner = new QWidget(tabs);
    auto *layout = new QHBoxLayout(corner);
    // No margins: the tab bar's height is all the corner gets, and the buttons
    // in it need every pixel of it.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    netWorthLabel = new QLabel(corner);
    // MainWindow looks this label up by this object name to move it between layouts and read it
    // aloud, so the name must stay as it is.
    netWorthLabel->setObjectName(QStringLiteral("lblNetWorth"));
    netWorthLabel->setStyleSheet(QStringLiteral("color: rgb(0, 120, 0);"));
    historyButton = new QPushButton(tr("History"), corner);
    historyButton->setObjectName(QStringLiteral("btnHistory"));
    GameDialogs::setShortcut(historyButton, QKeySequence(Qt::CTRL | Qt::Key_I),
        tr("Price history of each commodity at every exchange"));
    layout->addWidget(netWorthLabel);
    layout->addWidget(historyButton);
    tabs->setCornerWidget(corner, Qt::TopRightCorner);
    // Ctrl+I, set above, presses this button, so the shortcut opens the same view.
    connect(historyButton, &QPushButton::clicked, this, &HistoryKeeper::showHistory);
}

HistoryKeeper::~HistoryKeeper() = default;

void HistoryKeeper::startGame(const QString &savePath)
{
    m_savePath = savePath;
    m_sidecarPath = HistoryFile::pathForSave(savePath);
    // An empty digest makes writeSidecar return early, so nothing is written until the first save
    // reaches disk.
    writtenDigest.clear();
    m_history.clear();
    running = true;
    // A sidecar left by a game of the same name that is gone must not outlive
    // it; the first save writes the new one.
    HistoryFile::remove(m_sidecarPath);
}

void HistoryKeeper::openGame(const QString &savePath, const SaveData &save)
{
    m_savePath = savePath;
    m_sidecarPath = HistoryFile::pathForSave(savePath);
    current = save;
    // This digest picks the matching sidecar now and tags every later sidecar write until the next
    // written save.
    writtenDigest = HistoryFile::saveDigest(save);
    // A save with health 0, or one past LastDay, opens as not running, so gameEnded only shows its
    // report and records nothing more.
    running = save.health > 0 && save.day <= GameRules::LastDay;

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

void HistoryKeeper::saved(const SaveData &save, int exchange, bool written, const QByteArray &saveBytes)
{
    // Before any game is started or opened there is no path, and nothing is recorded.
    if (m_savePath.isEmpty())
        return;
    current = save;
    currentExchange = exchange;
    m_history.recordDay(save, exchange);
    updateNetWorth(save, exchange);
    // After a failed write the day is still kept in memory, but the sidecar is left tied to the
    // last save that reached disk.
    if (!written)
        return;
    // The digest is taken from the bytes actually written when the writer returned them, and from
    // the data otherwise.
    writtenDigest = saveBytes.isEmpty() ? HistoryFile::saveDigest(save) : HistoryFile::saveDigest(saveBytes);
    writeSidecar();
}

// The snapshot is compared with the holdings in saleDone, so the two calls must bracket a single
// sale.
void HistoryKeeper::saleStarting(const CityInfo &player) { holdingsBeforeSale = holdingsOf(player); }

void HistoryKeeper::saleDone(const CityInfo &player, const CityInfo &market, int exchange)
{
    SaveData::ExchangeData prices;
    for (int i = 0; i < SaveData::CommodityCount; ++i)
        prices.commodities[i].price = market.price(i);
    // saleBetween yields nothing when the two snapshots show no sale, and then nothing is
    // recorded.
    if (const auto sale = GameHistory::saleBetween(holdingsBeforeSale, holdingsOf(player), prices, exchange))
        m_history.recordSale(*sale);
}

void HistoryKeeper::interestCharged(int loanBefore, int loanAfter)
{
    m_history.recordInterest(loanBefore, loanAfter);
}

void HistoryKeeper::encounterEnded(GameHistory::EncounterEnd end)
{
    m_history.recordEncounter(end);
    // A death in an encounter writes no save, so the sidecar keeps the record.
    if (end == GameHistory::EncounterEnd::Lost)
        writeSidecar();
}

void HistoryKeeper::gameEnded(const SaveData &state, int exchange)
{
    if (m_savePath.isEmpty())
        return;
    // The running flag makes the end be recorded once. A second call, or a finished save that was
    // just opened, only shows the report of current.
    if (running) {
        running = false;
        m_history.recordDay(state, exchange);
        m_history.setEnded(true);
        current = state;
        writeSidecar();
    }
    presentReport(gameNameOf(m_savePath), current, m_history);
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
    dialog->prepare(m_history, exchangeNamesOf(current), current.holdings);
    GameDialogs::showMaximized(dialog);
}

void HistoryKeeper::showReport(const QString &gameName)
{
    SaveData save;
    const QString path = SavePaths::savePath(gameName);
    if (SaveName::check(gameName) != SaveName::Verdict::Ok
        || SaveFile::read(path, &save) != SaveFile::ReadStatus::Ok) {
        PlayerPrompts::showMessage(
            tr("The report of \"%1\" cannot be shown: its save is missing or damaged.").arg(gameName));
        return;
    }
    HistoryData data;
    GameHistory history;
    // A sidecar that does not match this save leaves the history empty, so the report still shows,
    // without history.
    if (HistoryFile::read(HistoryFile::pathForSave(path), HistoryFile::saveDigest(save), &data)
        == HistoryFile::ReadStatus::Ok)
        history.setData(data);
    // A game that ended in its sidecar, but whose save shows it alive within the days, also counts
    // as finished.
    const bool finished = save.health == 0 || save.day > GameRules::LastDay || history.data().ended;
    if (!finished) {
        PlayerPrompts::showMessage(
            tr("\"%1\" is still being played. Its report is ready when the game ends.").arg(gameName));
        return;
    }
    presentReport(gameName, save, history);
}

void HistoryKeeper::writeSidecar()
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
    // A failed write is only logged, and the game goes on.
    if (encodedSidecar.isEmpty() || !HistoryFile::writeEncoded(m_sidecarPath, encodedSidecar, &sidecarWriter))
        qCInfo(lcSaves) << "price history not written:" << m_sidecarPath;
}

void HistoryKeeper::updateNetWorth(const SaveData &save, int exchange)
{
    netWorthLabel->setText(
        tr("Net worth: $%1").arg(LocaleNumbers::format(GameHistory::netWorth(save, exchange))));
}

void HistoryKeeper::presentReport(const QString &gameName, const SaveData &save, const GameHistory &history)
{
    GameReportDialog::Ending ending;
    ending.gameName = gameName;
    ending.finalDay = save.day;
    ending.finalMoney = save.money;
    ending.finalLoan = save.loan;
    // The day limit wins when both happen on the same transition, as in the end message.
    ending.died = save.day <= GameRules::LastDay;
    GameReportDialog *dialog = reportDialog();
    dialog->prepare(ending, history, exchangeNamesOf(save));
    GameDialogs::showMaximized(dialog);
}

GameHistory::Holdings HistoryKeeper::holdingsOf(const CityInfo &player)
{
    GameHistory::Holdings holdings {};
    for (int i = 0; i < CityInfo::CommodityCount; ++i) {
        holdings[i].price = player.price(i);
        holdings[i].quantity = player.quantity(i);
    }
    return holdings;
}

QStringList HistoryKeeper::exchangeNamesOf(const SaveData &save)
{
    QStringList names;
    for (const SaveData::ExchangeData &exchange : save.exchanges)
        names << exchange.name;
    return names;
}

QString HistoryKeeper::gameNameOf(const QString &savePath)
{
    // The text after the last '/', less ".bin", gives the name: "saves/alpha.bin" gives "alpha".
    QString name = savePath.section(QLatin1Char('/'), -1);
    if (name.endsWith(QLatin1String(".bin")))
        name.chop(4);
    return name;
}
