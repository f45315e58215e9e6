// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>
#include <QString>

#include <array>

class RandomSource;

// One market record: an exchange with its ten commodities, or the player's own
// holdings (then the price slots hold average purchase prices and the extra
// fields carry bags, health, ammunition and the loan).
class CityInfo : public QObject
{
    Q_OBJECT

public:
    static constexpr int CommodityCount = 10;
    static constexpr int NoMarketEvent = 10;
    static constexpr int FallEventBase = 100;

    explicit CityInfo(QObject *parent = nullptr);

    QString name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    QString commodityName(int i) const { return commodityNames[i]; }
    void setCommodityName(int i, const QString &name) { commodityNames[i] = name; }
    int price(int i) const { return prices[i]; }
    void setPrice(int i, int price) { prices[i] = price; }
    int quantity(int i) const { return quantities[i]; }
    void setQuantity(int i, int quantity) { quantities[i] = quantity; }
    bool isRising(int i) const { return rising[i]; }
    // The price before the last updatePrices(); 0 until the first one.
    int previousPrice(int i) const { return previousPrices[i]; }
    int capacity() const { return m_capacity; }
    void setCapacity(int capacity) { m_capacity = capacity; }
    int usedCapacity() const { return m_usedCapacity; }
    void setUsedCapacity(int used) { m_usedCapacity = used; }
    int health() const { return m_health; }
    void setHealth(int health) { m_health = health; }
    int ammo() const { return m_ammo; }
    void setAmmo(int ammo) { m_ammo = ammo; }
    int loan() const { return m_loan; }
    void setLoan(int loan) { m_loan = loan; }
    int loanDays() const { return m_loanDays; }
    void setLoanDays(int days) { m_loanDays = days; }
    // 0..9: that commodity rose twentyfold; 100..109: it fell to a twentieth;
    // NoMarketEvent otherwise. The highest qualifying index wins.
    int marketEvent() const { return m_marketEvent; }

    // The daily redraw: for each commodity a price in 100..50000, then a
    // quantity in 0..100, independent of yesterday.
    void updatePrices(RandomSource &random);

    // No price is known from before: today's prices (if any) compare with
    // nothing, as on the first day of the first game of a run.
    void forgetPreviousPrices();
    // Yesterday's prices as a record of the game says they were; whether each
    // price rose follows from them. The market event is not redrawn.
    void restorePreviousPrices(const std::array<int, CommodityCount> &yesterday);

    // The ten commodity names, in the index order every table and file uses.
    static QString defaultCommodityName(int i);
    // A commodity or exchange name as the player reads it, in the game's language.
    static QString displayName(const QString &name);

private:
    QString m_name;
    std::array<QString, CommodityCount> commodityNames;
    std::array<int, CommodityCount> prices {};
    std::array<int, CommodityCount> quantities {};
    std::array<bool, CommodityCount> rising {};
    std::array<int, CommodityCount> previousPrices {};
    int m_capacity = 100;
    int m_usedCapacity = 0;
    int m_health = 100;
    int m_ammo = 0;
    int m_loan = 0;
    int m_loanDays = 0;
    int m_marketEvent = NoMarketEvent;
};
