// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "adbannercore.h"
#include "adcontainer.h"
#include "addownloader.h"
#include "aditem.h"
#include "aduserdata.h"
#include "bannertestserver.h"

#include <QDesktopServices>
#include <QNetworkReply>
#include <QPainter>
#include <QPropertyAnimation>
#include <QQmlEngine>
#include <QQuickView>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

#include <memory>

using AdAPI::AdBannerCore;
using AdAPI::AdItem;

namespace {

// QML scene written to a temp file once and loaded for every test. The "banner" item carries the
// targeting values 42 and 7 that the request query must show. It also carries a 5000 ms
// reloadInterval that is read back as 15000. The hidden, unsized item lets tests check the default
// size without it covering anything on screen. The root properties bound to item and AdSettings
// properties let C++ read exactly what a QML binding sees. The errors and lastError properties are
// written only by the comunicationError handler.
const char *const Scene = R"(
import QtQuick
import AdAPI 1.0

Rectangle {
    width: 320; height: 200
    color: "black"
    property int errors: 0
    property string lastError
    AdItem {
        id: banner
        objectName: "banner"
        width: 320; height: 50
        animationType: AdConstants.Fade
        reloadInterval: 5000
        userData.adSpaceId: 42
        userData.publisherId: 7
        onComunicationError: function(code) { errors++; lastError = banner.errorString() }
    }
    AdItem {
        objectName: "unsized"
        y: 100
        visible: false
    }
    // What an app binds to: each follows its property.
    property bool reloads: banner.autoReloadAds
    property bool showsAtOnce: banner.autoShowNewAds
    property int interval: banner.reloadInterval
    property QtObject targeting: banner.userData
    property int transition: banner.animationType
    property url server: AdSettings.serverUrl
    property bool personalized: AdSettings.personalizedAds
    property bool tracking: banner.autoGPS
    function dropPersonalization() { AdSettings.personalizedAds = false }
}
)";

} // namespace

// Qt Test runs init before and cleanup after each private slot, so every test gets a new server,
// view and banner. The temporary directory and the written scene file are shared across all of
// them.
class tst_AdItem : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void sceneLoadsTheModuleAndShowsAnAd();
    void hasCachedAdFollowsAutoShow();
    void unsizedItemGetsAStandardTextBanner();
    void fadeUsesThePaintersOpacity();
    void errorIsReadableFromQml();
    void canceledResponseAllowsTheNextRequest();
    void leftClickOpensTheAdRightClickDoesNot();
    void hiddenItemDoesNotReload();
    void designInterfaceComesFirstInItsOrder();
    void bindingsFollowTheirProperties();
    void settingsSingletonIsTheDownloaders();

private:
    // Holds scene.qml for the whole run. It is written once in initTestCase and loaded again by
    // every init.
    QTemporaryDir dir;
    // Replaced in each init, which destroys the previous server, so routes and request counts
    // start fresh for every test.
    std::unique_ptr<BannerTestServer> server;
    std::unique_ptr<QQuickView> view;
    // Points into the view's item tree and is not owned. It is nulled in cleanup because resetting
    // the view deletes the item.
    AdItem *banner = nullptr;

    // Asks the item for one ad and reports whether newAdAvailable arrived within 5 s.
    bool receiveAd(AdItem *item);
};

void tst_AdItem::initTestCase()
{
    // Must run before any QQuickView is created, because the scene graph backend is fixed when the
    // first window is made. Software rendering makes grabWindow pixels predictable.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QVERIFY(dir.isValid());
    QFile qml(dir.filePath(QStringLiteral("scene.qml")));
    QVERIFY(qml.open(QIODevice::WriteOnly));
    // The QFile closes at the end of this scope, so the scene is on disk before the first init
    // loads it.
    qml.write(Scene);
}

void tst_AdItem::init()
{
    // Expected warnings are announced with ignoreMessage; any other fails,
    // except the headless platform's note that it cannot resize windows.
    QTest::failOnWarning(
        QRegularExpression(QStringLiteral("^(?!This plugin does not support propagateSizeHints\\(\\)$).*")));
    // The default ad is the "Canned coffee" text ad. The click test expects its target URL and the
    // first test expects its grey rendering.
    server = std::make_unique<BannerTestServer>();
    server->serveTextAd(QStringLiteral("Canned coffee"), QStringLiteral("http://127.0.0.1/coffee"));
    view = std::make_unique<QQuickView>();
    // Lets the scene's import of AdAPI resolve to the module built with these tests.
    view->engine()->addImportPath(QStringLiteral(ADAPI_QML_IMPORT_PATH));
    view->setSource(QUrl::fromLocalFile(dir.filePath(QStringLiteral("scene.qml"))));
    // On failure, the first QML error becomes the message, so a broken import or property name is
    // visible in the log.
    QVERIFY2(view->status() == QQuickView::Ready,
        qPrintable(view->errors().isEmpty() ? QString() : view->errors().first().toString()));
    banner = view->rootObject()->findChild<AdItem *>(QStringLiteral("banner"));
    QVERIFY(banner);
}

