/*
 * The main game window: the exchanges and the player's own holdings are CityInfo objects, shown in
 * two tables. A day is driven from Next Day: a zombie roll, fresh prices, a growing loan and its
 * penalty, then a redraw that also saves. The buy, sell and shopping dialogs are prepared with the
 * window's state and signal back, and the window then applies the result and redraws. Games are
 * listed in a save selector backed by an index file, and a new name must reach that index before
 * its game starts. One random source feeds prices, shopping and every roll; the window owns it
 * only when none is passed in.
 */
#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "buydialog.h"
#include "cityinfo.h"
#include "config.h"
#include "gamedialogs.h"
#include "gamerules.h"
#include "highscores.h"
#include "historykeeper.h"
#include "playerprompts.h"
#include "randomsource.h"
#include "savedata.h"
#include "savefile.h"
#include "saveindex.h"
#include "savename.h"
#include "savepaths.h"
#include "savewriter.h"
#include "selldialog.h"
#include "shopping.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDebug>
#include <QFileInfo>
#include <QGuiApplication>
#include <QResizeEvent>
#include <QScreen>
#include <QTabWidget>
#include <QTableWidgetItem>
#include <QTime>
#include <QWindow>

namespace {
// Names in exchange order; the exchange selector's index is used directly as an index into this
// list.
const char *const exchangeNames[MainWindow::ExchangeCount]
    = { "NASDAQ", "NYSE", "EuroNext", "Tokyo SE", "London SE" };
// Left untranslated on purpose, because it is compared literally with selector entries and with
// new names.
const QString noSavesEntry = QStringLiteral("No saves");

void setShown(std::initializer_list<QWidget *> widgets, bool shown)
{
    for (QWidget *widget : widgets)
        widget->setVisible(shown);
}

void setTabTextIfChanged(QTabWidget *tabs, int index, const QString &text)
{
    if (tabs->tabText(index) != text)
        tabs->setTabText(index, text);
}
// The buy dialog is handed the window's whole exchange array, so both counts must agree.
static_assert(
    MainWindow::ExchangeCount == BuyDialog::ExchangeCount, "the buy dialog takes the window's exchanges");
} // namespace

MainWindow::MainWindow(QWidget *parent, RandomSource *randomSource)
    : QMainWindow(parent)
    , ui(new Ui::MainWindow)
    , random(randomSource)
    , saveWriter(std::make_unique<SaveWriter>())
{
    // When no source is passed in, the window makes and owns one; random points at whichever
    // source is in use.
    if (!random) {
        ownRandom = std::make_unique<SystemRandomSource>();
        random = ownRandom.get();
    }
    // The value is the millisecond part of the clock, from 0 to 999, and it goes to whichever
    // source is in use.
    random->seed(static_cast<unsigned int>(QTime::currentTime().msec()));

    // The exchanges and myStock have no parent, so the destructor deletes them itself.
    for (int e = 0; e < ExchangeCount; ++e)
        exchanges[e] = new CityInfo(nullptr);
    for (int e = 0; e < ExchangeCount; ++e)
        exchanges[e]->setName(QString::fromLatin1(exchangeNames[e]));
    myStock = new CityInfo(nullptr);
    buyDialog = std::make_unique<BuyDialog>();
    sellDialog = std::make_unique<SellDialog>();

    // Must run before any use of ui in this constructor.
    ui->setupUi(this);
    // A wheel over the closed selector would otherwise travel (and spend a
    // day) once per notch.
    ui->comboBox->installEventFilter(this);

    showStartScreen();
    ui->tableWidget->horizontalHeader()->setVisible(true);
    ui->tableWidget_2->horizontalHeader()->setVisible(true);

    // The directory and the leftover writes are dealt with before the index is read by
    // loadSaveIndex below.
    SavePaths::ensureSaveDirectory();
    SavePaths::removeLeftoverWrites();
    setUpSaveSelector();

    // Each table has its own items. The cell at column c and row r is item c * CommodityCount + r,
    // and items 30..32 are the three column headers. Example: the quantity of commodity 4 is item
    // 24. All items are centred and cannot be edited.
    for (int i = 0; i < ItemsPerTable; ++i) {
        for (auto *items : { &marketItems, &stockItems }) {
            auto *item = new QTableWidgetItem(QString());
            item->setData(Qt::TextAlignmentRole, int(Qt::AlignCenter));
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            (*items)[i] = item;
        }
    }

    currentExchange = 0;
    saveCount = 0;
    day = 0;
    money = GameRules::StartingMoney;

    // Shopping draws from the same random source as the window.
    shopping = std::make_unique<Shopping>(random);

    // Each dialog reports back only through these signals; the window then finishes the action.
    connect(this, &MainWindow::fileExists, this, &MainWindow::on_fileExists);
    connect(buyDialog.get(), &BuyDialog::bought, this, &MainWindow::on_Bought);
    connect(sellDialog.get(), &SellDialog::sold, this, &MainWindow::on_sold);
    connect(shopping.get(), &Shopping::bought, this, &MainWindow::on_shop_bought);
    connect(this, &MainWindow::escaped, this, &MainWindow::on_escaped);
    connect(this, &MainWindow::gotKilled, this, &MainWindow::on_gotKilled);

    // Needs the selector set up by setUpSaveSelector, since it fills comboSaves.
    loadSaveIndex();

    isVertical = true;
    ui->lblCops->setText(
        tr("Zombies have located you! You can either run or fight if you have enough ammo!"));
    highScores = std::make_unique<HighScores>();
    skipZombieCheck = false;

    // Parented to the window, so the destructor leaves it to Qt.
    historyKeeper = new HistoryKeeper(ui->tabWidget, this);
    connect(highScores.get(), &HighScores::reportRequested, historyKeeper, &HistoryKeeper::showReport);
}

