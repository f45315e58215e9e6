// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "adreloadpolicy.h"

#include <QRegularExpression>
#include <QTest>

#include <limits>

using AdAPI::AdReloadPolicy;

namespace {

// A random source that always answers `value`: 0.5 means no jitter, 0.0 the
// largest shortening, just under 1.0 the largest lengthening.
AdReloadPolicy::RandomSource constant(double value)
{
    // The lambda captures the value by copy, so every call of the returned source gives the same
    // draw and nextDelay() becomes exactly predictable.
    return [value] { return value; };
}

} // namespace

class tst_AdReloadPolicy : public QObject
{
    Q_OBJECT

private slots:
    // The pattern matches any message and no test here announces one with ignoreMessage, so any
    // warning printed during a test fails it.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }
    void intervalIsHeldWithinBounds_data();
    void intervalIsHeldWithinBounds();
    void backoffDoublesUpToTenMinutesAndResetsOnSuccess();
    void backoffNeverWaitsLessThanALongInterval();
    void jitterSpreadsEveryWaitByAtMostTenPercent_data();
    void jitterSpreadsEveryWaitByAtMostTenPercent();
    void libraryJitterDiffersBetweenDraws();
    void fixedModeIgnoresFailuresAndJitter();
};

// Requests outside 15000 to 3600000 ms are expected to clamp to the nearer bound, so zero,
// negatives and int max land on 15000 or 3600000. Values inside the range pass through unchanged.
void tst_AdReloadPolicy::intervalIsHeldWithinBounds_data()
{
    QTest::addColumn<int>("requested");
    QTest::addColumn<int>("held");
    QTest::newRow("default") << AdReloadPolicy::DefaultInterval << 30000;
    QTest::newRow("lowest accepted") << 15000 << 15000;
    QTest::newRow("highest accepted") << 3600000 << 3600000;
    QTest::newRow("a minute") << 60000 << 60000;
    QTest::newRow("just below the lowest") << 14999 << 15000;
    QTest::newRow("zero") << 0 << 15000;
    QTest::newRow("negative") << -30000 << 15000;
    QTest::newRow("just above an hour") << 3600001 << 3600000;
    // int max checks that clamping at the top does not wrap round to a small or negative interval.
    QTest::newRow("int max") << std::numeric_limits<int>::max() << 3600000;
}

void tst_AdReloadPolicy::intervalIsHeldWithinBounds()
{
    QFETCH(int, requested);
    QFETCH(int, held);
    AdReloadPolicy policy(constant(0.5));
    policy.setInterval(requested);
    QCOMPARE(policy.interval(), held);
    // With the 0.5 draw the jitter is neutral, so the first delay must equal the held interval
    // itself.
    QCOMPARE(policy.nextDelay(), held);
}

void tst_AdReloadPolicy::backoffDoublesUpToTenMinutesAndResetsOnSuccess()
{
    AdReloadPolicy policy(constant(0.5));
    QCOMPARE(policy.nextDelay(), 30000);
    // 30 s doubled per failure: 60, 120, 240, 480 s, then the 600 s cap.
    const int expected[] = { 60000, 120000, 240000, 480000, 600000, 600000, 600000 };
    // Each failure is recorded before the delay is read, so the first comparison already sees one
    // doubling.
    for (int delay : expected) {
        policy.recordFailure();
        QCOMPARE(policy.nextDelay(), delay);
    }
    // The count keeps rising past the cap: seven failures are recorded even though the delay
    // stopped growing after five.
    QCOMPARE(policy.consecutiveFailures(), 7);
    policy.recordSuccess();
    QCOMPARE(policy.consecutiveFailures(), 0);
    // One success clears the count, so the delay falls straight back to the 30000 interval instead
    // of stepping down.
    QCOMPARE(policy.nextDelay(), 30000);
    policy.recordFailure();
    // Backoff restarts from the base, so one failure after the reset gives 60000 again.
    QCOMPARE(policy.nextDelay(), 60000);
}

void tst_AdReloadPolicy::backoffNeverWaitsLessThanALongInterval()
{
    AdReloadPolicy policy(constant(0.5));
    policy.setInterval(3600000);
    policy.recordFailure();
    // Doubling one hour would pass the 600000 cap. The test expects the interval itself, so a
    // backed-off wait is not allowed to drop below the configured interval.
    QCOMPARE(policy.nextDelay(), 3600000);
    // Many failures neither overflow nor pass the cap.
    for (int i = 0; i < 100000; ++i)
        policy.recordFailure();
    QCOMPARE(policy.nextDelay(), 3600000);
    policy.setInterval(15000);
    // Lowering the interval keeps the recorded failures. 15000 doubled many times is therefore
    // held at the 600000 cap, not at 15000.
    QCOMPARE(policy.nextDelay(), 600000);
}

void tst_AdReloadPolicy::jitterSpreadsEveryWaitByAtMostTenPercent_data()
{
    QTest::addColumn<double>("draw");
    QTest::addColumn<int>("failures");
    QTest::addColumn<int>("delay");
    QTest::newRow("lowest draw") << 0.0 << 0 << 27000;
    QTest::newRow("middle draw") << 0.5 << 0 << 30000;
    QTest::newRow("high draw") << 0.75 << 0 << 31500;
    QTest::newRow("lowest draw, backed off twice") << 0.0 << 2 << 108000;
    QTest::newRow("high draw, at the cap") << 0.75 << 9 << 630000;
}

void tst_AdReloadPolicy::jitterSpreadsEveryWaitByAtMostTenPercent()
{
    QFETCH(double, draw);
    QFETCH(int, failures);
    QFETCH(int, delay);
    AdReloadPolicy policy(constant(draw));
    for (int i = 0; i < failures; ++i)
        policy.recordFailure();
    QCOMPARE(policy.nextDelay(), delay);
}

void tst_AdReloadPolicy::libraryJitterDiffersBetweenDraws()
{
    // The default constructor uses the library's own random source. Each delay must stay within
    // ±10% of 30000, that is 27000 to 33000 inclusive.
    AdReloadPolicy policy;
    int lowest = std::numeric_limits<int>::max();
    int highest = 0;
    for (int i = 0; i < 1000; ++i) {
        const int delay = policy.nextDelay();
        QVERIFY2(delay >= 27000 && delay <= 33000, qPrintable(QString::number(delay)));
        lowest = std::min(lowest, delay);
        highest = std::max(highest, delay);
    }
    // A thousand draws that all land within a second of each other would mean no spread.
    QVERIFY(highest - lowest > 4000);
}

void tst_AdReloadPolicy::fixedModeIgnoresFailuresAndJitter()
{
    // Draw 0.0 would shorten an adaptive wait to 27000, so a Fixed result of exactly 30000 shows
    // that jitter is skipped as well as backoff.
    AdReloadPolicy policy(constant(0.0));
    policy.setMode(AdReloadPolicy::Fixed);
    policy.recordFailure();
    policy.recordFailure();
    QCOMPARE(policy.nextDelay(), 30000);
    policy.setMode(AdReloadPolicy::Adaptive);
    // Failures recorded while in Fixed mode still count. Switching back gives two doublings at the
    // low draw: 120000 × 0.9 = 108000.
    QCOMPARE(policy.nextDelay(), 108000);
}

// The policy is exercised without any application object or event loop.
QTEST_APPLESS_MAIN(tst_AdReloadPolicy)
#include "tst_adreloadpolicy.moc"