void tst_AdItem::cleanup()
{
    view.reset();
    banner = nullptr;
}

// The spy exists before loadNewAd is invoked, so a synchronous emission is still caught. wait()
// returns false if the signal already fired before it started, and the count of 1 covers that
// case. Invoking by name goes through the meta-object, just as a QML call would.
bool tst_AdItem::receiveAd(AdItem *item)
{
    QSignalSpy available(item, &AdItem::newAdAvailable);
    QMetaObject::invokeMethod(item, "loadNewAd");
    return available.wait(5000) || available.count() == 1;
}

void tst_AdItem::sceneLoadsTheModuleAndShowsAnAd()
{
    view->show();
    // Waits for a real exposed frame so the later pixel grabs are not taken from an unrendered
    // window.
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    QCOMPARE(int(banner->animationType()), int(AdAPI::AdConstants::Fade));
    // The scene asked for 5 s; the item holds the 15 s floor.
    QCOMPARE(banner->reloadInterval(), 15000);
    QVERIFY(receiveAd(banner));
    // Only one request has been made, so the first recorded one carries the query built from the
    // scene's userData.
    const QUrlQuery query(QString::fromLatin1(server->requests().first().rawQuery()));
    QCOMPARE(query.queryItemValue(QStringLiteral("adspace")), QStringLiteral("42"));
    QCOMPARE(query.queryItemValue(QStringLiteral("pub")), QStringLiteral("7"));

    // Ends the Fade transition so the grab shows the ad at full opacity, not partly blended.
    finishTransitions(banner);
    // The rendered text banner on screen: the top of its grey gradient, where
    // the scene behind it is black.
    QTRY_VERIFY(qGray(view->grabWindow().pixel(2, 1)) > 150);
    // Row 150 lies below the 50 px banner, and the item at y 100 is invisible, so only the black
    // root shows there.
    QVERIFY(qGray(view->grabWindow().pixel(2, 150)) < 10);
}

// autoShowNewAds starts true, so a received ad is shown at once and nothing is left cached. With
// it off, the received ad waits in the cache. A loadNewAd while an ad is cached sends no request,
// so the count stays at 2. Once displayCachedAd empties the cache, loading reaches the server
// again and the count becomes 3.
void tst_AdItem::hasCachedAdFollowsAutoShow()
{
    bool cached = true;
    QVERIFY(receiveAd(banner));
    // Called through the meta-object to prove hasCachedAd is invokable, as QML would call it.
    QMetaObject::invokeMethod(banner, "hasCachedAd", Q_RETURN_ARG(bool, cached));
    QVERIFY(!cached);
    finishTransitions(banner);

    banner->setProperty("autoShowNewAds", false);
    QVERIFY(receiveAd(banner));
    QVERIFY(banner->hasCachedAd());
    QMetaObject::invokeMethod(banner, "loadNewAd");
    QCoreApplication::processEvents();
    QCOMPARE(server->requestCount(), 2);

    QMetaObject::invokeMethod(banner, "displayCachedAd");
    finishTransitions(banner);
    QVERIFY(!banner->hasCachedAd());
    QVERIFY(receiveAd(banner));
    QCOMPARE(server->requestCount(), 3);
}

void tst_AdItem::unsizedItemGetsAStandardTextBanner()
{
    auto *unsized = view->rootObject()->findChild<AdItem *>(QStringLiteral("unsized"));
    QVERIFY(unsized);
    // The scene gives this item no width or height, so the container has to fall back to the
    // standard 320 x 50.
    QCOMPARE(unsized->size(), QSizeF(0, 0));
    QVERIFY(receiveAd(unsized));
    QCOMPARE(bannerCore(unsized)->incomingAd()->pixmap().size(), QSize(320, 50));
    finishTransitions(unsized);
    // Only after the transition does the item take the ad's height.
    QCOMPARE(unsized->height(), 50.0);
}

