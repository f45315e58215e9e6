// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "mainwindow.h"

#include "buydialog.h"
#include "cityinfo.h"
#include "config.h"
#include "gamedialogs.h"
#include "gamelogging.h"
#include "highscores.h"
#include "historykeeper.h"
#include "localenumbers.h"
#include "playerprompts.h"
#include "randomsource.h"
#include "savedata.h"
#include "savedgame.h"
#include "savelistmodel.h"
#include "savepaths.h"
#include "savewriter.h"
#include "screenreadernotice.h"
#include "selldialog.h"
#include "shopping.h"
#include "soundswitch.h"
#include "tradingkeys.h"
#include "ui_mainwindow.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QShortcut>
#include <QTabWidget>
#include <QTableWidgetItem>
#include <QTime>
#include <QWindow>

#include <type_traits>

namespace {
const char *const exchangeNames[MainWindow::ExchangeCount] = { QT_TRANSLATE_NOOP("CityInfo", "NASDAQ"),
    QT_TRANSLATE_NOOP("CityInfo", "NYSE"), QT_TRANSLATE_NOOP("CityInfo", "EuroNext"),
    QT_TRANSLATE_NOOP("CityInfo", "Tokyo SE"), QT_TRANSLATE_NOOP("CityInfo", "London SE") };

// The selector's entry while there are no games; never written to the index.
QString noSavesEntry() { return MainWindow::tr("No saves"); }

static_assert(std::is_same_v<GameRules::Exchanges, BuyDialog::Exchanges>,
    "the buy dialog takes the window's exchanges");

void setTabTextIfChanged(QTabWidget *tabs, int index, const QString &text)
{
    if (tabs->tabText(index) != text)
        tabs->setTabText(index, text);
}
} // namespace

MainWindow::MainWindow(QWidget *parent, RandomSource *randomSource, SoundSink *soundSink)
    : QMainWindow(parent)
    , ui(new Ui::MainWindow)
    , random(randomSource)
    , saveWriter(std::make_unique<SaveWriter>())
    , savedGames(noSavesEntry())
{
    if (!random) {
        ownRandom = std::make_unique<SystemRandomSource>();
        random = ownRandom.get();
    }
    random->seed(static_cast<unsigned int>(QTime::currentTime().msec()));

    for (int e = 0; e < ExchangeCount; ++e)
        exchanges[e] = new CityInfo(nullptr);
    for (int e = 0; e < ExchangeCount; ++e)
        exchanges[e]->setName(QString::fromLatin1(exchangeNames[e]));
    myStock = new CityInfo(nullptr);

    ui->setupUi(this);
    GameDialogs::labelForScreenReaders(ui->comboBox);
    setUpKeyboard();

    showScreen(Screen::Start);
    ui->tableWidget->horizontalHeader()->setVisible(true);
    ui->tableWidget_2->horizontalHeader()->setVisible(true);

    setUpSaveSelector();

    for (int i = 0; i < ItemsPerTable; ++i) {
        for (auto *items : { &marketItems, &stockItems }) {
            auto *item = new QTableWidgetItem(QString());
            item->setData(Qt::TextAlignmentRole, int(Qt::AlignCenter));
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            (*items)[i] = item;
        }
    }

    currentExchange = 0;
    day = 0;
    money = GameRules::StartingMoney;

    connect(this, &MainWindow::fileExists, this, &MainWindow::on_fileExists);
    connect(this, &MainWindow::escaped, this, &MainWindow::on_escaped);
    connect(this, &MainWindow::gotKilled, this, &MainWindow::on_gotKilled);

    loadSaveIndex();

    isVertical = true;
    ui->lblCops->setText(
        tr("Zombies have located you! You can either run or fight if you have enough ammo!"));
    skipZombieCheck = false;

    historyKeeper = new HistoryKeeper(ui->tabWidget, this);
    sound = new SoundSwitch(soundSink, this);
    placeSoundButtons();
    notice = new ScreenReaderNotice(ui->centralWidget);
    PlayerPrompts::setOwner(this);
}

