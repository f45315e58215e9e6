// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "savedgame.h"

#include "cityinfo.h"
#include "savedata.h"

namespace SavedGame {

// Both loops index SaveData's fixed arrays by the game's own counts; these asserts stop the build
// if either size drifts apart.
static_assert(SaveData::ExchangeCount == GameRules::ExchangeCount, "a save holds every exchange");
static_assert(SaveData::CommodityCount == CityInfo::CommodityCount, "a save holds every commodity");

SaveData capture(int day, int money, const CityInfo &player, const GameRules::Exchanges &exchanges)
{
    SaveData data;
    data.day = day;
    data.money = money;
    data.playerName = player.name();
    data.capacity = player.capacity();
    data.usedCapacity = player.usedCapacity();
    data.ammo = player.ammo();
    data.health = player.health();
    data.loan = player.loan();
    data.loanDays = player.loanDays();
    // Each holding is stored at the same index as the player's commodity, so restore maps it back
    // by position.
    for (int i = 0; i < CityInfo::CommodityCount; ++i) {
        data.holdings[i].price = player.price(i);
        data.holdings[i].quantity = player.quantity(i);
    }
    // Exchange names and commodity names are stored with prices and quantities, so a restored
    // market takes back its labels too.
    for (int e = 0; e < GameRules::ExchangeCount; ++e) {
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

void restore(
    const SaveData &data, int &day, int &money, CityInfo &player, const GameRules::Exchanges &exchanges)
{
    // The day, the cash and every player counter are restored for every save, finished or not.
    day = data.day;
    money = data.money;
    player.setName(data.playerName);
    player.setCapacity(data.capacity);
    player.setUsedCapacity(data.usedCapacity);
    player.setAmmo(data.ammo);
    player.setHealth(data.health);
    player.setLoan(data.loan);
    player.setLoanDays(data.loanDays);
    // This test runs on the day and health just taken from the save; a finished game stops here,
    // so its holdings and markets keep whatever the window held.
    if (GameRules::isGameOver(day, player.health()))
        return;
    for (int i = 0; i < CityInfo::CommodityCount; ++i) {
        player.setPrice(i, data.holdings[i].price);
        player.setQuantity(i, data.holdings[i].quantity);
    }
    // Names are set before prices and quantities on each exchange; anything SaveData lacks stays
    // as the running game left it.
    for (int e = 0; e < GameRules::ExchangeCount; ++e) {
        const SaveData::ExchangeData &in = data.exchanges[e];
        exchanges[e]->setName(in.name);
        for (int i = 0; i < CityInfo::CommodityCount; ++i) {
            exchanges[e]->setCommodityName(i, in.commodities[i].name);
            exchanges[e]->setPrice(i, in.commodities[i].price);
            exchanges[e]->setQuantity(i, in.commodities[i].quantity);
        }
    }
}

} // namespace SavedGame
