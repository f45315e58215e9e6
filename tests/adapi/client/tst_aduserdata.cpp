// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "aduserdata.h"

#include <QMetaEnum>
#include <QMetaProperty>
#include <QRegularExpression>
#include <QTest>

using AdAPI::AdUserData;

// Test class for AdUserData that checks its properties, enums and token helpers through Qt's
// meta-object system, so it also covers what QML and other generic callers can see.
class tst_AdUserData : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void propertiesInDeclarationOrderWithDefaults();
    void enumsAreRegistered_data();
    void enumsAreRegistered();
    void propertySystemWritesEveryValue();
    void outOfRangeEnumIsStoredUnchanged();
    void tokens_data();
    void tokens();
    void unknownTokenIsEmptyButNotNull();
};

// QtTest runs this before every test function, so the warning guard also applies to each
// data-driven row.
void tst_AdUserData::init()
{
    // Expected warnings are announced with ignoreMessage; any other fails.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

void tst_AdUserData::propertiesInDeclarationOrderWithDefaults()
{
    AdUserData data;
    const QMetaObject *meta = data.metaObject();
    // Property names in the order the class must declare them, each with the value a fresh object
    // should read back.
    const QList<std::pair<const char *, QVariant>> expected = {
        { "adType", int(AdUserData::AdTypeAll) },
        { "adSpaceId", 0 },
        { "publisherId", 0 },
        { "age", 0 },
        { "gender", 0 },
        { "genderSought", 0 },
        { "ethnicity", 0 },
        { "income", 0 },
        { "maritalStatus", 0 },
        { "education", 0 },
        { "keywords", QString() },
        { "searchString", QString() },
        { "city", QString() },
        { "country", QString() },
        { "countryCode", QString() },
        { "state", QString() },
        { "zip", QString() },
        { "dateOfBirth", QDate() },
        { "latitude", 0.0 },
        { "longitude", 0.0 },
    };
    // Only the properties the class declares itself are counted, starting at propertyOffset, so
    // inherited ones such as objectName are left out.
    QCOMPARE(meta->propertyCount() - meta->propertyOffset(), qsizetype(expected.size()));
    for (int i = 0; i < expected.size(); ++i) {
        const QMetaProperty property = meta->property(meta->propertyOffset() + i);
        QCOMPARE(property.name(), expected.at(i).first);
        QVERIFY(property.isWritable());
        const QVariant value = property.read(&data);
        // An enum property reads back as a QVariant of the enum type, which would not compare
        // equal to the plain int in the table, so both sides are compared as ints.
        if (property.isEnumType())
            QCOMPARE(value.toInt(), expected.at(i).second.toInt());
        else
            QCOMPARE(value, expected.at(i).second);
    }
    // methodOffset marks where the class's own methods would start, so equal counts mean it adds
    // no invokable methods of any kind.
    QCOMPARE(meta->methodCount(), meta->methodOffset()); // no signals, no slots
}

// One row per registered enum: its key count, plus the key and value expected at the last index.
void tst_AdUserData::enumsAreRegistered_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("count");
    QTest::addColumn<QByteArray>("lastKey");
    QTest::addColumn<int>("lastValue");
    // For example, AdType has 7 keys, and the last one, at index 6, is AdTypeAll with value 6.
    QTest::newRow("AdType") << QByteArray("AdType") << 7 << QByteArray("AdTypeAll") << 6;
    QTest::newRow("Gender") << QByteArray("Gender") << 3 << QByteArray("GenderFemale") << 2;
    QTest::newRow("GenderSought") << QByteArray("GenderSought") << 4 << QByteArray("GenderSoughtBoth") << 3;
    QTest::newRow("MaritalStatus") << QByteArray("MaritalStatus") << 4 << QByteArray("MaritalStatusMarried")
                                   << 3;
    QTest::newRow("Ethnicity") << QByteArray("Ethnicity") << 8 << QByteArray("EthnicityOther") << 7;
    QTest::newRow("Income") << QByteArray("Income") << 8 << QByteArray("IncomeMt100") << 7;
    QTest::newRow("Education") << QByteArray("Education") << 5 << QByteArray("EducationAdvanced") << 4;
}

void tst_AdUserData::enumsAreRegistered()
{
    QFETCH(QByteArray, name);
    QFETCH(int, count);
    QFETCH(QByteArray, lastKey);
    QFETCH(int, lastValue);
    const QMetaObject &meta = AdUserData::staticMetaObject;
    const int index = meta.indexOfEnumerator(name.constData());
    QVERIFY(index >= 0);
    const QMetaEnum metaEnum = meta.enumerator(index);
    QCOMPARE(metaEnum.keyCount(), count);
    QCOMPARE(metaEnum.key(count - 1), lastKey.constData());
    QCOMPARE(metaEnum.value(count - 1), lastValue);
    // Exactly seven enumerators, one for each data row, so an enum added without a matching row
    // makes this fail.
    QCOMPARE(meta.enumeratorCount() - meta.enumeratorOffset(), 7);
}