void MainWindow::placeSoundButtons()
{
    // On the start screen beside About; on the game screen in the tables'
    // corner beside History, so it travels with them in both orientations.
    auto *aboutRow = new QHBoxLayout;
    aboutRow->setSpacing(ui->verticalLayout_5->spacing());
    ui->verticalLayout_5->insertLayout(ui->verticalLayout_5->indexOf(ui->btnAbout), aboutRow);
    ui->verticalLayout_5->removeWidget(ui->btnAbout);
    aboutRow->addWidget(ui->btnAbout);
    startSoundButton = sound->createButton(ui->centralWidget, QStringLiteral("btnSound"));
    aboutRow->addWidget(startSoundButton);
    startSoundButton->setVisible(ui->btnAbout->isVisibleTo(this));
    if (QWidget *corner = ui->tabWidget->cornerWidget(Qt::TopRightCorner); corner && corner->layout())
        corner->layout()->addWidget(sound->createButton(corner, QStringLiteral("btnGameSound")));
}

// The dialogs are built when first needed: their forms and banners are most
// of what a start would otherwise cost, and a game may never open some of them.
BuyDialog *MainWindow::buyDialogBuilt()
{
    if (!buyDialog) {
        buyDialog = std::make_unique<BuyDialog>(this);
        connect(buyDialog.get(), &BuyDialog::bought, this, &MainWindow::on_Bought);
    }
    return buyDialog.get();
}

SellDialog *MainWindow::sellDialogBuilt()
{
    if (!sellDialog) {
        sellDialog = std::make_unique<SellDialog>(this);
        connect(sellDialog.get(), &SellDialog::sold, this, &MainWindow::on_sold);
    }
    return sellDialog.get();
}

Shopping *MainWindow::shoppingBuilt()
{
    if (!shopping) {
        shopping = std::make_unique<Shopping>(random, this);
        connect(shopping.get(), &Shopping::bought, this, &MainWindow::on_shop_bought);
    }
    return shopping.get();
}

HighScores *MainWindow::highScoresBuilt()
{
    if (!highScores) {
        highScores = std::make_unique<HighScores>(this);
        connect(highScores.get(), &HighScores::reportRequested, historyKeeper, &HistoryKeeper::showReport);
    }
    return highScores.get();
}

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
    // Nor does anything else give it the keyboard there.
    activateWindow();
}

void MainWindow::showScreen(Screen screen)
{
    const std::initializer_list<QWidget *> startWidgets
        = { ui->btnNew, ui->comboSaves, ui->btnOpen, ui->btnHighScores, ui->btnAbout, startSoundButton };
    // The net worth leaves the tables' corner in landscape: it comes and goes
    // with the game screen itself there.
    const std::initializer_list<QWidget *> gameWidgets
        = { ui->tableWidget, ui->lblMoney, ui->lblDays, ui->lblQty, ui->progressBar, ui->tabWidget,
              ui->comboBox, ui->btnBuy, ui->btnSell, ui->btnNextDay, ui->btnShopping, netWorthLabel() };
    const std::initializer_list<QWidget *> encounterWidgets = { ui->lblCops, ui->btnRun, ui->btnFight };

    QList<QWidget *> shown;
    switch (screen) {
    case Screen::Start:
        shown = startWidgets;
        break;
    case Screen::Game:
        shown = gameWidgets;
        break;
    case Screen::Encounter:
        // The health bar stays in view while the zombies bite.
        shown = QList<QWidget *>(encounterWidgets) << ui->progressBar;
        break;
    }
    // Only widgets whose state changes are touched: hiding and showing again
    // the button that was just pressed would take the keyboard focus off it.
    // The new screen comes first, so the focus of a hidden control has a
    // visible one to go to.
    for (bool show : { true, false }) {
        for (auto group : { startWidgets, gameWidgets, encounterWidgets }) {
            for (QWidget *widget : group) {
                if (widget && shown.contains(widget) == show)
                    widget->setVisible(show);
            }
        }
    }
    focusScreen(screen);
}

