// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <QtGlobal>

#include <array>

// One game as its save file holds it, field for field in file order. A plain
// value: the main window copies its state in before saving and out after reading.
struct SaveData
{
    static constexpr int CommodityCount = 10;
    static constexpr int ExchangeCount = 5;

    // The player's stake in one commodity: average purchase price and units held.
    struct Holding
    {
        qint32 price = 0;
        qint32 quantity = 0;
    };

    struct Commodity
    {
        QString name;
        qint32 price = 0;
        qint32 quantity = 0;
    };

    struct ExchangeData
    {
        QString name;
        std::array<Commodity, CommodityCount> commodities;
    };

    qint32 day = 0;
    qint32 money = 0;
    QString playerName;
    qint32 capacity = 0;
    qint32 usedCapacity = 0;
    qint32 ammo = 0;
    qint32 health = 0;
    qint32 loan = 0;
    qint32 loanDays = 0;
    std::array<Holding, CommodityCount> holdings;
    std::array<ExchangeData, ExchangeCount> exchanges;
};

// Equality of every field. Note QString equality does not tell a null string
// from an empty one, although the file does.
bool operator==(const SaveData::Holding &a, const SaveData::Holding &b);
bool operator!=(const SaveData::Holding &a, const SaveData::Holding &b);
bool operator==(const SaveData::Commodity &a, const SaveData::Commodity &b);
bool operator!=(const SaveData::Commodity &a, const SaveData::Commodity &b);
bool operator==(const SaveData::ExchangeData &a, const SaveData::ExchangeData &b);
bool operator!=(const SaveData::ExchangeData &a, const SaveData::ExchangeData &b);
bool operator==(const SaveData &a, const SaveData &b);
bool operator!=(const SaveData &a, const SaveData &b);