void tst_AdUserData::propertySystemWritesEveryValue()
{
    AdUserData data;
    QVERIFY(data.setProperty("adType", int(AdUserData::AdTypeText)));
    QVERIFY(data.setProperty("publisherId", 1001));
    // Setting a registered enum property from a key string makes the property system look up the
    // key, so income reads back as Income40to59.
    QVERIFY(data.setProperty("income", QStringLiteral("Income40to59"))); // by name, as QML can
    QVERIFY(data.setProperty("keywords", QStringLiteral("ammo & brains")));
    // A leap day is used so that an invalid-date conversion would show up in the comparison.
    QVERIFY(data.setProperty("dateOfBirth", QDate(1980, 2, 29)));
    QVERIFY(data.setProperty("latitude", 38.5));
    QCOMPARE(data.adType(), AdUserData::AdTypeText);
    QCOMPARE(data.publisherId(), 1001);
    QCOMPARE(data.income(), AdUserData::Income40to59);
    QCOMPARE(data.keywords(), QStringLiteral("ammo & brains"));
    QCOMPARE(data.dateOfBirth(), QDate(1980, 2, 29));
    QCOMPARE(data.latitude(), 38.5);
}

// Unregistered enum values are kept as raw ints and are neither rejected nor clamped.
void tst_AdUserData::outOfRangeEnumIsStoredUnchanged()
{
    AdUserData data;
    QVERIFY(data.setProperty("gender", 5));
    QCOMPARE(int(data.gender()), 5);
    QVERIFY(data.setProperty("adType", 9));
    QCOMPARE(int(data.adType()), 9);
    // Education was never written, so it still reads back as its default of 0.
    QCOMPARE(data.property("education").toInt(), 0);
}

// Each token is computed while the table is built, and the row name only labels the case.
void tst_AdUserData::tokens_data()
{
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("expected");
    QTest::newRow("image") << AdUserData::adTypeToken(0) << "IMG";
    QTest::newRow("medrect") << AdUserData::adTypeToken(1) << "medrect";
    QTest::newRow("png") << AdUserData::adTypeToken(2) << "PNG";
    QTest::newRow("gif") << AdUserData::adTypeToken(3) << "GIF";
    QTest::newRow("jpeg") << AdUserData::adTypeToken(4) << "JPEG";
    QTest::newRow("text") << AdUserData::adTypeToken(5) << "TXT";
    QTest::newRow("all") << AdUserData::adTypeToken(6) << "ALL";
    QTest::newRow("male") << AdUserData::genderToken(1) << "m";
    QTest::newRow("female") << AdUserData::genderToken(2) << "f";
    QTest::newRow("sought both") << AdUserData::genderSoughtToken(3) << "b";
    // The marital-status token for value 3 is the same letter as the male gender token.
    QTest::newRow("married is m too") << AdUserData::maritalStatusToken(3) << "m";
    QTest::newRow("divorced") << AdUserData::maritalStatusToken(2) << "d";
    QTest::newRow("middle eastern") << AdUserData::ethnicityToken(2) << "middleeastern";
    QTest::newRow("other") << AdUserData::ethnicityToken(7) << "other";
    QTest::newRow("income 15 to 24") << AdUserData::incomeToken(2) << "15to24";
    QTest::newRow("income over 100") << AdUserData::incomeToken(7) << "mt100";
    QTest::newRow("below secondary") << AdUserData::educationToken(1) << "ltsecondary";
    QTest::newRow("advanced") << AdUserData::educationToken(4) << "advanced";
}

// This simply compares the precomputed token with the expected text for each row.
void tst_AdUserData::tokens()
{
    QFETCH(QString, token);
    QFETCH(QString, expected);
    QCOMPARE(token, expected);
}

void tst_AdUserData::unknownTokenIsEmptyButNotNull()
{
    // "key=" must still go out for these, so the token may not be null.
    for (const QString &token : { AdUserData::genderToken(5), AdUserData::incomeToken(-1),
             AdUserData::educationToken(99), AdUserData::ethnicityToken(8) }) {
        QVERIFY(token.isEmpty());
        QVERIFY(!token.isNull());
    }
    // An ad type outside 0..6 sends no "format" key at all.
    QVERIFY(AdUserData::adTypeToken(7).isNull());
    // The negative case is checked as well, so both ends of the valid range are covered.
    QVERIFY(AdUserData::adTypeToken(-1).isNull());
}

// Runs the tests under a QCoreApplication without a GUI, and the .moc include supplies the
// meta-object code for the Q_OBJECT class declared in this .cpp file.
QTEST_GUILESS_MAIN(tst_AdUserData)
#include "tst_aduserdata.moc"
