// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "savedata.h"

// Each operator compares all fields of its type.
bool operator==(const SaveData::Holding &a, const SaveData::Holding &b)
{
    return a.price == b.price && a.quantity == b.quantity;
}

// Each != is the negation of its ==, so the two can never disagree.
bool operator!=(const SaveData::Holding &a, const SaveData::Holding &b) { return !(a == b); }

bool operator==(const SaveData::Commodity &a, const SaveData::Commodity &b)
{
    return a.name == b.name && a.price == b.price && a.quantity == b.quantity;
}

bool operator!=(const SaveData::Commodity &a, const SaveData::Commodity &b) { return !(a == b); }

bool operator==(const SaveData::ExchangeData &a, const SaveData::ExchangeData &b)
{
    return a.name == b.name && a.commodities == b.commodities;
}

bool operator!=(const SaveData::ExchangeData &a, const SaveData::ExchangeData &b) { return !(a == b); }

// Fields are compared in file order; holdings and exchanges go through std::array's element-wise
// ==, which uses the operators above for each element.
bool operator==(const SaveData &a, const SaveData &b)
{
    return a.day == b.day && a.money == b.money && a.playerName == b.playerName && a.capacity == b.capacity
        && a.usedCapacity == b.usedCapacity && a.ammo == b.ammo && a.health == b.health && a.loan == b.loan
        && a.loanDays == b.loanDays && a.holdings == b.holdings && a.exchanges == b.exchanges;
}

bool operator!=(const SaveData &a, const SaveData &b) { return !(a == b); }