void MainWindow::focusScreen(Screen screen)
{
    // The keyboard must never stay on a control that has just gone: a key
    // would still reach it (Space on the hidden Shop during an encounter).
    // A screen that comes anew starts on its main control; a redraw of the
    // same screen leaves the keyboard where the player put it.
    const bool sameScreen = screen == shownScreen;
    shownScreen = screen;
    switch (screen) {
    case Screen::Start:
        if (!sameScreen || !onScreen(focusWidget()) || !focusWidget()->isEnabled())
            ui->btnNew->setFocus(Qt::OtherFocusReason);
        break;
    case Screen::Game:
        if (!sameScreen || !onScreen(focusWidget()) || !focusWidget()->isEnabled())
            currentTable()->setFocus(Qt::OtherFocusReason);
        break;
    case Screen::Encounter:
        ui->btnRun->setFocus(Qt::OtherFocusReason);
        notice->announce(ui->lblCops->text());
        break;
    }
}

bool MainWindow::onScreen(const QWidget *control) const
{
    return control && control->window() == this && control->isVisibleTo(this);
}

QTableWidget *MainWindow::currentTable() const
{
    return ui->tabWidget->currentIndex() == 1 ? ui->tableWidget_2 : ui->tableWidget;
}

void MainWindow::focusRow(QTableWidget *table, int row)
{
    // The row just traded keeps the keyboard's place; choosing it again (Enter,
    // an arrow) selects it, as every redraw leaves no row chosen.
    if (!onScreen(table) || row < 0 || row >= table->rowCount())
        return;
    table->selectionModel()->setCurrentIndex(table->model()->index(row, 0), QItemSelectionModel::NoUpdate);
    table->setFocus(Qt::OtherFocusReason);
}

void MainWindow::placeTableItems()
{
    // An item can sit in one table cell only; setItem() with the item that is
    // already there would just warn, so each item is placed once.
    const auto place = [](QTableWidget *table, const std::array<QTableWidgetItem *, ItemsPerTable> &items) {
        for (int column = 0; column < TableColumns; ++column) {
            QTableWidgetItem *header = items[HeaderItems + column];
            if (table->horizontalHeaderItem(column) != header)
                table->setHorizontalHeaderItem(column, header);
            for (int row = 0; row < CityInfo::CommodityCount; ++row) {
                QTableWidgetItem *item = items[NameItems + column * CityInfo::CommodityCount + row];
                if (table->item(row, column) != item)
                    table->setItem(row, column, item);
            }
        }
    };
    place(ui->tableWidget, marketItems);
    place(ui->tableWidget_2, stockItems);
}

void MainWindow::refreshDisplay(int exchangeIndex)
{
    const CityInfo *exchange = exchanges[exchangeIndex];
    qCDebug(lcGame) << myStock->loan();

    showScreen(Screen::Game);
    ui->btnBuy->setEnabled(false);
    ui->btnSell->setEnabled(false);
    clearRowSelection(ui->tableWidget);
    clearRowSelection(ui->tableWidget_2);

    ui->progressBar->setValue(myStock->health());
    // QTabBar relays out and repaints on every setTabText, even to the same text.
    setTabTextIfChanged(ui->tabWidget, 0, CityInfo::displayName(exchanges[currentExchange]->name()));
    setTabTextIfChanged(ui->tabWidget, 1, tr("My Stock"));
    ui->lblMoney->setText(tr("Money: $") + LocaleNumbers::format(money));
    ui->lblQty->setText(tr("Capacity: ") + LocaleNumbers::format(myStock->usedCapacity()) + QLatin1Char('/')
        + LocaleNumbers::format(myStock->capacity()));

    ui->tableWidget->setRowCount(CityInfo::CommodityCount);
    ui->tableWidget->setColumnCount(TableColumns);
    ui->lblDays->setText(tr("Day ") + LocaleNumbers::format(day));

    const QString headers[TableColumns] = { tr("Item"), tr("Price"), tr("Quantity") };
    for (int column = 0; column < TableColumns; ++column) {
        marketItems[HeaderItems + column]->setText(headers[column]);
        stockItems[HeaderItems + column]->setText(headers[column]);
    }
    const TableCells::Tables cells = TableCells::of(*exchange, *myStock);
    // A cell's text, colour, tooltip and spoken texts change together: one
    // change notice each, so its view marks the cell for repaint once.
    applyCellRoles(marketItems, cells.market);
    applyCellRoles(stockItems, cells.stock);
    placeTableItems();

    saveGame();
}

