// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "localenumbers.h"
#include "strictwarnings.h"

#include <QTest>

class TestLocaleNumbers : public QObject
{
    Q_OBJECT

private slots:
    void init() { StrictWarnings::enable(); }
    // Resets after every row, so a locale chosen by one row cannot leak into the next, where an
    // empty locale column expects plain digits.
    void cleanup() { LocaleNumbers::reset(); }
    void format_data();
    void format();
    void resetGoesBackToPlainDigits();
};

void TestLocaleNumbers::format_data()
{
    QTest::addColumn<QString>("locale"); // empty: none chosen
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QString>("text");

    // Without a language the digits are the English game's: no grouping, ever.
    QTest::newRow("plain, large") << QString() << qint64(1234567) << "1234567";
    QTest::newRow("plain, negative") << QString() << qint64(-20000) << "-20000";
    QTest::newRow("plain, beyond 32 bits") << QString() << qint64(5000000000) << "5000000000";
    QTest::newRow("German groups by dots") << "de_DE" << qint64(1234567) << "1.234.567";
    QTest::newRow("German, small number unchanged") << "de_DE" << qint64(999) << "999";
    QTest::newRow("German, negative") << "de_DE" << qint64(-10000) << "-10.000";
    // The expected text comes from QLocale itself rather than a literal, so the row follows
    // whatever group separator Qt's locale data gives pt_PT.
    QTest::newRow("Portuguese groups by blanks")
        << "pt_PT" << qint64(10000) << QLocale(QStringLiteral("pt_PT")).toString(10000);
}

void TestLocaleNumbers::format()
{
    QFETCH(QString, locale);
    QFETCH(qint64, value);
    // Rows with an empty locale never call use(), so they rely on cleanup() having reset the state
    // after the previous row.
    if (!locale.isEmpty())
        LocaleNumbers::use(QLocale(locale));
    // active() must be true exactly when a locale was chosen for this row.
    QCOMPARE(LocaleNumbers::active(), !locale.isEmpty());
    QTEST(LocaleNumbers::format(value), "text");
}

void TestLocaleNumbers::resetGoesBackToPlainDigits()
{
    LocaleNumbers::use(QLocale(QStringLiteral("de_DE")));
    QCOMPARE(LocaleNumbers::locale(), QLocale(QStringLiteral("de_DE")));
    LocaleNumbers::reset();
    QVERIFY(!LocaleNumbers::active());
    // After reset() the reported locale is QLocale::c(), which is why 10000 comes back as "10000"
    // with no grouping.
    QCOMPARE(LocaleNumbers::locale(), QLocale::c());
    QCOMPARE(LocaleNumbers::format(10000), QStringLiteral("10000"));
}

QTEST_GUILESS_MAIN(TestLocaleNumbers)
#include "tst_localenumbers.moc"