// Frees what has no Qt parent: the table items, the exchanges, myStock and the dialogs.
MainWindow::~MainWindow()
{
    // Placed items belong to their tables too; deleting them first takes them
    // out of the tables cleanly.
    qDeleteAll(marketItems);
    qDeleteAll(stockItems);
    qDeleteAll(exchanges);
    buyDialog.reset();
    delete myStock;
    myStock = nullptr;
    sellDialog.reset();
    shopping.reset();
    highScores.reset();
}

// 0 maps to portrait, 1 to landscape and any other value to the primary orientation (main passes
// 2).
void MainWindow::setOrientation(int orientation)
{
    requestedOrientation = orientation;
    Qt::ScreenOrientation content = Qt::PrimaryOrientation;
    if (orientation == 0)
        content = Qt::PortraitOrientation;
    else if (orientation == 1)
        content = Qt::LandscapeOrientation;
    // Desktop platforms ignore this; the layout itself follows resizeEvent.
    if (QWindow *window = windowHandle())
        window->reportContentOrientationChange(content);
}

void MainWindow::showExpanded()
{
    // Without a window manager (a bare X server, a kiosk) maximising does
    // nothing, so start from the whole available screen anyway.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    showMaximized();
}

// The start screen shows only the new, open, about and high-score controls and hides every game
// widget.
void MainWindow::showStartScreen()
{
    setShown({ ui->tableWidget, ui->lblMoney, ui->comboBox, ui->btnNextDay, ui->lblDays, ui->tabWidget,
                 ui->btnBuy, ui->btnSell, ui->lblQty, ui->btnShopping, ui->progressBar, ui->lblCops,
                 ui->btnRun, ui->btnFight },
        false);
    setShown({ ui->btnNew, ui->comboSaves, ui->btnOpen, ui->btnAbout, ui->btnHighScores }, true);
}

// Runs on every redraw and does nothing for a cell that already holds its item.
void MainWindow::placeTableItems()
{
    // An item can sit in one table cell only; setItem() with the item that is
    // already there would just warn, so each item is placed once.
    const auto place = [](QTableWidget *table, const std::array<QTableWidgetItem *, ItemsPerTable> &items) {
        // Uses the same index layout as the constructor. Example: column 1, row 3 is item 13, the
        // price of commodity 3.
        for (int column = 0; column < 3; ++column) {
            QTableWidgetItem *header = items[30 + column];
            if (table->horizontalHeaderItem(column) != header)
                table->setHorizontalHeaderItem(column, header);
            for (int row = 0; row < CityInfo::CommodityCount; ++row) {
                QTableWidgetItem *item = items[column * CityInfo::CommodityCount + row];
                if (table->item(row, column) != item)
                    table->setItem(row, column, item);
            }
        }
    };
    place(ui->tableWidget, marketItems);
    place(ui->tableWidget_2, stockItems);
}