void MainWindow::on_btnNew_clicked()
{
    bool ok = false;
    const QString name
        = PlayerPrompts::askText(this, tr("Set Game Save Name"), tr("Set Game Save Name"), &ok);
    if (!ok || name.isEmpty())
        return;

    if (!writeSaveIndex(name))
        return;
    startNewGame(SavePaths::saveFileName(name));
}

void MainWindow::startNewGame(const QString &fileName)
{
    const QString path = SavedGameList::newGamePath(fileName);
    if (QFileInfo::exists(path)) {
        emit fileExists();
        return;
    }

    PlayerPrompts::showMessage(tr(
        "The world has been taken by zombies after a virus spread.\nYou and some stock traders continue to "
        "work, with crazy prices updated only once a day. You have 30 days to make as much money as "
        "possible!"));

    saveFilePath = path;
    saveFailureReported = false;
    historyKeeper->startGame(path);
    GameRules::startNewGame(day, money, *myStock, exchanges, *random);

    saveGame();
    refreshDisplay(currentExchange);
}

void MainWindow::on_fileExists() { PlayerPrompts::showMessage(tr("File already exists. Please try again")); }

void MainWindow::on_btnAbout_clicked()
{
    PlayerPrompts::showMessage(
        tr("Plaguetrade %1\n\nA virus has turned the world into zombies, but the stock exchanges still "
           "trade. Buy low, sell high, dodge the undead and pay back the money lender: you have 30 days to "
           "get rich.\n\nMore games: this is the only one so far.")
            .arg(QStringLiteral(PLAGUETRADE_VERSION)));
}

void MainWindow::on_btnOpen_clicked()
{
    const QString name = ui->comboSaves->currentText();
    SaveData data;
    QString path;
    switch (savedGames.open(name, &data, &path)) {
    case SavedGameList::OpenVerdict::Ok:
        break;
    case SavedGameList::OpenVerdict::NothingChosen:
        PlayerPrompts::showMessage(tr("You did not choose a file. Please try again"));
        return;
    case SavedGameList::OpenVerdict::NoGames:
        PlayerPrompts::showMessage(tr("There are no saved games yet. Start a new game first."));
        return;
    case SavedGameList::OpenVerdict::Damaged:
        PlayerPrompts::showMessage(
            tr("The saved game \"%1\" cannot be opened: its file is missing or damaged.").arg(name));
        return;
    }

    saveFilePath = path;
    saveFailureReported = false;
    SavedGame::restore(data, day, money, *myStock, exchanges);
    historyKeeper->openGame(path, data);
    if (GameRules::isGameOver(day, myStock->health())) {
        on_gotKilled();
        return;
    }
    refreshDisplay(currentExchange);
}

void MainWindow::on_btnNextDay_clicked()
{
    if (onScreen(ui->btnNextDay))
        endDay();
}

void MainWindow::endDay()
{
    if (!skipZombieCheck && !rollZombies())
        return;

    skipZombieCheck = false;
    const int soundsBefore = sound->requestCount();
    const int loanBefore = myStock->loan();
    const GameRules::DayEnd end = GameRules::endDay(day, *myStock, exchanges, *random);
    if (loanBefore > 0)
        historyKeeper->interestCharged(loanBefore, myStock->loan());
    if (end.loanPenalty) {
        sound->play(SoundSink::Effect::LoanGoons);
        PlayerPrompts::showMessage(tr("You haven't paid your loan! Shylock's goons give you a hiding!"));
    }

    if (end.gameOver) {
        emit gotKilled();
        saveGame();
    } else {
        warnChanges();
        refreshDisplay(currentExchange);
        saveGame();
        // A quiet day chimes; news or the goons have had their sound.
        if (sound->requestCount() == soundsBefore)
            sound->play(SoundSink::Effect::NewDay);
        announceDay();
    }
}

QLabel *MainWindow::netWorthLabel() const
{
    return ui->centralWidget->findChild<QLabel *>(QStringLiteral("lblNetWorth"));
}

void MainWindow::announceDay()
{
    QStringList parts { ui->lblDays->text(), ui->lblMoney->text() };
    if (const QLabel *netWorth = netWorthLabel())
        parts << netWorth->text();
    parts.removeAll(QString());
    notice->announce(parts.join(QStringLiteral(". ")));
}

void MainWindow::on_comboBox_currentIndexChanged(int index)
{
    // -1 comes from re-filling the items, not from the player.
    if (index < 0 || index >= ExchangeCount)
        return;
    currentExchange = index;
    endDay();
}