void tst_AdItem::fadeUsesThePaintersOpacity()
{
    server->serveImageAd(Qt::red);
    QVERIFY(receiveAd(banner));
    finishTransitions(banner);
    // The blue ad is received without finishing its transition, so setFactor below controls the
    // blend between red and blue by hand.
    server->serveImageAd(Qt::blue);
    QVERIFY(receiveAd(banner));
    banner->setFactor(0.25);

    QImage image(320, 50, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setOpacity(0.5);
    // paint draws straight onto a plain image through a painter that already has opacity 0.5. The
    // expected colour only comes out if the item multiplies that opacity in rather than replacing
    // it.
    banner->paint(&painter);
    painter.end();
    // Red at 0.5 * 0.75 over black gives 96; blue at 0.5 * 0.25 over that
    // gives (96 * 0.875, 0, 255 * 0.125) = (84, 0, 32).
    const QColor mid = image.pixelColor(160, 25);
    QVERIFY2(
        qAbs(mid.red() - 84) <= 8 && mid.green() <= 8 && qAbs(mid.blue() - 32) <= 8, qPrintable(mid.name()));
}

void tst_AdItem::errorIsReadableFromQml()
{
    QString text;
    QMetaObject::invokeMethod(banner, "errorString", Q_RETURN_ARG(QString, text));
    // No failure has happened yet, so errorString is still empty.
    QVERIFY(text.isEmpty());
    // Removing the coffee route and switching to NotFound makes the next request fail, and
    // QNetworkReply reports that as ContentNotFoundError.
    server->clearRoutes();
    server->setMode(DemoAdServer::NotFound);
    QSignalSpy errors(banner, &AdItem::comunicationError);
    QMetaObject::invokeMethod(banner, "loadNewAd");
    QVERIFY(errors.wait());
    QCOMPARE(errors.at(0).at(0).toInt(), int(QNetworkReply::ContentNotFoundError));
    // The QML handler ran exactly once and copied errorString, which must already be set when the
    // signal fires.
    QCOMPARE(view->rootObject()->property("errors").toInt(), 1);
    QVERIFY(!view->rootObject()->property("lastError").toString().isEmpty());
    QCOMPARE(view->rootObject()->property("lastError").toString(), banner->errorString());
}

void tst_AdItem::canceledResponseAllowsTheNextRequest()
{
    server->clearRoutes();
    // In Hang mode the server accepts the request but never answers, so the reply stays in flight
    // until it is aborted here.
    server->setMode(DemoAdServer::Hang);
    QSignalSpy arrived(server.get(), &DemoAdServer::requestReceived);
    QSignalSpy errors(banner, &AdItem::comunicationError);
    QMetaObject::invokeMethod(banner, "loadNewAd");
    QVERIFY(arrived.wait());
    // The in-flight reply is found among the shared downloader's children and aborted as a
    // cancellation.
    for (QNetworkReply *reply : AdAPI::AdDownloader::instance()->findChildren<QNetworkReply *>())
        reply->abort();
    // Polled because the aborted reply's finish handling may run later from the event loop. A
    // cancel must clear the pending request without reporting an error.
    QTRY_VERIFY(!bannerCore(banner)->isRequestPending());
    QCOMPARE(errors.count(), 0);

    server->setMode(DemoAdServer::Normal);
    server->serveTextAd(QStringLiteral("After the cancel"));
    QVERIFY(receiveAd(banner));
}

void tst_AdItem::leftClickOpensTheAdRightClickDoesNot()
{
    UrlCatcher catcher;
    // UrlCatcher's open slot receives http URLs instead of a browser, so the test can see what a
    // click would open.
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &catcher, "open");
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    QVERIFY(receiveAd(banner));
    finishTransitions(banner);
    QSignalSpy clicked(banner, &AdItem::adClicked);

    // A right click on the banner area, at y 25 within its 50 px height, must not count as a
    // click.
    QTest::mouseClick(view.get(), Qt::RightButton, {}, QPoint(100, 25));
    QCOMPARE(clicked.count(), 0);
    // At y 125 the click is below the banner, and the item at y 100 is invisible, so nothing is
    // hit.
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, QPoint(100, 125));
    QCOMPARE(clicked.count(), 0);
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, QPoint(100, 25));
    // Unregistered before the checks, so a failing QCOMPARE, which returns early, does not leave
    // the handler installed for later tests.
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(catcher.opened, QList<QUrl> { QUrl(QStringLiteral("http://127.0.0.1/coffee")) });
}

// The reload timer runs only while autoReloadAds is on, the item is visible and its window is
// shown. Hiding either the item or the window stops it, showing it again restarts it, and the
// property itself stays true throughout.
void tst_AdItem::hiddenItemDoesNotReload()
{
    banner->setProperty("autoReloadAds", true);
    // The window has not been shown yet.
    QVERIFY(!bannerCore(banner)->isReloadTimerActive());
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    QVERIFY(bannerCore(banner)->isReloadTimerActive());
    banner->setVisible(false);
    QVERIFY(!bannerCore(banner)->isReloadTimerActive());
    banner->setVisible(true);
    QVERIFY(bannerCore(banner)->isReloadTimerActive());
    view->hide();
    QVERIFY(!bannerCore(banner)->isReloadTimerActive());
    view->show();
    QVERIFY(bannerCore(banner)->isReloadTimerActive());
    QVERIFY(banner->autoReloadAds());
}