// Draws the game screen from the exchange at exchangeIndex and the player's stock, then saves.
// Every action that changes the game ends here, so each one is written to the save file.
void MainWindow::refreshDisplay(int exchangeIndex)
{
    const CityInfo *exchange = exchanges[exchangeIndex];
    qDebug() << myStock->loan();

    setShown({ ui->btnAbout, ui->btnNew, ui->btnHighScores, ui->btnOpen, ui->comboSaves, ui->lblCops,
                 ui->btnRun, ui->btnFight },
        false);
    setShown({ ui->btnBuy, ui->btnSell, ui->lblQty, ui->lblMoney, ui->tableWidget, ui->comboBox,
                 ui->btnNextDay, ui->lblDays, ui->tabWidget, ui->btnShopping, ui->progressBar },
        true);
    // No row stays selected after a redraw, so Buy and Sell wait for a fresh click that sets
    // selectedRow.
    ui->btnBuy->setEnabled(false);
    ui->btnSell->setEnabled(false);
    clearRowSelection(ui->tableWidget);
    clearRowSelection(ui->tableWidget_2);

    ui->progressBar->setValue(myStock->health());
    // QTabBar relays out and repaints on every setTabText, even to the same text.
    setTabTextIfChanged(ui->tabWidget, 0, exchanges[currentExchange]->name());
    setTabTextIfChanged(ui->tabWidget, 1, tr("My Stock"));
    ui->lblMoney->setText(tr("Money: $") + QString::number(money));
    ui->lblQty->setText(tr("Capacity: ") + QString::number(myStock->usedCapacity()) + QLatin1Char('/')
        + QString::number(myStock->capacity()));

    // Rows and columns must exist before placeTableItems puts items in them.
    ui->tableWidget->setRowCount(CityInfo::CommodityCount);
    ui->tableWidget->setColumnCount(3);
    ui->lblDays->setText(tr("Day ") + QString::number(day));

    const QString headers[3] = { tr("Item"), tr("Price"), tr("Quantity") };
    for (int column = 0; column < 3; ++column) {
        marketItems[30 + column]->setText(headers[column]);
        stockItems[30 + column]->setText(headers[column]);
    }
    for (int i = 0; i < CityInfo::CommodityCount; ++i) {
        marketItems[i]->setText(exchange->commodityName(i));
        stockItems[i]->setText(myStock->commodityName(i));
        // Green only when the price went up; an unchanged price is not rising, so it shows red.
        marketItems[10 + i]->setText(QStringLiteral("$ ") + QString::number(exchange->price(i)));
        marketItems[10 + i]->setForeground(exchange->isRising(i) ? Qt::green : Qt::red);
        stockItems[10 + i]->setText(QStringLiteral("$") + QString::number(myStock->price(i)));
        marketItems[20 + i]->setText(QString::number(exchange->quantity(i)));
        stockItems[20 + i]->setText(QString::number(myStock->quantity(i)));
    }
    placeTableItems();

    saveGame();
}

// Checks run in this order: the name's form, the placeholder clash, whether the index is whole,
// and then the index write. Only a name that passes all of them starts a game.
void MainWindow::on_btnNew_clicked()
{
    bool ok = false;
    const QString name
        = PlayerPrompts::askText(this, tr("Set Game Save Name"), tr("Set Game Save Name"), &ok);
    if (!ok || name.isEmpty())
        return;

    // Any verdict other than Ok or TooLong is reported as a forbidden character or leading dot.
    switch (SaveName::checkNew(name)) {
    case SaveName::Verdict::Ok:
        break;
    case SaveName::Verdict::TooLong:
        PlayerPrompts::showMessage(tr("That name is too long. A save name can have at most %1 characters "
                                      "(fewer in some scripts). Please choose a shorter one.")
                                       .arg(SaveName::MaxNameLength));
        return;
    default:
        PlayerPrompts::showMessage(
            tr("A save name cannot contain \"/\" or start with a dot. Please choose another name."));
        return;
    }
    // The selector shows this text when there are no games; a game of that
    // name would be taken for the placeholder.
    if (name == noSavesEntry) {
        PlayerPrompts::showMessage(
            tr("\"%1\" cannot be used as a save name. Please choose another name.").arg(name));
        return;
    }
    // Writing the index back from an incomplete list would drop the games
    // that were not read.
    if (indexState != IndexState::Whole) {
        PlayerPrompts::showMessage(indexState == IndexState::TooLarge
                ? tr("The list of saved games is full, so no new game can be added to it. Your saved games "
                     "are kept and can still be opened.")
                : tr("The list of saved games in %1 cannot be read, so no new game can be added without "
                     "losing the others. Your saved games are kept.")
                      .arg(SavePaths::indexPath()));
        return;
    }

    // Added to the selector first, because writeSaveIndex writes the selector's own entries.
    ui->comboSaves->addItem(name);
    if (!writeSaveIndex()) {
        // Not listed, the game could never be opened again: do not start it.
        ui->comboSaves->removeItem(ui->comboSaves->count() - 1);
        PlayerPrompts::showMessage(
            tr("The list of saved games in %1 could not be written, so the new game was not started.")
                .arg(SavePaths::indexPath()));
        return;
    }
    startNewGame(name + QStringLiteral(".bin"));
}