void MainWindow::setUpKeyboard()
{
    using GameDialogs::setShortcut;
    setShortcut(ui->btnNew, QKeySequence::New, tr("Start a new game"));
    setShortcut(ui->btnOpen, QKeySequence::Open, tr("Open the saved game chosen in the list"));
    setShortcut(ui->btnHighScores, QKeySequence(Qt::CTRL | Qt::Key_H), tr("Rank your saved games by money"));
    setShortcut(ui->btnAbout, QKeySequence(Qt::Key_F1), tr("About the game, and more games"));
    setShortcut(
        ui->btnBuy, QKeySequence(Qt::CTRL | Qt::Key_B), tr("Buy the commodity selected in the market"));
    setShortcut(
        ui->btnSell, QKeySequence(Qt::CTRL | Qt::Key_S), tr("Sell the commodity selected in your stock"));
    setShortcut(
        ui->btnNextDay, QKeySequence(Qt::CTRL | Qt::Key_D), tr("End the day: prices change overnight"));
    setShortcut(ui->btnShopping, QKeySequence(Qt::CTRL | Qt::Key_P),
        tr("Buy bags, ammunition or medical care, or see the money lender"));
    setShortcut(ui->btnRun, QKeySequence(Qt::CTRL | Qt::Key_R), tr("Try to run away from the zombies"));
    setShortcut(
        ui->btnFight, QKeySequence(Qt::CTRL | Qt::Key_F), tr("Fight the zombies with your ammunition"));

    // Shortcuts owned by a widget work only while it can be seen and used,
    // so each one belongs to its screen.
    const QKeySequence travelKeys(Qt::CTRL | Qt::Key_E);
    ui->comboBox->setToolTip(
        GameDialogs::withKeys(tr("Travel to another exchange: it costs a day"), travelKeys));
    connect(new QShortcut(travelKeys, ui->comboBox), &QShortcut::activated, this, [this] {
        ui->comboBox->setFocus(Qt::ShortcutFocusReason);
        ui->comboBox->showPopup();
    });
    const QKeySequence tabKeys[] = { QKeySequence(Qt::ALT | Qt::Key_1), QKeySequence(Qt::ALT | Qt::Key_2) };
    const QString tabTips[] = { tr("The market of the exchange you are at"), tr("What you carry") };
    QTableWidget *const tables[] = { ui->tableWidget, ui->tableWidget_2 };
    for (int tab = 0; tab < 2; ++tab) {
        ui->tabWidget->setTabToolTip(tab, GameDialogs::withKeys(tabTips[tab], tabKeys[tab]));
        connect(new QShortcut(tabKeys[tab], ui->tabWidget), &QShortcut::activated, this, [this, tab, tables] {
            // The keyboard goes to the table before its page turns: the table
            // going out of view would otherwise hand it to the next control
            // first, and a screen reader would speak that control.
            tables[tab]->setFocus(Qt::ShortcutFocusReason);
            ui->tabWidget->setCurrentIndex(tab);
            // The new page may have handed the table the focus already.
            TradingKeys::pickRowFromKeyboard(tables[tab]);
        });
    }
    connect(new QShortcut(QKeySequence::Quit, this), &QShortcut::activated, this, &QWidget::close);

    new TradingKeys(ui->comboBox, ui->tableWidget, ui->btnBuy, ui->tableWidget_2, ui->btnSell, this);
    followSelection(ui->tableWidget, ui->btnBuy);
    followSelection(ui->tableWidget_2, ui->btnSell);
}

void MainWindow::followSelection(QTableWidget *table, QPushButton *button)
{
    connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this, table, button] {
        const QModelIndexList selected = table->selectionModel()->selectedIndexes();
        if (selected.isEmpty()) {
            button->setEnabled(false);
            return;
        }
        selectedRow = selected.first().row();
        button->setEnabled(true);
    });
}