void tst_AdItem::designInterfaceComesFirstInItsOrder()
{
    const QMetaObject &meta = AdItem::staticMetaObject;
    const char *const methods[]
        = { "comunicationError(int)", "newAdAvailable()", "adClicked()", "loadNewAd()", "displayCachedAd()",
              "openLandingPage()", "updateItem()", "errorString()", "hasCachedAd()" };
    int previous = -1;
    for (const char *signature : methods) {
        // indexOfMethod returns -1 for a signature it lacks. The first check then compares -1 > -1
        // and fails, so a missing method is caught as well as a misordered one.
        const int index = meta.indexOfMethod(signature);
        QVERIFY2(index > previous, signature);
        previous = index;
    }
    // The reloadIntervalChanged signal must come directly after adClicked in the meta-object.
    QCOMPARE(meta.indexOfMethod("reloadIntervalChanged(int)"), meta.indexOfMethod("adClicked()") + 1);
    const char *const properties[] = { "factor", "animationType", "userData", "autoGPS", "autoReloadAds",
        "autoReloadInterval", "autoShowNewAds" };
    for (int i = 0; i < int(std::size(properties)); ++i)
        QCOMPARE(meta.property(meta.propertyOffset() + i).name(), properties[i]);
    // Every property a scene can bind to announces its changes.
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i)
        QVERIFY2(meta.property(i).hasNotifySignal(), meta.property(i).name());
}

void tst_AdItem::bindingsFollowTheirProperties()
{
    QObject *root = view->rootObject();
    QCOMPARE(root->property("targeting").value<QObject *>(), banner->userData());
    QCOMPARE(root->property("transition").toInt(), int(AdAPI::AdConstants::Fade));

    banner->setAutoReloadAds(true);
    QCOMPARE(root->property("reloads").toBool(), true);
    banner->setAutoShowNewAds(false);
    QCOMPARE(root->property("showsAtOnce").toBool(), false);
    banner->setReloadInterval(60000);
    QCOMPARE(root->property("interval").toInt(), 60000);
    banner->setAnimationType(AdAPI::AdConstants::VSwitch);
    QCOMPARE(root->property("transition").toInt(), int(AdAPI::AdConstants::VSwitch));

    // A user data of the app's own: the binding reads it, and the banner's
    // own again once it is gone.
    auto *data = new AdAPI::AdUserData;
    // The item's own user data object, which the binding must show again once the replacement is
    // deleted.
    AdAPI::AdUserData *own = banner->userData();
    banner->setUserData(data);
    QCOMPARE(root->property("targeting").value<QObject *>(), data);
    // Deleting the app's object must send the item back to its own data. The binding is re-read
    // right away, so the change must be announced at once.
    delete data;
    QCOMPARE(root->property("targeting").value<QObject *>(), own);

    // Switched on the shared downloader, seen by every banner's binding.
    AdAPI::AdDownloader::instance()->setPositionSource(nullptr);
    AdAPI::AdDownloader::instance()->setAutoGPS(true);
    QCOMPARE(root->property("tracking").toBool(), true);
    // Turned off again because the downloader singleton outlives this test's view and would carry
    // the setting into later tests.
    AdAPI::AdDownloader::instance()->setAutoGPS(false);
    QCOMPARE(root->property("tracking").toBool(), false);
}

// AdSettings in QML and AdDownloader::instance() in C++ must be the same state. Changes made on
// either side show up on the other, including through the scene's bindings.
void tst_AdItem::settingsSingletonIsTheDownloaders()
{
    QObject *root = view->rootObject();
    AdAPI::AdDownloader *downloader = AdAPI::AdDownloader::instance();
    QCOMPARE(root->property("server").toUrl(), downloader->serverUrl());
    const QUrl before = downloader->serverUrl();
    const QUrl elsewhere(QStringLiteral("http://127.0.0.1:1/ads"));
    downloader->setServerUrl(elsewhere);
    QCOMPARE(root->property("server").toUrl(), elsewhere);
    // Restored because the singleton's server URL outlives the view.
    downloader->setServerUrl(before);

    QVERIFY(root->property("personalized").toBool());
    // The write is made from QML through the scene function, then read back in C++ from the
    // downloader.
    QVERIFY(QMetaObject::invokeMethod(root, "dropPersonalization"));
    QVERIFY(!downloader->personalizedAds());
    QCOMPARE(root->property("personalized").toBool(), false);
    downloader->setPersonalizedAds(true);
    QCOMPARE(root->property("personalized").toBool(), true);
}

// Provides main for this test binary. The .moc include is needed because the Q_OBJECT test class
// is declared in this .cpp file.
QTEST_MAIN(tst_AdItem)
#include "tst_aditem.moc"