// When the file already exists, nothing is reset and no game starts; the player is only told
// through fileExists.
void MainWindow::startNewGame(const QString &fileName)
{
    SavePaths::ensureSaveDirectory();
    const QString path = SavePaths::saveDirectory() + QLatin1Char('/') + fileName;
    if (QFileInfo::exists(path)) {
        emit fileExists();
        return;
    }

    PlayerPrompts::showMessage(tr(
        "The world has been taken by zombies after a virus spread.\nYou and some stock traders continue to "
        "work, with crazy prices updated only once a day. You have 30 days to make as much money as "
        "possible!"));

    // Resets the player to the starting values: no goods, loan or ammo, full health and the
    // starting bags and money.
    saveFilePath = path;
    saveFailureReported = false;
    historyKeeper->startGame(path);
    myStock->setAmmo(0);
    myStock->setLoan(0);
    myStock->setUsedCapacity(0);
    myStock->setLoanDays(0);
    myStock->setHealth(GameRules::StartingHealth);
    myStock->setCapacity(GameRules::StartingCapacity);
    for (int i = 0; i < CityInfo::CommodityCount; ++i) {
        myStock->setQuantity(i, 0);
        myStock->setPrice(i, 0);
    }
    myStock->setName(QStringLiteral("Me"));
    day = 0;
    money = GameRules::StartingMoney;
    // Fresh prices for every exchange, so the first save already holds a whole day-0 market.
    for (CityInfo *exchange : exchanges)
        exchange->updatePrices(*random);

    saveGame();
    refreshDisplay(currentExchange);
}

void MainWindow::on_fileExists() { PlayerPrompts::showMessage(tr("File already exists. Please try again")); }

void MainWindow::on_btnAbout_clicked()
{
    PlayerPrompts::showMessage(
        tr("Plaguetrade %1\n\nA virus has turned the world into zombies, but the stock exchanges still "
           "trade. Buy low, sell high, dodge the undead and pay back the money lender: you have 30 days to "
           "get rich.\n\nMore games and news: https://plaguetrade.example/apps")
            .arg(QStringLiteral(PLAGUETRADE_VERSION)));
}

void MainWindow::on_btnOpen_clicked()
{
    const QString name = ui->comboSaves->currentText();
    if (name.isEmpty()) {
        PlayerPrompts::showMessage(tr("You did not choose a file. Please try again"));
        return;
    }
    // The placeholder entry only stands for "nothing" while no real game is listed.
    if (saveCount == 0 && name == noSavesEntry) {
        PlayerPrompts::showMessage(tr("There are no saved games yet. Start a new game first."));
        return;
    }

    // A listed name that would point outside the save directory (an edited
    // index) is treated like a damaged save.
    SaveData data;
    const QString path = SavePaths::savePath(name);
    if (SaveName::check(name) != SaveName::Verdict::Ok
        || SaveFile::read(path, &data) != SaveFile::ReadStatus::Ok) {
        PlayerPrompts::showMessage(
            tr("The saved game \"%1\" cannot be opened: its file is missing or damaged.").arg(name));
        return;
    }

    saveFilePath = path;
    saveFailureReported = false;
    applySaveData(data);
    historyKeeper->openGame(path, data);
    // A finished game, dead or past the last day (for example day 31), goes straight to the end
    // screen.
    if (myStock->health() == 0 || day > GameRules::LastDay) {
        on_gotKilled();
        return;
    }
    refreshDisplay(currentExchange);
}