void MainWindow::applyCellRoles(
    const std::array<QTableWidgetItem *, ItemsPerTable> &items, const TableCells::Roles &roles)
{
    for (int i = 0; i < ItemsPerTable; ++i) {
        if (roles[i].isEmpty())
            continue;
        QTableWidgetItem *item = items[i];
        // The table's model sets only the roles that differ and tells the
        // view once; an item not placed yet has no view to tell.
        if (QTableWidget *table = item->tableWidget()) {
            table->model()->setItemData(table->model()->index(item->row(), item->column()), roles[i]);
        } else {
            for (auto role = roles[i].cbegin(); role != roles[i].cend(); ++role)
                item->setData(role.key(), role.value());
        }
    }
}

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
    if (!onScreen(ui->btnBuy))
        return;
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
    buyDialogBuilt()->prepare(exchanges, selectedRow, money, currentExchange, myStock);
    GameDialogs::showMaximized(buyDialog.get());
}

void MainWindow::on_Bought()
{
    const int carried = myStock->usedCapacity();
    buyDialog->completePurchase(exchanges, money, myStock);
    if (myStock->usedCapacity() > carried)
        sound->play(SoundSink::Effect::Purchase);
    refreshDisplay(currentExchange);
    focusRow(ui->tableWidget, selectedRow);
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
    if (!onScreen(ui->btnSell))
        return;
    sellDialogBuilt()->prepare(selectedRow, myStock, exchanges[currentExchange]);
    GameDialogs::showMaximized(sellDialog.get());
}

void MainWindow::on_sold()
{
    historyKeeper->saleStarting(*myStock);
    const int carried = myStock->usedCapacity();
    sellDialog->completeSale(exchanges[currentExchange], money, myStock);
    historyKeeper->saleDone(*myStock, *exchanges[currentExchange], currentExchange);
    if (myStock->usedCapacity() < carried)
        sound->play(SoundSink::Effect::Sale);
    refreshDisplay(currentExchange);
    focusRow(ui->tableWidget_2, selectedRow);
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
    if (!onScreen(ui->btnShopping))
        return;
    shoppingBuilt()->prepare(myStock, money);
    GameDialogs::showMaximized(shopping.get());
}

void MainWindow::on_shop_bought()
{
    const int cash = money;
    shopping->completeShopping(myStock, money);
    // Bags, ammunition, a doctor or a repaid loan: money spent.
    if (money < cash)
        sound->play(SoundSink::Effect::Purchase);
    refreshDisplay(currentExchange);
}

void MainWindow::warnChanges()
{
    const QString message = GameRules::marketEventMessage(*exchanges[currentExchange], *random);
    if (!message.isEmpty()) {
        sound->play(SoundSink::Effect::MarketEvent);
        PlayerPrompts::showMessage(message);
    }
}

bool MainWindow::rollZombies()
{
    ui->btnFight->setEnabled(myStock->ammo() > 0);
    if (!GameRules::zombiesAttack(*random))
        return true;

    showScreen(Screen::Encounter);
    sound->play(SoundSink::Effect::ZombiesFound);
    return false;
}

void MainWindow::on_btnFight_clicked()
{
    if (!onScreen(ui->btnFight))
        return;
    GameRules::spendFightAmmo(*myStock);
    ui->btnFight->setEnabled(myStock->ammo() > 0);
    if (GameRules::fightSucceeds(*random)) {
        sound->play(SoundSink::Effect::FightWon);
        PlayerPrompts::showMessage(tr("You shot the zombie and managed to run away!"));
        historyKeeper->encounterEnded(GameHistory::EncounterEnd::Fought);
        emit escaped();
    } else {
        sound->play(SoundSink::Effect::Injury);
        PlayerPrompts::showMessage(tr("The zombies bit and injured you!"));
        injure();
    }
}

void MainWindow::on_btnRun_clicked()
{
    if (!onScreen(ui->btnRun))
        return;
    if (GameRules::runSucceeds(*random)) {
        sound->play(SoundSink::Effect::Escape);
        PlayerPrompts::showMessage(tr("You managed to escape!"));
        historyKeeper->encounterEnded(GameHistory::EncounterEnd::RanFrom);
        skipZombieCheck = true;
        emit escaped();
    } else {
        sound->play(SoundSink::Effect::Injury);
        PlayerPrompts::showMessage(tr("Your attempt at escaping fails, the zombies injure you!"));
        injure();
    }
}

