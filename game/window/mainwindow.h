// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include "gamerules.h"
#include "savedgamelist.h"
#include "tablecells.h"

#include <QMainWindow>
#include <QString>

#include <array>
#include <initializer_list>
#include <memory>

namespace Ui {
class MainWindow;
}

class BuyDialog;
class CityInfo;
class HighScores;
class HistoryKeeper;
class RandomSource;
class SaveWriter;
class ScreenReaderNotice;
class SellDialog;
class Shopping;
class SoundSink;
class SoundSwitch;
class QBoxLayout;
class QLabel;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

// The game's only top-level window. It holds the game state, switches between
// the start, game and encounter screens by showing and hiding widgets of its
// form, and writes the save file after every change of state.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    static constexpr int ExchangeCount = GameRules::ExchangeCount;
    // Each table's items: a block of ten per column (names, prices,
    // quantities), then the three column headers.
    static constexpr int TableColumns = TableCells::TableColumns;
    static constexpr int NameItems = TableCells::NameItems;
    static constexpr int PriceItems = TableCells::PriceItems;
    static constexpr int QuantityItems = TableCells::QuantityItems;
    static constexpr int HeaderItems = TableCells::HeaderItems;
    static constexpr int ItemsPerTable = TableCells::ItemsPerTable;
    // The save selector asks for room for this many characters, whatever its names.
    static constexpr int SelectorMinimumCharacters = 12;

    // `random` drives prices, encounters and market news; the window does not
    // own it. Null means a time-seeded source of the window's own. `sound`
    // hears what happens (not owned; null: no sound), unless the player muted it.
    explicit MainWindow(
        QWidget *parent = nullptr, RandomSource *random = nullptr, SoundSink *sound = nullptr);
    ~MainWindow() override;

    // 0 portrait, 1 landscape, anything else follows the device.
    void setOrientation(int orientation);
    int orientation() const { return requestedOrientation; }
    void showExpanded();

    // Starts a game stored as fileName inside the save directory; refuses a
    // name whose file already exists.
    void startNewGame(const QString &fileName);

signals:
    void fileExists();
    void escaped();
    void gotKilled();

private slots:
    void on_btnNew_clicked();
    void on_fileExists();
    void on_btnAbout_clicked();
    void on_btnOpen_clicked();
    void on_btnNextDay_clicked();
    void on_comboBox_currentIndexChanged(int index);
    void on_tableWidget_cellClicked(int row, int column);
    void on_tableWidget_cellActivated(int row, int column);
    void on_btnBuy_clicked();
    void on_Bought();
    void on_tableWidget_2_cellActivated(int row, int column);
    void on_tableWidget_2_cellClicked(int row, int column);
    void on_btnSell_clicked();
    void on_sold();
    void on_tabWidget_currentChanged(int index);
    void on_btnShopping_clicked();
    void warnChanges();
    void on_btnFight_clicked();
    void on_btnRun_clicked();
    void on_escaped();
    void on_gotKilled();
    void on_btnHighScores_clicked();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // Not a slot: its name would make the form's connect-by-name look for a
    // child called "shop". Connected to the shop's bought() by the constructor.
    void on_shop_bought();

    BuyDialog *buyDialogBuilt();
    SellDialog *sellDialogBuilt();
    Shopping *shoppingBuilt();
    HighScores *highScoresBuilt();

    void refreshDisplay(int exchangeIndex);
    void saveGame();
    // Lists a new game and writes the index; on a refusal the player is told
    // why and the selector is as before.
    bool writeSaveIndex(const QString &name);
    void loadSaveIndex();
    // The number of games the index lists; the list keeps it.
    int saveCount() const { return savedGames.count(); }
    bool rollZombies();
    void injure();

    enum class Screen { Start, Game, Encounter };
    Screen shownScreen = Screen::Start;
    // Shows the widgets of one screen and hides every other screen's.
    void showScreen(Screen screen);
    // The keyboard goes to a control of the screen just shown.
    void focusScreen(Screen screen);
    // On the screen shown: only such a control may act, whatever reached it
    // (a key, a shortcut, a screen reader's action).
    bool onScreen(const QWidget *control) const;
    QTableWidget *currentTable() const;
    void focusRow(QTableWidget *table, int row);
    // The day transition, whoever asks for it (Next Day, travel, an escape).
    void endDay();
    // Tells a screen reader the new day with the money and the net worth.
    void announceDay();
    // The history's net worth, which sits in the tables' corner in portrait
    // and with the other figures in landscape.
    QLabel *netWorthLabel() const;
    void placeSoundButtons();
    void setUpSaveSelector();
    // Shortcuts with their tooltips, the exchange selector's keys and the
    // tables' keys: a whole game can be played from the keyboard.
    void setUpKeyboard();
    // The table's selected row is the one its button acts on, however it
    // was chosen (click, arrow keys): the button is enabled while a row is
    // selected and selectedRow follows.
    void followSelection(QTableWidget *table, QPushButton *button);
    // The roles a refresh gives each cell, applied per cell in one go.
    static void applyCellRoles(
        const std::array<QTableWidgetItem *, ItemsPerTable> &items, const TableCells::Roles &roles);
    static void clearRowSelection(QTableWidget *table);
    void placeTableItems();
    static void moveToLayout(std::initializer_list<QWidget *> widgets, QBoxLayout *layout);

    std::unique_ptr<Ui::MainWindow> ui;
    std::unique_ptr<RandomSource> ownRandom;
    RandomSource *random;
    GameRules::Exchanges exchanges {};
    int day = 0;
    std::array<QTableWidgetItem *, ItemsPerTable> marketItems {};
    std::array<QTableWidgetItem *, ItemsPerTable> stockItems {};
    int currentExchange = 0;
    QString saveFilePath;
    int money = 10000;
    int selectedRow = 0;
    CityInfo *myStock = nullptr;
    std::unique_ptr<BuyDialog> buyDialog;
    std::unique_ptr<SellDialog> sellDialog;
    std::unique_ptr<Shopping> shopping;
    bool isVertical = true;
    std::unique_ptr<HighScores> highScores;
    bool skipZombieCheck = false;
    int requestedOrientation = 2;
    bool saveFailureReported = false;
    // Skips rewriting a save whose bytes did not change since the last write.
    std::unique_ptr<SaveWriter> saveWriter;
    // The saved games: the selector shows them, the list keeps them.
    SavedGameList savedGames;
    HistoryKeeper *historyKeeper = nullptr; // a child: price history, net worth, end-of-game report
    SoundSwitch *sound = nullptr; // a child: the mute switch in front of the sound sink
    QWidget *startSoundButton = nullptr; // the switch's button on the start screen
    ScreenReaderNotice *notice = nullptr; // a child: what a screen reader hears unasked
};
