// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "mainwindow.h"
#include "pinnedrandomsource.h"
#include "playerprompts.h"
#include "savefile.h"
#include "strictwarnings.h"

#include <QAbstractButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Starts a new game in a home of its own with the given source and returns
// the exchanges as the first save holds them.
std::array<SaveData::ExchangeData, SaveData::ExchangeCount> firstPrices(RandomSource &random)
{
    QTemporaryDir home;
    const QByteArray previousHome = qgetenv("HOME");
    qputenv("HOME", home.path().toLocal8Bit());
    PlayerPrompts::setMessageHandler([](const QString &) {});
    PlayerPrompts::setTextHandler([](QWidget *, const QString &, const QString &, const QString &, bool *ok) {
        *ok = true;
        return QStringLiteral("seeded");
    });
    SaveData save;
    {
        MainWindow window(nullptr, &random);
        window.findChild<QAbstractButton *>(QStringLiteral("btnNew"))->click();
        SaveFile::read(home.path() + QStringLiteral("/saves/seeded.bin"), &save);
    }
    PlayerPrompts::setMessageHandler({});
    PlayerPrompts::setTextHandler({});
    qputenv("HOME", previousHome);
    return save.exchanges;
}

} // namespace

class TestSeededGame : public QObject
{
    Q_OBJECT

private slots:
    void init() { StrictWarnings::enable(); }
    void sameSeedSamePrices();
    void otherSeedOtherPrices();
};

void TestSeededGame::sameSeedSamePrices()
{
    // The window seeds its source from the clock; a pinned seed wins.
    PinnedRandomSource first(42);
    PinnedRandomSource second(42);
    const auto a = firstPrices(first);
    const auto b = firstPrices(second);
    QVERIFY(a == b);
    QVERIFY(a[0].commodities[0].price >= 100 && a[0].commodities[0].price <= 50000);
}

void TestSeededGame::otherSeedOtherPrices()
{
    PinnedRandomSource first(42);
    PinnedRandomSource second(43);
    QVERIFY(firstPrices(first) != firstPrices(second));
}

QTEST_MAIN(TestSeededGame)
#include "tst_seededgame.moc"