// A zombie attack stops the day here, and the encounter buttons take over. skipZombieCheck lets
// one day pass without a roll.
void MainWindow::on_btnNextDay_clicked()
{
    if (!skipZombieCheck && !rollZombies())
        return;

    // The order matters: the day advances, prices are redrawn, the loan grows, and the penalty is
    // then judged on the updated loan days.
    ++day;
    skipZombieCheck = false;
    for (CityInfo *exchange : exchanges)
        exchange->updatePrices(*random);

    // Example: a loan of 1000 becomes 1200, and the unpaid-day count goes up by one.
    if (myStock->loan() > 0) {
        const int loanBefore = myStock->loan();
        myStock->setLoan(GameRules::grownLoan(myStock->loan()));
        historyKeeper->interestCharged(loanBefore, myStock->loan());
        myStock->setLoanDays(GameRules::nextLoanDays(myStock->loanDays()));
    }
    // A repaid loan clears the count, so the penalty stops.
    if (myStock->loan() == 0)
        myStock->setLoanDays(0);
    // With a loan taken on day 0, the count reaches 5 on day 5, and a beating of LoanPenalty
    // health follows on that day and every unpaid day after it.
    if (myStock->loanDays() > GameRules::LoanDaysBeforePenalty) {
        PlayerPrompts::showMessage(tr("You haven't paid your loan! Shylock's goons give you a hiding!"));
        myStock->setHealth(GameRules::penalisedHealth(myStock->health()));
    }

    // The game goes on while health is above 0 and the day is at most LastDay, so day 31 ends it.
    if (myStock->health() > 0 && day <= GameRules::LastDay) {
        warnChanges();
        refreshDisplay(currentExchange);
        saveGame();
    } else {
        emit gotKilled();
        saveGame();
    }
}

