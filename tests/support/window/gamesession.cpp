// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "gamesession.h"

#include "savefile.h"
#include "saveindex.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QSettings>
#include <QTest>

GameSession::GameSession()
    : random({}, 0)
    , previousHome(qgetenv("HOME"))
{
    // HOME is redirected to the temporary directory. previousHome was read before this, so the
    // destructor can put the old value back.
    qputenv("HOME", homeDir.path().toLocal8Bit());
    // The player's preferences stay in this home too.
    QSettings::setPath(
        QSettings::NativeFormat, QSettings::UserScope, homeDir.path() + QStringLiteral("/.config"));
}

GameSession::~GameSession()
{
    // The window is destroyed first, while HOME still names the test's home, and only then is HOME
    // restored.
    mainWindow.reset();
    qputenv("HOME", previousHome);
}

MainWindow &GameSession::window()
{
    // Built on first use, so a test can write saves and the index under home() before the window
    // exists.
    if (!mainWindow)
        mainWindow = std::make_unique<MainWindow>(nullptr, &random, &sound);
    return *mainWindow;
}

void GameSession::destroyWindow() { mainWindow.reset(); }

QString GameSession::savePath(const QString &name) const
{
    // With name "a" this gives "<home>/saves/a.bin".
    return homeDir.path() + QStringLiteral("/saves/") + name + QStringLiteral(".bin");
}

QString GameSession::indexPath() const { return homeDir.path() + QStringLiteral("/saves.bin"); }

void GameSession::click(const char *objectName)
{
    auto *button = find<QAbstractButton>(objectName);
    if (!button) {
        // qFail records the failure at this location but does not end the calling test function.
        // The return keeps a null button from being clicked.
        QTest::qFail(
            qPrintable(
                QStringLiteral("the window has no button named %1").arg(QString::fromLatin1(objectName))),
            __FILE__, __LINE__);
        return;
    }
    button->click();
}

QString GameSession::text(const char *objectName)
{
    // A label is checked before a button. An objectName that matches neither gives an empty
    // string.
    if (auto *label = find<QLabel>(objectName))
        return label->text();
    if (auto *button = find<QAbstractButton>(objectName))
        return button->text();
    return QString();
}

void GameSession::newGame(const QString &name)
{
    // The name is queued before the click, so it is waiting when the click asks for a name.
    recorder.answers << name;
    click("btnNew");
}

void GameSession::openGame(const QString &name, const SaveData &data)
{
    // Both files are written before find() builds the window, if none exists yet. The index lists
    // only this save.
    QDir(homeDir.path()).mkpath(QStringLiteral("saves"));
    SaveFile::write(savePath(name), data);
    SaveIndex::write(indexPath(), { name });
    auto *saves = find<QComboBox>("comboSaves");
    // If the name is not listed, findText gives -1 and the combo is left with no current item.
    saves->setCurrentIndex(saves->findText(name));
    click("btnOpen");
}

SaveData GameSession::freshGame()
{
    // The loops index these arrays by SaveData::ExchangeCount and CommodityCount, so those counts
    // must not exceed 5 and 10.
    static const char *const exchanges[] = { "NASDAQ", "NYSE", "EuroNext", "Tokyo SE", "London SE" };
    static const char *const commodities[] = { "Gold", "Silver", "Platinum", "Copper", "Sweet Crude",
        "Brent Crude", "Uranium", "Natural gas", "Chocolate", "Coffee" };
    SaveData data;
    data.money = 10000;
    data.playerName = QStringLiteral("Me");
    data.capacity = 100;
    data.health = 100;
    for (int e = 0; e < SaveData::ExchangeCount; ++e) {
        data.exchanges[e].name = QString::fromLatin1(exchanges[e]);
        for (int i = 0; i < SaveData::CommodityCount; ++i) {
            data.exchanges[e].commodities[i].name = QString::fromLatin1(commodities[i]);
            data.exchanges[e].commodities[i].price = 100;
        }
    }
    return data;
}