void MainWindow::injure()
{
    if (GameRules::injure(*myStock)) {
        historyKeeper->encounterEnded(GameHistory::EncounterEnd::Lost);
        emit gotKilled();
        // A death is final: the save holds it, so opening the game again
        // says it is over instead of going back to the day before.
        saveGame();
    }
    ui->progressBar->setValue(myStock->health());
}

void MainWindow::on_escaped()
{
    endDay();
    skipZombieCheck = true;
    // Back at the market after the zombies, the next thing to do is usually
    // the day's end; a new encounter has put the keyboard on Run already.
    if (onScreen(ui->btnNextDay))
        ui->btnNextDay->setFocus(Qt::OtherFocusReason);
}

void MainWindow::on_gotKilled()
{
    qCDebug(lcGame) << "got killed";
    showScreen(Screen::Start);
    const bool dayLimit = GameRules::ending(day, myStock->health()) == GameRules::Ending::DayLimit;
    sound->play(dayLimit ? SoundSink::Effect::GameEnd : SoundSink::Effect::Death);
    if (dayLimit)
        PlayerPrompts::showMessage(tr("You've reached 30 days! Start a new game and beat your high score!"));
    else
        PlayerPrompts::showMessage(tr("You are dead ! Start a new game."));
    historyKeeper->gameEnded(SavedGame::capture(day, money, *myStock, exchanges), currentExchange);
}

void MainWindow::on_btnHighScores_clicked()
{
    // The index is read afresh: a game listed by another run shows too.
    highScoresBuilt()->fillScores(SavedGameList::scores());
    GameDialogs::showMaximized(highScores.get());
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    const int width = event->size().width();
    const int height = event->size().height();
    if (height <= width) {
        if (isVertical) {
            qCDebug(lcGame) << "is Horizontal";
            moveToLayout({ ui->tabWidget }, ui->horizontalLayout_2);
            // The net worth joins the figures beside the tables: in the tables'
            // corner it would make the window wider than a phone held upright,
            // and a turn could not land at the screen's size.
            QLabel *netWorth = netWorthLabel();
            moveToLayout({ ui->lblMoney, ui->lblDays, ui->lblQty }, ui->verticalLayout);
            if (netWorth) {
                moveToLayout({ netWorth }, ui->verticalLayout);
                netWorth->setVisible(shownScreen == Screen::Game);
            }
            moveToLayout({ ui->progressBar }, ui->verticalLayout);
            moveToLayout({ ui->btnBuy, ui->btnSell }, ui->horizontalLayout_6);
            moveToLayout({ ui->btnNextDay, ui->comboBox, ui->btnShopping }, ui->verticalLayout);
            isVertical = false;
        }
    } else {
        if (!isVertical) {
            qCDebug(lcGame) << "is Vertical";
            moveToLayout({ ui->lblMoney, ui->lblDays, ui->lblQty }, ui->horizontalLayout_7);
            moveToLayout({ ui->tabWidget, ui->progressBar }, ui->verticalLayout_4);
            moveToLayout({ ui->btnBuy, ui->btnSell, ui->btnNextDay }, ui->horizontalLayout_8);
            moveToLayout({ ui->comboBox, ui->btnShopping }, ui->horizontalLayout_9);
            // Back to the corner, where the full width leaves it room.
            QWidget *corner = ui->tabWidget->cornerWidget(Qt::TopRightCorner);
            auto *cornerRow = corner ? qobject_cast<QBoxLayout *>(corner->layout()) : nullptr;
            if (QLabel *netWorth = netWorthLabel();
                netWorth && cornerRow && cornerRow->indexOf(netWorth) < 0) {
                ui->verticalLayout->removeWidget(netWorth);
                cornerRow->insertWidget(0, netWorth);
            }
        }
        isVertical = true;
    }
}