// Moving to another exchange costs a day, with its zombie roll.
void MainWindow::on_comboBox_currentIndexChanged(int index)
{
    // -1 comes from re-filling the items, not from the player.
    if (index < 0 || index >= ExchangeCount)
        return;
    currentExchange = index;
    on_btnNextDay_clicked();
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Swallows the wheel event so that it never reaches the selector.
    if (watched == ui->comboBox && event->type() == QEvent::Wheel) {
        event->ignore();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// selectedRow is shared by both tables and holds whichever row was clicked last.
void MainWindow::on_tableWidget_cellClicked(int row, int)
{
    ui->btnBuy->setEnabled(true);
    selectedRow = row;
}

void MainWindow::on_tableWidget_cellActivated(int row, int column)
{
    on_tableWidget_cellClicked(row, column);
}

void MainWindow::on_btnBuy_clicked()
{
    // A damaged save may hold more than the bags do: that is full as well.
    if (myStock->usedCapacity() >= myStock->capacity()) {
        PlayerPrompts::showMessage(tr("You have filled your bags.\nBuy new ones from Shopping\nor sell some "
                                      "commodities to free up space"));
        return;
    }
    if (money <= 0) {
        PlayerPrompts::showMessage(tr("You don't have any money."));
        return;
    }
    // The dialog emits bought, which reaches on_Bought through the connection made in the
    // constructor.
    buyDialog->prepare(exchanges, selectedRow, money, currentExchange, myStock);
    GameDialogs::showMaximized(buyDialog.get());
}

void MainWindow::on_Bought()
{
    // The dialog applies the purchase to money and myStock; the redraw then shows it and saves.
    buyDialog->completePurchase(exchanges, money, myStock);
    refreshDisplay(currentExchange);
}

void MainWindow::on_tableWidget_2_cellActivated(int row, int)
{
    ui->btnSell->setEnabled(true);
    selectedRow = row;
}

void MainWindow::on_tableWidget_2_cellClicked(int row, int column)
{
    on_tableWidget_2_cellActivated(row, column);
}

void MainWindow::on_btnSell_clicked()
{
    sellDialog->prepare(selectedRow, myStock);
    GameDialogs::showMaximized(sellDialog.get());
}

void MainWindow::on_sold()
{
    // The history sees the holdings before and after the sale, together with the exchange the sale
    // took place on.
    historyKeeper->saleStarting(*myStock);
    sellDialog->completeSale(exchanges[currentExchange], money, myStock);
    historyKeeper->saleDone(*myStock, *exchanges[currentExchange], currentExchange);
    refreshDisplay(currentExchange);
}

void MainWindow::on_tabWidget_currentChanged(int index)
{
    // A row stays highlighted only while its button can act on it.
    if (index == 0) {
        ui->btnSell->setEnabled(false);
        clearRowSelection(ui->tableWidget_2);
    } else if (index == 1) {
        ui->btnBuy->setEnabled(false);
        clearRowSelection(ui->tableWidget);
    }
}

void MainWindow::on_btnShopping_clicked()
{
    shopping->prepare(myStock, money);
    GameDialogs::showMaximized(shopping.get());
}

void MainWindow::on_shop_bought()
{
    shopping->completeShopping(myStock, money);
    refreshDisplay(currentExchange);
}

void MainWindow::warnChanges()
{
    const QString message = GameRules::marketEventMessage(*exchanges[currentExchange], *random);
    if (!message.isEmpty())
        PlayerPrompts::showMessage(message);
}

// Returns true when there is no attack, so the day may go on. On an attack it hides the trading
// widgets, shows the encounter and returns false. Fight is enabled only while there is ammo.
bool MainWindow::rollZombies()
{
    ui->btnFight->setEnabled(myStock->ammo() > 0);
    if (!GameRules::zombiesAttack(*random))
        return true;

    setShown({ ui->btnBuy, ui->btnSell, ui->comboSaves, ui->lblQty, ui->lblMoney, ui->comboBox,
                 ui->btnNextDay, ui->lblDays, ui->tabWidget, ui->btnShopping },
        false);
    setShown({ ui->lblCops, ui->btnFight, ui->btnRun }, true);
    return false;
}

void MainWindow::on_btnFight_clicked()
{
    // A fight always costs ammo first, whether or not it succeeds (RoundsPerFight, never below 0).
    myStock->setAmmo(GameRules::ammoAfterFight(myStock->ammo()));
    ui->btnFight->setEnabled(myStock->ammo() > 0);
    if (GameRules::fightSucceeds(*random)) {
        PlayerPrompts::showMessage(tr("You shot the zombie and managed to run away!"));
        historyKeeper->encounterEnded(GameHistory::EncounterEnd::Fought);
        // skipZombieCheck is still false here, so the day that follows begins with a fresh roll.
        emit escaped();
    } else {
        PlayerPrompts::showMessage(tr("The zombies bit and injured you!"));
        injure();
    }
}

void MainWindow::on_btnRun_clicked()
{
    if (GameRules::runSucceeds(*random)) {
        PlayerPrompts::showMessage(tr("You managed to escape!"));
        historyKeeper->encounterEnded(GameHistory::EncounterEnd::RanFrom);
        // Set before escaping, so the day that follows passes without a roll.
        skipZombieCheck = true;
        emit escaped();
    } else {
        PlayerPrompts::showMessage(tr("Your attempt at escaping fails, the zombies injure you!"));
        injure();
    }
}

void MainWindow::injure()
{
    // Example: health 5 becomes -2, a fatal bite. Health 7 becomes 0, which is not fatal here, but
    // the next day's check ends the game because health must stay above 0.
    const int health = GameRules::injuredHealth(myStock->health());
    if (health < 0) {
        myStock->setHealth(0);
        historyKeeper->encounterEnded(GameHistory::EncounterEnd::Lost);
        emit gotKilled();
    } else {
        myStock->setHealth(health);
    }
    ui->progressBar->setValue(myStock->health());
}

void MainWindow::on_escaped()
{
    on_btnNextDay_clicked();
    // Set after the day, whatever it did, so the next Next Day click passes without a roll.
    skipZombieCheck = true;
}

void MainWindow::on_gotKilled()
{
    qDebug() << "got killed";
    showStartScreen();
    // Past LastDay counts as a finished game; anything else is a death.
    if (day > GameRules::LastDay)
        PlayerPrompts::showMessage(tr("You've reached 30 days! Start a new game and beat your high score!"));
    else
        PlayerPrompts::showMessage(tr("You are dead ! Start a new game."));
    historyKeeper->gameEnded(toSaveData(), currentExchange);
}

void MainWindow::on_btnHighScores_clicked()
{
    // The index is read afresh (and bounded); the count handed on is the
    // number of names actually read, never the count the file claims.
    // saveCount stays the window's own: it says how many selector entries the
    // next index write keeps.
    QStringList names = SaveIndex::read(SavePaths::indexPath());
    const int count = int(names.size());
    // count stays 0, so the placeholder line is not counted as a game.
    if (count == 0)
        names = QStringList { tr("No games found") };
    highScores->fillScores(names, count);
    GameDialogs::showMaximized(highScores.get());
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    const int width = event->size().width();
    const int height = event->size().height();
    // A square window counts as landscape. Widgets move only when the orientation actually
    // changes, and isVertical records the current arrangement.
    if (height <= width) {
        if (isVertical) {
            qDebug() << "is Horizontal";
            moveToLayout({ ui->tabWidget }, ui->horizontalLayout_2);
            moveToLayout({ ui->lblMoney, ui->lblDays, ui->lblQty, ui->progressBar }, ui->verticalLayout);
            moveToLayout({ ui->btnBuy, ui->btnSell }, ui->horizontalLayout_6);
            moveToLayout({ ui->btnNextDay, ui->comboBox, ui->btnShopping }, ui->verticalLayout);
            isVertical = false;
        }
    } else {
        if (!isVertical) {
            qDebug() << "is Vertical";
            moveToLayout({ ui->lblMoney, ui->lblDays, ui->lblQty }, ui->horizontalLayout_7);
            moveToLayout({ ui->tabWidget, ui->progressBar }, ui->verticalLayout_4);
            moveToLayout({ ui->btnBuy, ui->btnSell, ui->btnNextDay }, ui->horizontalLayout_8);
            moveToLayout({ ui->comboBox, ui->btnShopping }, ui->horizontalLayout_9);
        }
        isVertical = true;
    }
}

void MainWindow::moveToLayout(std::initializer_list<QWidget *> widgets, QBoxLayout *layout)
{
    // Take each widget out of the layout that holds it first, so it is never
    // listed twice and Qt has nothing to warn about.
    for (QWidget *widget : widgets) {
        // Searches every layout under the widget's parent, nested ones included, for the one that
        // holds it.
        const auto layouts = widget->parentWidget()->findChildren<QLayout *>();
        for (QLayout *holder : layouts) {
            if (holder != layout && holder->indexOf(widget) >= 0)
                holder->removeWidget(widget);
        }
        if (layout->indexOf(widget) < 0)
            layout->addWidget(widget);
    }
}

void MainWindow::saveGame()
{
    // Before any game is started or opened there is no path, so there is nothing to save.
    if (saveFilePath.isEmpty())
        return;
    const SaveData data = toSaveData();
    const bool written = saveWriter->write(saveFilePath, data);
    // The history is told of every attempt and its outcome, failed ones included.
    historyKeeper->saved(data, currentExchange, written);
    if (written || saveFailureReported)
        return;
    // Tell the player once per game; the previous save stays whole.
    saveFailureReported = true;
    PlayerPrompts::showMessage(
        tr("Your game could not be saved to %1. The last save is kept, but new progress is not stored.")
            .arg(saveFilePath));
}

QStringList MainWindow::savedGameNames() const
{
    QStringList names;
    for (int i = 0; i < ui->comboSaves->count(); ++i)
        names << ui->comboSaves->itemText(i);
    return names;
}

// saveCount counts the real names at the front of the selector. The new name must already be
// appended to it. Example: with saveCount 0 and entries "No saves", "Alpha", the placeholder is
// removed, the count becomes 1 and only "Alpha" is written.
bool MainWindow::writeSaveIndex()
{
    // The first entry is the placeholder only while the index is empty: an
    // older index may list a real game of that name.
    const bool placeholderShown = saveCount == 0;
    ++saveCount;
    if (placeholderShown && ui->comboSaves->count() > 0 && ui->comboSaves->itemText(0) == noSavesEntry)
        ui->comboSaves->removeItem(0);
    if (SaveIndex::write(SavePaths::indexPath(), savedGameNames().mid(0, saveCount))) {
        indexState = IndexState::Whole;
        return true;
    }
    // On failure the count and the placeholder return as they were; the caller removes the new
    // name itself.
    --saveCount;
    if (placeholderShown)
        ui->comboSaves->insertItem(0, noSavesEntry);
    return false;
}

void MainWindow::loadSaveIndex()
{
    const QString path = SavePaths::indexPath();
    // A missing index is created empty, and the selector shows only the placeholder.
    if (!SaveIndex::exists(path)) {
        qDebug() << "doesn't exist";
        SaveIndex::write(path, {});
        saveCount = 0;
        ui->comboSaves->addItem(noSavesEntry);
        return;
    }

    SaveIndex::ReadStatus status = SaveIndex::ReadStatus::Ok;
    const QStringList names = SaveIndex::read(path, &status);
    // indexState decides whether on_btnNew_clicked may rewrite the index later.
    indexState = status == SaveIndex::ReadStatus::TooLarge ? IndexState::TooLarge
        : status == SaveIndex::ReadStatus::Unreadable      ? IndexState::Unreadable
                                                           : IndexState::Whole;
    saveCount = int(names.size());
    qDebug() << "retrieve file saves, number is " << saveCount;
    qDebug() << "first text: " << ui->comboSaves->itemText(0);
    if (saveCount > 0) {
        if (ui->comboSaves->count() > 0 && ui->comboSaves->itemText(0) == noSavesEntry) {
            qDebug() << "removing item";
            ui->comboSaves->removeItem(0);
        }
        // The debug output is limited to DebugLinesPerList names, however long the list is.
        for (int i = 0; i < saveCount && i < GameDialogs::DebugLinesPerList; ++i)
            qDebug() << "file found: " << names[i];
        if (saveCount > GameDialogs::DebugLinesPerList)
            qDebug() << "and" << saveCount - GameDialogs::DebugLinesPerList << "more files";
        // One insertion for the whole list; the full name of each entry is its
        // tooltip, since the selector may show it elided.
        const int first = ui->comboSaves->count();
        ui->comboSaves->addItems(names);
        for (int i = 0; i < saveCount; ++i)
            ui->comboSaves->setItemData(first + i, names[i], Qt::ToolTipRole);
    } else {
        // The placeholder is added only when it is not already the first entry.
        if (ui->comboSaves->count() == 0 || ui->comboSaves->itemText(0) != noSavesEntry)
            ui->comboSaves->addItem(noSavesEntry);
        qDebug() << "putting No Saves";
    }
}

void MainWindow::setUpSaveSelector()
{
    // Sized by a few characters, never by its longest name: a long name would
    // otherwise widen the window past the screen (and measuring thousands of
    // names slows the start). What does not fit is elided; the tooltip shows it whole.
    QComboBox *saves = ui->comboSaves;
    saves->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    saves->setMinimumContentsLength(SelectorMinimumCharacters);
    saves->view()->setTextElideMode(Qt::ElideMiddle);
    // The selector's tooltip follows the current text, so an elided name can still be read whole.
    connect(saves, &QComboBox::currentTextChanged, saves, &QComboBox::setToolTip);
}

void MainWindow::clearRowSelection(QTableWidget *table)
{
    // Clears both the highlight and the current cell, so no cell keeps focus.
    table->clearSelection();
    table->setCurrentItem(nullptr);
}

// A snapshot of the whole game: the day, money, the player's stock and every exchange with its
// commodities.
SaveData MainWindow::toSaveData() const
{
    SaveData data;
    data.day = day;
    data.money = money;
    data.playerName = myStock->name();
    data.capacity = myStock->capacity();
    data.usedCapacity = myStock->usedCapacity();
    data.ammo = myStock->ammo();
    data.health = myStock->health();
    data.loan = myStock->loan();
    data.loanDays = myStock->loanDays();
    for (int i = 0; i < CityInfo::CommodityCount; ++i) {
        data.holdings[i].price = myStock->price(i);
        data.holdings[i].quantity = myStock->quantity(i);
    }
    for (int e = 0; e < ExchangeCount; ++e) {
        SaveData::ExchangeData &out = data.exchanges[e];
        out.name = exchanges[e]->name();
        for (int i = 0; i < CityInfo::CommodityCount; ++i) {
            out.commodities[i].name = exchanges[e]->commodityName(i);
            out.commodities[i].price = exchanges[e]->price(i);
            out.commodities[i].quantity = exchanges[e]->quantity(i);
        }
    }
    return data;
}

void MainWindow::applySaveData(const SaveData &data)
{
    day = data.day;
    money = data.money;
    myStock->setName(data.playerName);
    myStock->setCapacity(data.capacity);
    myStock->setUsedCapacity(data.usedCapacity);
    myStock->setAmmo(data.ammo);
    myStock->setHealth(data.health);
    myStock->setLoan(data.loan);
    myStock->setLoanDays(data.loanDays);
    // A finished game only needs what decides its end message.
    if (myStock->health() == 0 || day > GameRules::LastDay)
        return;
    for (int i = 0; i < CityInfo::CommodityCount; ++i) {
        myStock->setPrice(i, data.holdings[i].price);
        myStock->setQuantity(i, data.holdings[i].quantity);
    }
    for (int e = 0; e < ExchangeCount; ++e) {
        const SaveData::ExchangeData &in = data.exchanges[e];
        exchanges[e]->setName(in.name);
        for (int i = 0; i < CityInfo::CommodityCount; ++i) {
            exchanges[e]->setCommodityName(i, in.commodities[i].name);
            exchanges[e]->setPrice(i, in.commodities[i].price);
            exchanges[e]->setQuantity(i, in.commodities[i].quantity);
        }
    }
}
