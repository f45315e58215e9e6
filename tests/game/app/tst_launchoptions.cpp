// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "launchoptions.h"
#include "strictwarnings.h"

#include <QCoreApplication>
#include <QTest>

// Registers the Action enum with Qt's meta-type system so that QTest::addColumn and QFETCH can
// carry it as a column in the parse table.
Q_DECLARE_METATYPE(LaunchOptions::Action)

class TestLaunchOptions : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs init before each test function, so StrictWarnings::enable is called again for
    // every function and every data row.
    void init() { StrictWarnings::enable(); }
    void initTestCase();
    void parse_data();
    void parse();
    void helpNamesTheSeedOption();
};

void TestLaunchOptions::initTestCase()
{
    // The name and version set here are what the ShowVersion row expects parse to report as
    // "Plaguetrade 1.2.3\n". initTestCase runs once, before any test function.
    QCoreApplication::setApplicationName(QStringLiteral("Plaguetrade"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.2.3"));
}

void TestLaunchOptions::parse_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<LaunchOptions::Action>("action");
    QTest::addColumn<bool>("seeded");
    QTest::addColumn<uint>("seed");

    using A = LaunchOptions::Action;
    // Columns: the arguments after the program name, the expected action, whether a seed is set,
    // and its value. The seed value is compared only when seeded is true, so the 0u in unseeded
    // rows is never checked.
    QTest::newRow("no arguments: as designed") << QStringList() << A::Play << false << 0u;
    QTest::newRow("--seed 42") << QStringList { "--seed", "42" } << A::Play << true << 42u;
    QTest::newRow("--seed=7") << QStringList { "--seed=7" } << A::Play << true << 7u;
    QTest::newRow("seed 0") << QStringList { "--seed", "0" } << A::Play << true << 0u;
    // 4294967295 is the largest 32-bit unsigned value; the "seed too large" row checks that one
    // more is rejected rather than wrapped.
    QTest::newRow("largest seed") << QStringList { "--seed", "4294967295" } << A::Play << true << 4294967295u;
    QTest::newRow("--help") << QStringList { "--help" } << A::ShowHelp << false << 0u;
    QTest::newRow("-h") << QStringList { "-h" } << A::ShowHelp << false << 0u;
    QTest::newRow("--version") << QStringList { "--version" } << A::ShowVersion << false << 0u;

    // Every failing row expects seeded to be false, so a rejected seed must leave seed() empty.
    QTest::newRow("seed too large") << QStringList { "--seed", "4294967296" } << A::Fail << false << 0u;
    QTest::newRow("negative seed") << QStringList { "--seed", "-1" } << A::Fail << false << 0u;
    QTest::newRow("seed with a sign") << QStringList { "--seed", "+5" } << A::Fail << false << 0u;
    QTest::newRow("seed not a number") << QStringList { "--seed", "abc" } << A::Fail << false << 0u;
    QTest::newRow("seed without value") << QStringList { "--seed" } << A::Fail << false << 0u;
    QTest::newRow("unknown option") << QStringList { "--cheat" } << A::Fail << false << 0u;
    QTest::newRow("--help-all is not ours") << QStringList { "--help-all" } << A::Fail << false << 0u;
    QTest::newRow("stray argument") << QStringList { "savegame" } << A::Fail << false << 0u;
}

void TestLaunchOptions::parse()
{
    QFETCH(QStringList, arguments);
    QFETCH(LaunchOptions::Action, action);
    QFETCH(bool, seeded);
    QFETCH(uint, seed);

    LaunchOptions options;
    // parse expects the program name as the first element, as in argv, so "plaguetrade" is put in
    // front of each row's arguments.
    QCOMPARE(options.parse(QStringList { QStringLiteral("plaguetrade") } + arguments), action);
    QCOMPARE(options.seed().has_value(), seeded);
    if (seeded)
        QCOMPARE(*options.seed(), seed);
    // For failures only a non-empty message is required; its wording is not fixed by this test.
    if (action == LaunchOptions::Action::Fail)
        QVERIFY(!options.message().isEmpty());
    if (action == LaunchOptions::Action::ShowVersion)
        QCOMPARE(options.message(), QStringLiteral("Plaguetrade 1.2.3\n"));
}

void TestLaunchOptions::helpNamesTheSeedOption()
{
    LaunchOptions options;
    QCOMPARE(options.parse({ QStringLiteral("plaguetrade"), QStringLiteral("--help") }),
        LaunchOptions::Action::ShowHelp);
    // The help text must show the seed option together with its value name, not just the option.
    QVERIFY(options.message().contains(QStringLiteral("--seed <number>")));
    QVERIFY(options.message().contains(QStringLiteral("--version")));
}

QTEST_GUILESS_MAIN(TestLaunchOptions)
#include "tst_launchoptions.moc"
