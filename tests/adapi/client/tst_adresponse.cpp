// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "adcontainer.h"
#include "adresponse.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using AdAPI::AdRecord;
using AdAPI::AdResponse;

class tst_AdResponse : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void startsWaitingForTheHeader();
    void statusSignals_data();
    void statusSignals();
    void setErrorEmitsOnce();
    void cancelEmitsOnce();
    void ownsItsRecords();
    void containerNeedsAnAd();
    void containerOutlivesResponse();
};

void tst_AdResponse::init()
{
    // Expected warnings are announced with ignoreMessage; any other fails.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

void tst_AdResponse::startsWaitingForTheHeader()
{
    AdResponse response;
    QCOMPARE(response.status(), AdResponse::ReceiveAdHeader);
    QCOMPARE(response.errorCode(), 0);
    QVERIFY(response.errorString().isEmpty());
    QVERIFY(response.ads().isEmpty());
    // Status must be registered with the metaobject, so its values can be looked up by name at run
    // time.
    QVERIFY(AdResponse::staticMetaObject.indexOfEnumerator("Status") >= 0);
}

// Only the three end states emit finished, once each. Setting either receive state emits nothing.
void tst_AdResponse::statusSignals_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("emissions");
    QTest::newRow("header") << int(AdResponse::ReceiveAdHeader) << 0;
    QTest::newRow("content") << int(AdResponse::ReceiveAdContent) << 0;
    QTest::newRow("finished") << int(AdResponse::Finished) << 1;
    QTest::newRow("canceled") << int(AdResponse::Canceled) << 1;
    QTest::newRow("error") << int(AdResponse::Error) << 1;
}

void tst_AdResponse::statusSignals()
{
    QFETCH(int, status);
    QFETCH(int, emissions);
    AdResponse response;
    QSignalSpy spy(&response, &AdResponse::finished);
    QVERIFY(spy.isValid());
    // The data columns hold plain ints, so the value is cast back to Status before it is set and
    // compared.
    response.setStatus(AdResponse::Status(status));
    QCOMPARE(response.status(), AdResponse::Status(status));
    QCOMPARE(spy.count(), emissions);
}

void tst_AdResponse::setErrorEmitsOnce()
{
    AdResponse response;
    QSignalSpy spy(&response, &AdResponse::finished);
    QVERIFY(spy.isValid());
    // setError() records the code and text and also moves the status to Error, emitting finished
    // exactly once.
    response.setError(-105, QStringLiteral("Request timed out"));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(response.status(), AdResponse::Error);
    QCOMPARE(response.errorCode(), -105);
    QCOMPARE(response.errorString(), QStringLiteral("Request timed out"));
}

void tst_AdResponse::cancelEmitsOnce()
{
    AdResponse response;
    QSignalSpy spy(&response, &AdResponse::finished);
    QVERIFY(spy.isValid());
    // cancel() ends the response as Canceled and emits finished once, the same way setError()
    // does.
    response.cancel();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(response.status(), AdResponse::Canceled);
}

void tst_AdResponse::ownsItsRecords()
{
    // Run under AddressSanitizer (PLAGUETRADE_SANITIZE) this also proves the
    // records are freed exactly once.
    auto response = std::make_unique<AdResponse>();
    response->addAd(new AdRecord);
    // A null record is dropped rather than stored, so only two of the three calls add an entry and
    // the second real record sits at index 1.
    response->addAd(nullptr);
    auto *second = new AdRecord;
    second->id = 2;
    response->addAd(second);
    QCOMPARE(response->ads().size(), 2);
    QCOMPARE(response->ads().at(1)->id, 2);
    // Destroying the response must delete both records it took over. The test keeps no other
    // handle that would free them.
    response.reset();
}

void tst_AdResponse::containerNeedsAnAd()
{
    AdResponse response;
    // With no record there is nothing to build from, so a null pointer comes back.
    QVERIFY(!response.createAdContainer(320, 50));
}

void tst_AdResponse::containerOutlivesResponse()
{
    auto response = std::make_unique<AdResponse>();
    auto *ad = new AdRecord;
    ad->type = QStringLiteral("TXT");
    ad->adText = QStringLiteral("Barricade Bros");
    ad->actionTarget = QStringLiteral("http://127.0.0.1/landing/1");
    response->addAd(ad);
    auto *other = new AdRecord;
    other->type = QStringLiteral("TXT");
    other->adText = QStringLiteral("second, never shown");
    response->addAd(other);

    // The caller owns the returned container. The response is destroyed next to check that the
    // container stays usable once the response and its records are gone.
    std::unique_ptr<AdAPI::AdContainer> container(response->createAdContainer(200, 40));
    response.reset();
    QVERIFY(container);
    // Without a parent nothing else will delete the container, so the unique_ptr is its only
    // owner.
    QVERIFY(!container->parent());
    // Built from the first record, at the asked size.
    QCOMPARE(container->adText(), QStringLiteral("Barricade Bros"));
    QCOMPARE(container->actionTarget(), QStringLiteral("http://127.0.0.1/landing/1"));
    // The pixmap takes the 200 by 40 size passed to createAdContainer(), not a size of its own.
    QCOMPARE(container->pixmap().size(), QSize(200, 40));
}

// QTEST_MAIN sets up a GUI application, which the container's pixmap needs.
QTEST_MAIN(tst_AdResponse)
#include "tst_adresponse.moc"