void MainWindow::moveToLayout(std::initializer_list<QWidget *> widgets, QBoxLayout *layout)
{
    // Take each widget out of the layout that holds it first, so it is never
    // listed twice and Qt has nothing to warn about.
    for (QWidget *widget : widgets) {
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
    if (saveFilePath.isEmpty())
        return;
    const SaveData data = SavedGame::capture(day, money, *myStock, exchanges);
    QByteArray bytes;
    const bool written = saveWriter->write(saveFilePath, data, &bytes);
    historyKeeper->saved(data, currentExchange, written, bytes);
    if (written || saveFailureReported)
        return;
    // Tell the player once per game; the previous save stays whole.
    saveFailureReported = true;
    PlayerPrompts::showMessage(
        tr("Your game could not be saved to %1. The last save is kept, but new progress is not stored.")
            .arg(saveFilePath));
}

bool MainWindow::writeSaveIndex(const QString &name)
{
    switch (savedGames.add(name)) {
    case SavedGameList::NewGameVerdict::Ok:
        break;
    case SavedGameList::NewGameVerdict::TooLong:
        PlayerPrompts::showMessage(tr("That name is too long. A save name can have at most %1 characters "
                                      "(fewer in some scripts). Please choose a shorter one.")
                                       .arg(SavedGameList::maxNameLength()));
        return false;
    case SavedGameList::NewGameVerdict::NotAFileName:
        PlayerPrompts::showMessage(
            tr("A save name cannot contain \"/\" or start with a dot. Please choose another name."));
        return false;
    case SavedGameList::NewGameVerdict::Placeholder:
        PlayerPrompts::showMessage(
            tr("\"%1\" cannot be used as a save name. Please choose another name.").arg(name));
        return false;
    case SavedGameList::NewGameVerdict::IndexTooLarge:
        PlayerPrompts::showMessage(
            tr("The list of saved games is full, so no new game can be added to it. Your saved games "
               "are kept and can still be opened."));
        return false;
    case SavedGameList::NewGameVerdict::IndexUnreadable:
        PlayerPrompts::showMessage(
            tr("The list of saved games in %1 cannot be read, so no new game can be added "
               "without losing the others. Your saved games are kept.")
                .arg(SavedGameList::indexPath()));
        return false;
    case SavedGameList::NewGameVerdict::IndexNotWritten:
        PlayerPrompts::showMessage(
            tr("The list of saved games in %1 could not be written, so the new game was not started.")
                .arg(SavedGameList::indexPath()));
        return false;
    }
    ui->comboSaves->addItem(name);
    // The placeholder goes once the first game is listed.
    if (saveCount() == 1 && ui->comboSaves->itemText(0) == noSavesEntry())
        ui->comboSaves->removeItem(0);
    return true;
}

void MainWindow::loadSaveIndex()
{
    savedGames.load();
    const QStringList &names = savedGames.names();
    qCDebug(lcGame) << "first text: " << ui->comboSaves->itemText(0);
    if (names.isEmpty()) {
        if (ui->comboSaves->count() == 0 || ui->comboSaves->itemText(0) != noSavesEntry())
            ui->comboSaves->addItem(noSavesEntry());
        qCDebug(lcGame) << "putting No Saves";
        return;
    }
    if (ui->comboSaves->count() > 0 && ui->comboSaves->itemText(0) == noSavesEntry()) {
        qCDebug(lcGame) << "removing item";
        ui->comboSaves->removeItem(0);
    }
    for (int i = 0; i < names.size() && i < GameDialogs::DebugLinesPerList; ++i)
        qCDebug(lcGame) << "file found: " << names[i];
    if (names.size() > GameDialogs::DebugLinesPerList)
        qCDebug(lcGame) << "and" << names.size() - GameDialogs::DebugLinesPerList << "more files";
    // One insertion for the whole list; the full name of each entry is its
    // tooltip, since the selector may show it elided.
    qobject_cast<SaveListModel *>(ui->comboSaves->model())->appendNamesWithToolTips(names);
}

void MainWindow::setUpSaveSelector()
{
    // Sized by a few characters, never by its longest name: a long name would
    // otherwise widen the window past the screen (and measuring thousands of
    // names slows the start). What does not fit is elided; the tooltip shows it whole.
    QComboBox *saves = ui->comboSaves;
    saves->setModel(new SaveListModel(saves));
    saves->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    saves->setMinimumContentsLength(SelectorMinimumCharacters);
    saves->view()->setTextElideMode(Qt::ElideMiddle);
    GameDialogs::labelForScreenReaders(saves);
    connect(saves, &QComboBox::currentTextChanged, saves, &QComboBox::setToolTip);
}

void MainWindow::clearRowSelection(QTableWidget *table)
{
    table->clearSelection();
    table->setCurrentItem(nullptr);
}
