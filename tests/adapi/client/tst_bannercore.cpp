// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "adbannercore.h"
#include "addownloader.h"
#include "demoadserver.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

using AdAPI::AdBannerCore;
using AdAPI::AdDownloader;
using AdAPI::AdReloadPolicy;

namespace {

// The smallest view a core can drive: the two properties its transitions animate.
class PlainView : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double factor READ factor WRITE setFactor)
    Q_PROPERTY(int height MEMBER height)

public:
    PlainView()
        : core(new AdBannerCore(this, "height", [this] { return QSizeF(320, height); }))
    {
    }
    double factor() const { return core->factor(); }
    void setFactor(double value) { core->setFactor(value); }

    int height = 50;
    AdBannerCore *core;
};

} // namespace

// The reload policy inside a banner: the waits the timer is given after each
// outcome, against the demo ad server on the loopback. The test fires the
// timer itself instead of waiting for it.
class tst_BannerCore : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void backoffDoublesAfterFailuresAndResetsOnSuccess();
    void explicitRequestIsNeverDelayed();
    void everyWaitCarriesJitter();
    void intervalChangeReschedulesTheRunningWait();

private:
    // Fires the reload timer and waits for the outcome of the request it sends.
    bool reload();
    int wait() const { return timer->interval(); }

    std::unique_ptr<DemoAdServer> server;
    std::unique_ptr<PlainView> view;
    QTimer *timer = nullptr;
    double draw = 0.5; // no jitter
};

void tst_BannerCore::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    server = std::make_unique<DemoAdServer>();
    QVERIFY(server->listen());
    AdDownloader::instance()->setServerUrl(server->baseUrl());
    view = std::make_unique<PlainView>();
    draw = 0.5;
    view->core->reloadPolicy().setRandomSource([this] { return draw; });
    timer = view->core->findChild<QTimer *>(QStringLiteral("reloadTimer"));
    QVERIFY(timer);
    view->core->setShown(true);
    view->core->setAutoReloadAds(true);
    QVERIFY(timer->isActive());
    QCOMPARE(wait(), 30000);
}

void tst_BannerCore::cleanup()
{
    view.reset();
    server.reset();
}

bool tst_BannerCore::reload()
{
    QSignalSpy received(view->core, &AdBannerCore::newAdAvailable);
    QSignalSpy failed(view->core, &AdBannerCore::comunicationError);
    if (!timer->isActive() || !QMetaObject::invokeMethod(timer, "timeout"))
        return false;
    if (!view->core->isRequestPending())
        return false;
    return QTest::qWaitFor([&] { return received.count() + failed.count() == 1; }, 5000) && timer->isActive();
}

void tst_BannerCore::backoffDoublesAfterFailuresAndResetsOnSuccess()
{
    server->setMode(DemoAdServer::ServerError);
    // 30 s doubled after each failure, then held at 10 minutes.
    for (int expected : { 60000, 120000, 240000, 480000, 600000, 600000 }) {
        QVERIFY(reload());
        QCOMPARE(wait(), expected);
    }
    QCOMPARE(view->core->reloadPolicy().consecutiveFailures(), 6);

    server->setMode(DemoAdServer::Normal);
    QVERIFY(reload());
    QCOMPARE(view->core->reloadPolicy().consecutiveFailures(), 0);
    QCOMPARE(wait(), 30000);

    server->setMode(DemoAdServer::NotFound);
    QVERIFY(reload());
    QCOMPARE(wait(), 60000);
    QCOMPARE(server->requestCount(), 8);
}

void tst_BannerCore::explicitRequestIsNeverDelayed()
{
    server->setMode(DemoAdServer::ServerError);
    QVERIFY(reload());
    QVERIFY(reload());
    QCOMPARE(wait(), 120000);

    QSignalSpy failed(view->core, &AdBannerCore::comunicationError);
    view->core->loadNewAd();
    QVERIFY(view->core->isRequestPending());
    QVERIFY(failed.wait());
    QCOMPARE(server->requestCount(), 3);
    // Its failure counts like any other.
    QCOMPARE(wait(), 240000);
}

void tst_BannerCore::everyWaitCarriesJitter()
{
    draw = 0.0; // the largest shortening: -10 %
    server->setMode(DemoAdServer::Normal);
    QVERIFY(reload());
    QCOMPARE(wait(), 27000);
    draw = 0.9; // +8 %
    server->setMode(DemoAdServer::ServerError);
    QVERIFY(reload());
    QCOMPARE(wait(), 64800);
}

void tst_BannerCore::intervalChangeReschedulesTheRunningWait()
{
    QSignalSpy changed(view->core, &AdBannerCore::reloadIntervalChanged);
    view->core->setReloadInterval(120000);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toInt(), 120000);
    QVERIFY(timer->isActive());
    QCOMPARE(wait(), 120000);
    // Held within 15 s and 1 hour; a value that clamps to the current one changes nothing.
    view->core->setReloadInterval(10);
    QCOMPARE(view->core->reloadInterval(), 15000);
    QCOMPARE(wait(), 15000);
    view->core->setReloadInterval(0);
    QCOMPARE(changed.count(), 2);
}

QTEST_MAIN(tst_BannerCore)
#include "tst_bannercore.moc"
