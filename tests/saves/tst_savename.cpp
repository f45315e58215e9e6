// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "savename.h"
#include "strictwarnings.h"

#include <QTest>

// Table-driven tests of SaveName: QTest runs check() once per row of check_data() and checkNew()
// once per row of checkNew_data(), and compares the verdict returned for each name.
class TestSaveName : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls init() before every test function, so every data row runs with StrictWarnings
    // enabled.
    void init() { StrictWarnings::enable(); }
    void check_data();
    void check();
    void checkNew_data();
    void checkNew();
};

// Each row pairs a name with the verdict check() must return. The rows show that length is counted
// in UTF-8 bytes of the name plus ".bin", not in characters.
void TestSaveName::check_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<SaveName::Verdict>("verdict");

    // Accepted: kept exactly as typed.
    QTest::newRow("ordinary") << QStringLiteral("alpha") << SaveName::Verdict::Ok;
    // The trailing blank stays part of the name: check() does not trim.
    QTest::newRow("spaces") << QStringLiteral("my best game ") << SaveName::Verdict::Ok;
    QTest::newRow("German") << QString::fromUtf8("Über-Spiel") << SaveName::Verdict::Ok;
    QTest::newRow("Cyrillic") << QString::fromUtf8("зомби") << SaveName::Verdict::Ok;
    // The four escaped bytes form one character outside the Basic Multilingual Plane, so it takes
    // two UTF-16 units.
    QTest::newRow("CJK and emoji") << QString::fromUtf8("生存 \xF0\x9F\x98\x80") << SaveName::Verdict::Ok;
    QTest::newRow("dot inside") << QStringLiteral("a.b") << SaveName::Verdict::Ok;
    // Only a leading dot or a whole name of "." or ".." is refused, so dots at the end pass.
    QTest::newRow("dots at the end") << QStringLiteral("game..") << SaveName::Verdict::Ok;
    // Only '/' gives HasSlash; a backslash is an ordinary character here.
    QTest::newRow("backslash") << QStringLiteral("a\\b") << SaveName::Verdict::Ok;
    // 251 + ".bin" = 255 bytes: the longest file name allowed.
    QTest::newRow("longest ASCII") << QString(251, QLatin1Char('a')) << SaveName::Verdict::Ok;
    // Each "ж" is 2 bytes in UTF-8: 125 of them + ".bin" = 254 bytes.
    QTest::newRow("longest Cyrillic") << QString(125, QChar(0x0436)) << SaveName::Verdict::Ok;

    // Refused.
    QTest::newRow("empty") << QString() << SaveName::Verdict::Empty;
    QTest::newRow("slash alone") << QStringLiteral("/") << SaveName::Verdict::HasSlash;
    QTest::newRow("slash inside") << QStringLiteral("a/b") << SaveName::Verdict::HasSlash;
    // "../x" also starts with a dot, yet the expected verdict is HasSlash, so the slash verdict
    // wins over LeadingDot.
    QTest::newRow("parent directory") << QStringLiteral("../x") << SaveName::Verdict::HasSlash;
    QTest::newRow("absolute path") << QStringLiteral("/etc/passwd") << SaveName::Verdict::HasSlash;
    // The NUL sits inside the string, so QStringLiteral cannot hold it and it is appended as a
    // QChar.
    QTest::newRow("NUL") << QStringLiteral("ab") + QChar(0) + QStringLiteral("cd")
                         << SaveName::Verdict::HasNul;
    // "." and ".." get DotName rather than LeadingDot, although both also start with a dot.
    QTest::newRow("dot") << QStringLiteral(".") << SaveName::Verdict::DotName;
    QTest::newRow("dot dot") << QStringLiteral("..") << SaveName::Verdict::DotName;
    QTest::newRow("hidden") << QStringLiteral(".hidden") << SaveName::Verdict::LeadingDot;
    // 252 + 4 bytes for ".bin" = 256, one byte over the 255 that the longest ASCII row reaches.
    QTest::newRow("one too long ASCII") << QString(252, QLatin1Char('a')) << SaveName::Verdict::TooLong;
    // 126 x 2 bytes + ".bin" = 256 bytes, although only 126 characters.
    QTest::newRow("one too long Cyrillic") << QString(126, QChar(0x0436)) << SaveName::Verdict::TooLong;
}

// QFETCH reads the current row's columns by the names given to addColumn, so the names and types
// must match exactly.
void TestSaveName::check()
{
    QFETCH(QString, name);
    QFETCH(SaveName::Verdict, verdict);

    QCOMPARE(SaveName::check(name), verdict);
}

// checkNew() is stricter than check(): it adds a limit of SaveName::MaxNameLength characters, and
// its byte budget of 244 is below the 251 that check() allows.
void TestSaveName::checkNew_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<SaveName::Verdict>("verdict");

    // Built from escaped UTF-8 bytes so the byte count is exact whatever the source file's
    // encoding.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // 4 bytes, 2 UTF-16 units, 1 character
    const QString han = QString::fromUtf8("\xE7\x94\x9F"); // 3 bytes

    // Accepted.
    QTest::newRow("ordinary") << QStringLiteral("alpha") << SaveName::Verdict::Ok;
    // Exactly MaxNameLength one-byte characters: the character limit is reached while the byte
    // budget is not.
    QTest::newRow("longest ASCII") << QString(SaveName::MaxNameLength, QLatin1Char('a'))
                                   << SaveName::Verdict::Ok;
    // 64 x 3 = 192 bytes: the character limit decides.
    QTest::newRow("longest Han") << han.repeated(SaveName::MaxNameLength) << SaveName::Verdict::Ok;
    // 61 x 4 = 244 bytes, exactly the byte budget, in 61 characters.
    QTest::newRow("emoji at the byte limit") << emoji.repeated(61) << SaveName::Verdict::Ok;

    // Refused.
    QTest::newRow("one character too long")
        << QString(SaveName::MaxNameLength + 1, QLatin1Char('a')) << SaveName::Verdict::TooLong;
    // MaxNameLength + 1 three-byte characters stay far below the 244-byte budget, so only the
    // character limit can refuse them.
    QTest::newRow("one Han too long")
        << han.repeated(SaveName::MaxNameLength + 1) << SaveName::Verdict::TooLong;
    // 62 characters would be allowed, but 248 bytes leave no room for the temporary file.
    QTest::newRow("emoji past the byte limit") << emoji.repeated(62) << SaveName::Verdict::TooLong;
    // Names an old index may hold (and check() accepts) cannot be typed anew.
    QTest::newRow("245 bytes") << QString(245, QLatin1Char('a')) << SaveName::Verdict::TooLong;
    // The other verdicts match check(): checkNew() also applies the slash, leading-dot and empty
    // rules.
    QTest::newRow("slash") << QStringLiteral("a/b") << SaveName::Verdict::HasSlash;
    QTest::newRow("hidden") << QStringLiteral(".hidden") << SaveName::Verdict::LeadingDot;
    QTest::newRow("empty") << QString() << SaveName::Verdict::Empty;
}

void TestSaveName::checkNew()
{
    QFETCH(QString, name);
    QFETCH(SaveName::Verdict, verdict);

    QCOMPARE(SaveName::checkNew(name), verdict);
}

// QTEST_GUILESS_MAIN builds main() on a QCoreApplication. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestSaveName)
#include "tst_savename.moc"
