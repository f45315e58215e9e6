// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "dialogbanners.h"
#include "loans.h"
#include "strictwarnings.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include <climits>
#include <memory>

class TestLoans : public QObject
{
    Q_OBJECT

private slots:
    void init();
    // Destroys the dialog after each test function, before init() builds the next one.
    void cleanup() { dialog.reset(); }
    void initTestCase() { DialogBanners::pointAtUnavailableServer(); }
    void formAndBanner();
    void loan_data();
    void loan();
    void actionAsksAndCancelDoesNot();

private:
    std::unique_ptr<Loans> dialog;
    template <typename T> T *child(const char *name)
    {
        return dialog->findChild<T *>(QString::fromLatin1(name));
    }
};

// A dialog of its own for every test function, so each one passes alone.
void TestLoans::init()
{
    StrictWarnings::enable();
    dialog = std::make_unique<Loans>();
}

void TestLoans::formAndBanner()
{
    QCOMPARE(dialog->objectName(), QStringLiteral("Loans"));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Loans"));
    // Before any prepare call the dialog is not borrowing, and its button carries both actions'
    // names.
    QVERIFY(!dialog->isBorrowing());
    QCOMPARE(child<QPushButton>("btnAction")->text(), QStringLiteral("Take it | Pay"));
    QVERIFY(child<QLabel>("lblShylock")->wordWrap());
    QCOMPARE(child<QSpinBox>("spinBox")->minimum(), 0);

    QCOMPARE(DialogBanners::settings(dialog.get()), DialogBanners::expected(AdAPI::AdUserData::AdTypeImage));
}

// Borrowing offers up to 100000 whatever is owed, and both sums rise by the amount. Paying offers
// min(owed, cash), and both sums fall by it.
void TestLoans::loan_data()
{
    QTest::addColumn<bool>("borrow");
    QTest::addColumn<int>("loan");
    QTest::addColumn<int>("money");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("amount");
    QTest::addColumn<int>("loanAfter");
    QTest::addColumn<int>("moneyAfter");

    // Owed becomes 0 + 20000, and cash becomes 5000 + 20000 = 25000.
    QTest::newRow("borrow 20000 owing nothing") << true << 0 << 5000 << 100000 << 20000 << 20000 << 25000;
    QTest::newRow("borrow 10000 more") << true << 20000 << 25000 << 100000 << 10000 << 30000 << 35000;
    // Owing 900000 still offers 100000, which takes the debt to 1000000.
    QTest::newRow("borrow maximum ignores the debt")
        << true << 900000 << 0 << 100000 << 100000 << 1000000 << 100000;
    QTest::newRow("borrow 0 moves nothing") << true << 700 << 800 << 100000 << 0 << 700 << 800;

    // min(30000, 12000) = 12000 is paid, leaving 18000 owed and no cash.
    QTest::newRow("pay limited by cash: min(30000, 12000)")
        << false << 30000 << 12000 << 12000 << 12000 << 18000 << 0;
    QTest::newRow("pay limited by debt: min(3000, 50000)")
        << false << 3000 << 50000 << 3000 << 3000 << 0 << 47000;
    QTest::newRow("pay part") << false << 3000 << 50000 << 3000 << 1000 << 2000 << 49000;
    QTest::newRow("pay 0 moves nothing") << false << 3000 << 50000 << 3000 << 0 << 3000 << 50000;

    // Both sums move by the same amount, never past the largest int, and the
    // spin box offers exactly what will be lent.
    QTest::newRow("debt near the limit offers what fits")
        << true << INT_MAX - 10 << 0 << 10 << 10 << INT_MAX << 10;
    // Cash of INT_MAX - 5 limits the offer to the 5 that still fit in it.
    QTest::newRow("cash near the limit offers what fits")
        << true << 0 << INT_MAX - 5 << 5 << 5 << 5 << INT_MAX;
    QTest::newRow("debt at the limit: nothing to lend") << true << INT_MAX << 0 << 0 << 0 << INT_MAX << 0;
    // Cash of -20 does not shrink the offer: -20 + 100 = 80.
    QTest::newRow("negative cash still borrows the most") << true << 0 << -20 << 100000 << 100 << 100 << 80;

    // A limit of 0 disables the action button.
    QTest::newRow("pay with nothing owed") << false << 0 << 5000 << 0 << 0 << 0 << 5000;
    QTest::newRow("pay without cash") << false << 3000 << 0 << 0 << 0 << 3000 << 0;
    // Owing -50 offers 0, just as owing nothing does.
    QTest::newRow("negative debt from a damaged save pays nothing")
        << false << -50 << 1000 << 0 << 0 << -50 << 1000;
}

void TestLoans::loan()
{
    QFETCH(bool, borrow);
    QFETCH(int, loan);
    QFETCH(int, money);
    QFETCH(int, maximum);
    QFETCH(int, amount);

    if (borrow)
        dialog->prepareBorrow(loan, money);
    else
        dialog->preparePay(loan, money);
    QCOMPARE(dialog->isBorrowing(), borrow);
    QCOMPARE(
        child<QPushButton>("btnAction")->text(), borrow ? QStringLiteral("Borrow") : QStringLiteral("Pay"));
    QCOMPARE(child<QLabel>("lblOwed")->text(), QStringLiteral("Owed: $%1").arg(loan));
    QCOMPARE(child<QLabel>("lblMoney")->text(), QStringLiteral("Money: $%1").arg(money));
    QCOMPARE(child<QSpinBox>("spinBox")->maximum(), maximum);
    // The action button is enabled only when the offer is above 0.
    QCOMPARE(child<QPushButton>("btnAction")->isEnabled(), maximum > 0);

    // Every row's amount lies within the offer, so setValue is not clamped.
    child<QSpinBox>("spinBox")->setValue(amount);
    dialog->show();
    // applyLoan() writes both sums back into loan and money and closes the dialog.
    dialog->applyLoan(loan, money);
    QTEST(loan, "loanAfter");
    QTEST(money, "moneyAfter");
    QVERIFY(!dialog->isVisible());

    // The next preparation shows the new amounts.
    dialog->prepareBorrow(loan, money);
    QCOMPARE(child<QLabel>("lblOwed")->text(), QStringLiteral("Owed: $%1").arg(loan));
    QCOMPARE(child<QLabel>("lblMoney")->text(), QStringLiteral("Money: $%1").arg(money));
}

void TestLoans::actionAsksAndCancelDoesNot()
{
    // prepareBorrow(0, 0) offers 100000, so the action button is enabled for the click below.
    dialog->prepareBorrow(0, 0);
    dialog->show();
    QSignalSpy completed(dialog.get(), &Loans::completed);
    QVERIFY(completed.isValid());
    // Cancel hides the dialog without emitting completed.
    child<QPushButton>("btnCancel")->click();
    QVERIFY(!dialog->isVisible());
    QCOMPARE(completed.count(), 0);

    dialog->show();
    child<QPushButton>("btnAction")->click();
    QCOMPARE(completed.count(), 1);
    // Only applyLoan() closes: the shop still has to take the amounts.
    QVERIFY(dialog->isVisible());
}

QTEST_MAIN(TestLoans)
#include "tst_loans.moc"
