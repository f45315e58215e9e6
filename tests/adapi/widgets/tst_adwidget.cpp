// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "adbannercore.h"
#include "adcontainer.h"
#include "addownloader.h"
#include "aduserdata.h"
#include "adwidget.h"
#include "bannertestserver.h"
#include "hostileserver.h"
#include "httpbodies.h"

#include <QDesktopServices>
#include <QMovie>
#include <QNetworkReply>
#include <QPainter>
#include <QPropertyAnimation>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>
#include <QVBoxLayout>

#include <memory>

using AdAPI::AdBannerCore;
namespace AdConstants = AdAPI::AdConstants;
using AdAPI::AdWidget;

namespace {

// What the widget paints over a black background.
QImage renderOnBlack(QWidget *widget)
{
    // RGB32 filled with black, so anything painted partly transparent blends with black, as the
    // fade row's numbers assume.
    QImage image(widget->size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    // Empty flags leave out DrawWindowBackground and DrawChildren, so only the widget's own
    // painting lands on the black.
    widget->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

bool near(const QColor &actual, const QColor &expected, int tolerance = 10)
{
    // Each channel within tolerance; alpha is ignored.
    return qAbs(actual.red() - expected.red()) <= tolerance
        && qAbs(actual.green() - expected.green()) <= tolerance
        && qAbs(actual.blue() - expected.blue()) <= tolerance;
}

QString adSpaceOf(const DemoAdServer::Request &request)
{
    // The adspace item of the recorded query, or an empty string if it has none.
    return QUrlQuery(QString::fromLatin1(request.rawQuery())).queryItemValue(QStringLiteral("adspace"));
}

} // namespace

class tst_AdWidget : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void newBannerPaintsNothingAndRequestsNothing();
    void quickRequestsShareOneResponse();
    void textAdArrivesAndIsShown();
    void transitionIsPaintedMidway_data();
    void transitionIsPaintedMidway();
    void randomTransitionDrawsARealKind();
    void factorIsIgnoredOutsideATransition();
    void cachedAdWaitsWhenAutoShowIsOff();
    void switchingAutoShowOnShowsTheWaitingAd();
    void reloadTimerKeepsAdsComing();
    void autoReloadIntervalIsFixed();
    void reloadIntervalIsHeldWithinBounds_data();
    void reloadIntervalIsHeldWithinBounds();
    void hiddenBannerNeitherReloadsNorDecodes();
    void repeatedHideEventsDoNotEndReloading();
    void staleBannerFetchesWhenShownAgain();
    void sizeAnimatesOnlyToADifferentHeight_data();
    void sizeAnimatesOnlyToADifferentHeight();
    void errorKeepsTheAdOnScreen();
    void imageCutShortIsNoNewAd_data();
    void imageCutShortIsNoNewAd();
    void canceledResponseAllowsTheNextRequest();
    void responsesOfOtherBannersAreIgnored();
    void clickOpensOnlyWebTargets_data();
    void clickOpensOnlyWebTargets();
    void clickOnEmptyBannerDoesNothing();
    void deletedUserDataFallsBackToTheBannersOwn();
    void hugeImageCannotPushTheDialogApart();
    void textBannerStaysAStripInATallDialog();
    void bannerGoesWithItsAdsMidTransition();
    void designInterfaceComesFirstInItsOrder();
    void everyPropertyNotifies_data();
    void everyPropertyNotifies();
    void processWideSettingsNotifyEveryBanner();

private:
    std::unique_ptr<BannerTestServer> server;
    std::unique_ptr<AdWidget> widget;
    // Set as URL handler in the click cases; its opened list collects what the banner asked to
    // open.
    UrlCatcher catcher;

    bool receiveAd(AdWidget *banner);
};

void tst_AdWidget::init()
{
    // Expected warnings are announced with ignoreMessage; any other fails,
    // except the headless platform's note that it cannot resize windows.
    QTest::failOnWarning(
        QRegularExpression(QStringLiteral("^(?!This plugin does not support propagateSizeHints\\(\\)$).*")));
    // No cleanup slot exists, so the previous case's banner is destroyed here, before its server
    // is replaced.
    widget.reset();
    server = std::make_unique<BannerTestServer>();
    QVERIFY(server->port() != 0);
    // Every case starts with a text ad on offer.
    server->serveTextAd(QStringLiteral("Fresh ammo"));
    widget = std::make_unique<AdWidget>();
    // 320 by 50 is the size that the transition rows' coordinates assume.
    widget->resize(320, 50);
    widget->setMinimumHeight(50);
}

// Asks for an ad and waits until the banner has it.
bool tst_AdWidget::receiveAd(AdWidget *banner)
{
    QSignalSpy available(banner, &AdWidget::newAdAvailable);
    banner->loadNewAd();
    // If newAdAvailable was already emitted during loadNewAd, wait() sees no new signal and
    // returns false, so a count of 1 still counts as success.
    return available.wait(5000) || available.count() == 1;
}

void tst_AdWidget::newBannerPaintsNothingAndRequestsNothing()
{
    widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(widget.get()));
    QCoreApplication::processEvents();
    // Being shown alone makes no request.
    QCOMPARE(server->requestCount(), 0);

    QWidget plain;
    plain.resize(widget->size());
    // Identical to an empty plain widget of the same size: nothing is painted.
    QCOMPARE(widget->grab().toImage(), plain.grab().toImage());
    QCOMPARE(widget->factor(), 1.0);
    QCOMPARE(widget->animationType(), AdConstants::Random);
    QVERIFY(widget->autoShowNewAds());
    QVERIFY(!widget->autoReloadAds());
}

void tst_AdWidget::quickRequestsShareOneResponse()
{
    QSignalSpy available(widget.get(), &AdWidget::newAdAvailable);
    widget->loadNewAd();
    // The second call comes before any answer: one request and one signal.
    widget->loadNewAd();
    QVERIFY(available.wait());
    QCOMPARE(server->requestCount(), 1);
    QCOMPARE(available.count(), 1);
}

void tst_AdWidget::textAdArrivesAndIsShown()
{
    widget->setAnimationType(AdConstants::Fade);
    widget->show();
    QVERIFY(receiveAd(widget.get()));
    // Auto show is on by default, so the ad starts its transition as soon as it arrives.
    QVERIFY(bannerCore(widget.get())->isAnimating());
    finishTransitions(widget.get());
    // The first ad came into the first slot, so factor ran back to 0.
    QCOMPARE(widget->factor(), 0.0);
    const QImage shown = renderOnBlack(widget.get());
    // Top of the gradient, away from the text.
    QVERIFY(near(shown.pixelColor(2, 1), QColor(184, 184, 184), 8));
    // Bottom of the gradient, dark, against its light top.
    QVERIFY(near(shown.pixelColor(2, 48), QColor(15, 15, 15), 12));
}

void tst_AdWidget::transitionIsPaintedMidway_data()
{
    QTest::addColumn<AdConstants::AnimationType>("kind");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QColor>("expected");
    // Red is on screen, blue comes in; W = 320, H = 50, factor 0.25.
    // Fade: red at 0.75 over black gives 191, blue at 0.25 over that gives
    // (191 * 0.75, 0, 255 * 0.25) = (143, 0, 64).
    QTest::newRow("fade mixes both") << AdConstants::Fade << QPoint(160, 25) << QColor(143, 0, 64);
    // HSwitch: red moved left by W * 0.25 covers x in [-80, 240), blue by
    // W * 0.75 covers [-240, 80) and is drawn on top.
    QTest::newRow("hswitch incoming on the left")
        << AdConstants::HSwitch << QPoint(40, 25) << QColor(Qt::blue);
    // At x = 160 only red's span [-80, 240) covers, since blue's ends at 80.
    QTest::newRow("hswitch outgoing in the middle")
        << AdConstants::HSwitch << QPoint(160, 25) << QColor(Qt::red);
    // x = 300 is past 240, where red ends, so black shows.
    QTest::newRow("hswitch right edge uncovered")
        << AdConstants::HSwitch << QPoint(300, 25) << QColor(Qt::black);
    // VSwitch: red moved up by 12.5 covers y in [-12.5, 37.5), blue by 37.5
    // covers [-37.5, 12.5).
    QTest::newRow("vswitch incoming on top") << AdConstants::VSwitch << QPoint(160, 5) << QColor(Qt::blue);
    // y = 25 lies in red's [-12.5, 37.5) only; y = 45 in the next row is past both.
    QTest::newRow("vswitch outgoing below") << AdConstants::VSwitch << QPoint(160, 25) << QColor(Qt::red);
    QTest::newRow("vswitch bottom uncovered") << AdConstants::VSwitch << QPoint(160, 45) << QColor(Qt::black);
}

void tst_AdWidget::transitionIsPaintedMidway()
{
    QFETCH(AdConstants::AnimationType, kind);
    QFETCH(QPoint, point);
    QFETCH(QColor, expected);

    widget->setAnimationType(kind);
    // A solid red image ad; after its transition ends it is the outgoing side for the blue one.
    server->serveImageAd(Qt::red);
    QVERIFY(receiveAd(widget.get()));
    finishTransitions(widget.get());
    server->serveImageAd(Qt::blue);
    QVERIFY(receiveAd(widget.get()));
    QVERIFY(bannerCore(widget.get())->isAnimating());
    // A fixed animation type is used as the transition kind.
    QCOMPARE(bannerCore(widget.get())->currentTransition(), int(kind));

    // Accepted only because a transition is running, as factorIsIgnoredOutsideATransition shows.
    widget->setFactor(0.25);
    const QImage midway = renderOnBlack(widget.get());
    QVERIFY2(near(midway.pixelColor(point), expected),
        qPrintable(QStringLiteral("got %1").arg(midway.pixelColor(point).name())));

    // At the very end only the incoming banner is drawn, whatever the kind.
    widget->setFactor(0.995);
    // Tighter tolerance: the outgoing red must be practically gone.
    QVERIFY(near(renderOnBlack(widget.get()).pixelColor(160, 25), QColor(Qt::blue), 2));
}

void tst_AdWidget::randomTransitionDrawsARealKind()
{
    QCOMPARE(widget->animationType(), AdConstants::Random);
    // Six Random draws, each checked to lie within the Fade to VSwitch span.
    for (int i = 0; i < 6; ++i) {
        QVERIFY(receiveAd(widget.get()));
        const int kind = bannerCore(widget.get())->currentTransition();
        QVERIFY2(
            kind >= AdConstants::Fade && kind <= AdConstants::VSwitch, qPrintable(QString::number(kind)));
        finishTransitions(widget.get());
    }
}

void tst_AdWidget::factorIsIgnoredOutsideATransition()
{
    // No transition yet: the write is ignored and factor stays 1.0.
    widget->setFactor(0.3);
    QCOMPARE(widget->factor(), 1.0);
    QVERIFY(receiveAd(widget.get()));
    finishTransitions(widget.get());
    // A property-system write after the transition is ignored too; factor keeps 0.0, where the
    // first slot's transition ended.
    widget->setProperty("factor", 0.7);
    QCOMPARE(widget->factor(), 0.0);
}

void tst_AdWidget::cachedAdWaitsWhenAutoShowIsOff()
{
    widget->setAutoShowNewAds(false);
    widget->show();
    QVERIFY(receiveAd(widget.get()));
    QVERIFY(!bannerCore(widget.get())->isAnimating());
    QVERIFY(bannerCore(widget.get())->hasCachedAd());
    // One ad waits: no further request.
    widget->loadNewAd();
    QCoreApplication::processEvents();
    QCOMPARE(server->requestCount(), 1);

    // Shows the waiting ad, which starts a transition and empties the cache.
    widget->displayCachedAd();
    QVERIFY(bannerCore(widget.get())->isAnimating());
    finishTransitions(widget.get());
    QVERIFY(!bannerCore(widget.get())->hasCachedAd());
    QVERIFY(receiveAd(widget.get()));
    // With the cache empty, a new request goes out.
    QCOMPARE(server->requestCount(), 2);
}

void tst_AdWidget::switchingAutoShowOnShowsTheWaitingAd()
{
    widget->setAutoShowNewAds(false);
    QVERIFY(receiveAd(widget.get()));
    QVERIFY(!bannerCore(widget.get())->isAnimating());
    // Switching on shows the waiting ad immediately, without a new request.
    widget->setAutoShowNewAds(true);
    QVERIFY(bannerCore(widget.get())->isAnimating());
}

void tst_AdWidget::reloadTimerKeepsAdsComing()
{
    // The game's dialogs: auto show off, their own wiring, reloading on.
    widget->setAutoReloadAds(true);
    widget->setAutoShowNewAds(false);
    // Shows each ad as soon as it is announced, in place of auto show.
    connect(widget.get(), &AdWidget::newAdAvailable, widget.get(), &AdWidget::displayCachedAd);
    // Found by object name among the banner core's children.
    auto *timer = bannerCore(widget.get())->findChild<QTimer *>(QStringLiteral("reloadTimer"));
    QVERIFY(timer);
    widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(widget.get()));
    // Active only once the banner is shown.
    QVERIFY(timer->isActive());

    // Each wait is the 30 s interval give or take the 10 % jitter; the test
    // fires the timer instead of waiting.
    QSignalSpy available(widget.get(), &AdWidget::newAdAvailable);
    for (int ads = 1; ads <= 3; ++ads) {
        // 27000 to 33000 is 30000 plus or minus 10 %.
        QVERIFY2(timer->interval() >= 27000 && timer->interval() <= 33000,
            qPrintable(QString::number(timer->interval())));
        // Emits the timer's signal through the meta-object, as if the interval had elapsed.
        QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
        QTRY_COMPARE(available.count(), ads);
        // Still active after firing, so reloading continues.
        QVERIFY(timer->isActive());
        finishTransitions(widget.get());
    }
    QVERIFY(bannerCore(widget.get())->adOnScreen());
    QCOMPARE(server->requestCount(), 3);
}

void tst_AdWidget::autoReloadIntervalIsFixed()
{
    QVERIFY(widget->autoReloadInterval());
    // The write is ignored; the property stays true.
    widget->setProperty("autoReloadInterval", false);
    QVERIFY(widget->autoReloadInterval());
    // The fixed default interval, in milliseconds.
    QCOMPARE(bannerCore(widget.get())->reloadInterval(), 30000);
}

void tst_AdWidget::reloadIntervalIsHeldWithinBounds_data()
{
    QTest::addColumn<int>("written");
    QTest::addColumn<int>("held");
    QTest::newRow("a minute") << 60000 << 60000;
    QTest::newRow("the lowest, 15 s") << 15000 << 15000;
    QTest::newRow("the highest, 1 h") << 3600000 << 3600000;
    // Values outside 15000 to 3600000 are clamped to the nearer bound, e.g. 1000 and 0 become
    // 15000.
    QTest::newRow("a second is too short") << 1000 << 15000;
    QTest::newRow("zero") << 0 << 15000;
    QTest::newRow("two hours are too long") << 7200000 << 3600000;
}

void tst_AdWidget::reloadIntervalIsHeldWithinBounds()
{
    QFETCH(int, written);
    QFETCH(int, held);
    QCOMPARE(widget->reloadInterval(), 30000);
    QSignalSpy changed(widget.get(), &AdWidget::reloadIntervalChanged);
    // Through the property system, as Designer and QML write it.
    QVERIFY(widget->setProperty("reloadInterval", written));
    QCOMPARE(widget->property("reloadInterval").toInt(), held);
    // Every row's held value differs from the default 30000, so each row notifies exactly once.
    QCOMPARE(changed.count(), 1);
    QVERIFY(widget->autoReloadInterval());

    widget->setAutoReloadAds(true);
    widget->show();
    auto *timer = bannerCore(widget.get())->findChild<QTimer *>(QStringLiteral("reloadTimer"));
    // The jitter lies around the held value, e.g. 54000 to 66000 for a minute.
    QVERIFY(timer->interval() >= held * 0.9 && timer->interval() <= held * 1.1);
}

void tst_AdWidget::hiddenBannerNeitherReloadsNorDecodes()
{
    // Inside a dialog that has not been opened yet.
    QWidget dialog;
    auto *layout = new QVBoxLayout(&dialog);
    auto *banner = new AdWidget;
    layout->addWidget(banner);
    banner->setAnimationType(AdConstants::Fade);
    banner->setAutoReloadAds(true);
    QVERIFY(banner->autoReloadAds());
    // The wish to reload is recorded, but the timer waits for the banner to be shown.
    QVERIFY(!bannerCore(banner)->isReloadTimerActive());

    // A four-frame animated GIF, so a QMovie exists whose state can be checked.
    server->serveImageAd(BannerTestServer::animatedGif(4), QStringLiteral("dance.gif"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(bannerCore(banner)->isReloadTimerActive());
    QVERIFY(receiveAd(banner));
    finishTransitions(banner);
    QMovie *movie = bannerCore(banner)->adOnScreen()->movie();
    QVERIFY(movie);
    QTRY_COMPARE(movie->state(), QMovie::Running);

    dialog.hide();
    QVERIFY(!bannerCore(banner)->isReloadTimerActive());
    // Hiding pauses the movie rather than stopping it, so showing again resumes it.
    QCOMPARE(movie->state(), QMovie::Paused);
    // The wish stays; only the timer rests.
    QVERIFY(banner->autoReloadAds());

    dialog.show();
    QVERIFY(bannerCore(banner)->isReloadTimerActive());
    QCOMPARE(movie->state(), QMovie::Running);
}

void tst_AdWidget::repeatedHideEventsDoNotEndReloading()
{
    widget->setAutoReloadAds(true);
    widget->show();
    QVERIFY(bannerCore(widget.get())->isReloadTimerActive());
    widget->hide();
    QHideEvent secondHide;
    // A second hide event with no show in between must not change the state again.
    QCoreApplication::sendEvent(widget.get(), &secondHide);
    QVERIFY(!bannerCore(widget.get())->isReloadTimerActive());
    widget->show();
    // Showing restarts the timer, so the hide handling doesn't toggle on every hide.
    QVERIFY(bannerCore(widget.get())->isReloadTimerActive());

    // A banner whose reloading was off stays off.
    AdWidget quiet;
    quiet.show();
    quiet.hide();
    quiet.show();
    QVERIFY(!quiet.autoReloadAds());
    QVERIFY(!bannerCore(&quiet)->isReloadTimerActive());
}

void tst_AdWidget::staleBannerFetchesWhenShownAgain()
{
    qint64 now = 1000000;
    // An injected clock, so staleness is tested without waiting.
    bannerCore(widget.get())->setClock([&now] { return now; });
    widget->setAutoReloadAds(true);
    widget->show();
    QVERIFY(receiveAd(widget.get()));
    finishTransitions(widget.get());

    // Shown again well within the reload interval: the ad is fresh enough.
    widget->hide();
    // 29000 ms after the ad arrived, less than the 30000 interval, so no request on show.
    now += 29000;
    widget->show();
    QVERIFY(!bannerCore(widget.get())->isRequestPending());

    // Hidden for a whole interval: it missed a reload, so it asks at once.
    widget->hide();
    // The clock now reads 30000 after the ad arrived, one full interval, though this hide lasted
    // only 1000 ms; staleness counts from the ad, not from the hide.
    now += 1000;
    // Still one request before the show.
    QCOMPARE(server->requestCount(), 1);
    widget->show();
    QVERIFY(bannerCore(widget.get())->isRequestPending());
}

void tst_AdWidget::sizeAnimatesOnlyToADifferentHeight_data()
{
    QTest::addColumn<QSize>("imageSize");
    QTest::addColumn<int>("animations");
    // An image as high as the banner animates only factor; a different height adds a size
    // animation.
    QTest::newRow("as high as the banner: factor only") << QSize(320, 50) << 1;
    QTest::newRow("higher: factor and size") << QSize(320, 80) << 2;
}

void tst_AdWidget::sizeAnimatesOnlyToADifferentHeight()
{
    QFETCH(QSize, imageSize);
    QFETCH(int, animations);
    server->serveImageAd(BannerTestServer::png(Qt::green, imageSize), QStringLiteral("g.png"));
    QVERIFY(receiveAd(widget.get()));
    QCOMPARE(bannerCore(widget.get())->findChildren<QPropertyAnimation *>().size(), animations);
    finishTransitions(widget.get());
    // The minimum height follows the image height, e.g. 80 in the taller row.
    QCOMPARE(widget->minimumHeight(), imageSize.height());
}

void tst_AdWidget::errorKeepsTheAdOnScreen()
{
    widget->setAnimationType(AdConstants::Fade);
    QVERIFY(receiveAd(widget.get()));
    finishTransitions(widget.get());
    const QImage before = renderOnBlack(widget.get());

    // Routes cleared, so the ServerError mode answers the ad path with a 500.
    server->clearRoutes();
    server->setMode(DemoAdServer::ServerError);
    QSignalSpy errors(widget.get(), &AdWidget::comunicationError);
    QSignalSpy available(widget.get(), &AdWidget::newAdAvailable);
    QVERIFY(errors.isValid());
    widget->loadNewAd();
    QVERIFY(errors.wait());
    QCOMPARE(errors.count(), 1);
    // The signal's argument is the network layer's code.
    QCOMPARE(errors.at(0).at(0).toInt(), int(QNetworkReply::InternalServerError));
    QVERIFY(!widget->errorString().isEmpty());
    QCOMPARE(available.count(), 0);
    // The failed request leaves the previous ad painted unchanged.
    QCOMPARE(renderOnBlack(widget.get()), before);

    // The next request goes out again and a success keeps the last error text.
    const QString lastError = widget->errorString();
    server->setMode(DemoAdServer::Normal);
    server->serveTextAd(QStringLiteral("Back again"));
    QVERIFY(receiveAd(widget.get()));
    // A success does not reset the error text.
    QCOMPARE(widget->errorString(), lastError);
}

void tst_AdWidget::imageCutShortIsNoNewAd_data()
{
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<QString>("name");
    QTest::newRow("animated GIF") << BannerTestServer::animatedGif(4, QSize(320, 50)) << "cut.gif";
    QTest::newRow("PNG") << BannerTestServer::png(Qt::magenta, QSize(320, 50)) << "cut.png";
}

void tst_AdWidget::imageCutShortIsNoNewAd()
{
    QFETCH(QByteArray, image);
    QFETCH(QString, name);
    widget->setAnimationType(AdConstants::Fade);
    QVERIFY(receiveAd(widget.get()));
    finishTransitions(widget.get());
    const QImage before = renderOnBlack(widget.get());

    // An application server that dies mid-answer behind a compressing proxy:
    // gzip with the compressed length, and half of it before the close.
    HostileServer imageServer;
    QVERIFY(imageServer.listen());
    HostileServer::Answer cut;
    // Compressed first, so the cut falls inside the gzip stream.
    const QByteArray compressed = gzipped(image);
    cut.body = compressed.left(compressed.size() / 2);
    cut.declaredLength = compressed.size();
    // The part after the dot becomes the subtype, e.g. "cut.gif" gives image/gif.
    cut.contentType = "image/" + name.section(QLatin1Char('.'), 1).toLatin1();
    cut.headers.append(std::make_pair(QByteArray("Content-Encoding"), QByteArray("gzip")));
    imageServer.setAnswer(QStringLiteral("/images/") + name, cut);
    HouseAds::Ad ad;
    ad.id = 9;
    ad.type = QStringLiteral("GIF");
    ad.image = name;
    ad.target = QStringLiteral("/");
    DemoAdServer::Reply answer;
    // The answer's image link points at the image server, not the ad server.
    answer.body = DemoAdServer::adAnswer(ad, imageServer.baseUrl().toString());
    server->setRoute(QStringLiteral("/oapi/reqAd.jsp"), answer);

    QSignalSpy errors(widget.get(), &AdWidget::comunicationError);
    QSignalSpy available(widget.get(), &AdWidget::newAdAvailable);
    widget->loadNewAd();
    QVERIFY(errors.wait());
    QCOMPARE(imageServer.requestCount(), 1);
    // A truncated image counts as an error with the transport's code and its own text, not as a
    // new ad.
    QCOMPARE(errors.at(0).at(0).toInt(), -102);
    QCOMPARE(widget->errorString(), QStringLiteral("Image incomplete"));
    QCOMPARE(available.count(), 0);
    QCOMPARE(renderOnBlack(widget.get()), before);
}

void tst_AdWidget::canceledResponseAllowsTheNextRequest()
{
    // Hang mode: the request arrives but is never answered.
    server->clearRoutes();
    server->setMode(DemoAdServer::Hang);
    QSignalSpy arrived(server.get(), &DemoAdServer::requestReceived);
    QSignalSpy errors(widget.get(), &AdWidget::comunicationError);
    QSignalSpy available(widget.get(), &AdWidget::newAdAvailable);
    widget->loadNewAd();
    QVERIFY(arrived.wait());
    QVERIFY(bannerCore(widget.get())->isRequestPending());

    // Aborted from outside: the transport reports the response as Canceled.
    const auto replies = AdAPI::AdDownloader::instance()->findChildren<QNetworkReply *>();
    QVERIFY(!replies.isEmpty());
    for (QNetworkReply *reply : replies)
        reply->abort();
    // A canceled response clears the pending flag without an error or a new ad.
    QTRY_VERIFY(!bannerCore(widget.get())->isRequestPending());
    QCOMPARE(errors.count(), 0);
    QCOMPARE(available.count(), 0);

    server->setMode(DemoAdServer::Normal);
    server->serveTextAd(QStringLiteral("After the cancel"));
    QVERIFY(receiveAd(widget.get()));
    // The second request shows that a new one is allowed after the cancel.
    QCOMPARE(server->requestCount(), 2);
}

void tst_AdWidget::responsesOfOtherBannersAreIgnored()
{
    AdWidget other;
    QSignalSpy mine(widget.get(), &AdWidget::newAdAvailable);
    QSignalSpy theirs(&other, &AdWidget::newAdAvailable);
    other.loadNewAd();
    QVERIFY(theirs.wait());
    QCOMPARE(mine.count(), 0);
    // The other banner's answer reached neither of this banner's slots.
    QVERIFY(!bannerCore(widget.get())->incomingAd() && !bannerCore(widget.get())->adOnScreen());
}

void tst_AdWidget::clickOpensOnlyWebTargets_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("opened");
    QTest::newRow("http") << QStringLiteral("http://127.0.0.1/landing/1") << true;
    QTest::newRow("https") << QStringLiteral("https://example.com/offer?id=3") << true;
    QTest::newRow("scheme in capitals") << QStringLiteral("HTTPS://example.com/") << true;
    QTest::newRow("file") << QStringLiteral("file:///etc/passwd") << false;
    QTest::newRow("ftp") << QStringLiteral("ftp://example.com/x") << false;
    QTest::newRow("javascript") << QStringLiteral("javascript:alert(1)") << false;
    QTest::newRow("custom app scheme") << QStringLiteral("tel:+15551234") << false;
    // Without a scheme the string parses as a relative URL, which is refused.
    QTest::newRow("no scheme") << QStringLiteral("example.com/offer") << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("http without host") << QStringLiteral("http:///nohost") << false;
}

void tst_AdWidget::clickOpensOnlyWebTargets()
{
    QFETCH(QString, target);
    QFETCH(bool, opened);
    catcher.opened.clear();
    // Handlers for every scheme in the rows, so any target the banner does open lands in the
    // catcher instead of the desktop.
    const QStringList schemes = { QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("file"),
        QStringLiteral("ftp"), QStringLiteral("javascript"), QStringLiteral("tel") };
    for (const QString &scheme : schemes)
        QDesktopServices::setUrlHandler(scheme, &catcher, "open");

    server->serveTextAd(QStringLiteral("Click me"), target);
    QVERIFY(receiveAd(widget.get()));
    finishTransitions(widget.get());
    QSignalSpy clicked(widget.get(), &AdWidget::adClicked);
    widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(widget.get()));
    if (!opened)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("refused to open")));
    // A point inside the 320 by 50 banner.
    QTest::mouseClick(widget.get(), Qt::LeftButton, {}, QPoint(100, 20));

    // Unset before the checks, since a failing QCOMPARE returns early and would leave the handlers
    // set.
    for (const QString &scheme : schemes)
        QDesktopServices::unsetUrlHandler(scheme);
    QCOMPARE(clicked.count(), opened ? 1 : 0);
    QCOMPARE(catcher.opened.size(), opened ? 1 : 0);
    if (opened)
        QCOMPARE(catcher.opened.first(), QUrl(target));
}

void tst_AdWidget::clickOnEmptyBannerDoesNothing()
{
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &catcher, "open");
    catcher.opened.clear();
    QSignalSpy clicked(widget.get(), &AdWidget::adClicked);
    widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(widget.get()));
    // A click on the empty banner.
    QTest::mouseClick(widget.get(), Qt::RightButton);
    // An ad that has arrived but is not shown yet is not "on screen" either.
    widget->setAutoShowNewAds(false);
    QVERIFY(receiveAd(widget.get()));
    QTest::mouseClick(widget.get(), Qt::LeftButton);
    // Unset before the checks, for the same reason as in clickOpensOnlyWebTargets.
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    QCOMPARE(clicked.count(), 0);
    QVERIFY(catcher.opened.isEmpty());
}

void tst_AdWidget::deletedUserDataFallsBackToTheBannersOwn()
{
    AdAPI::AdUserData *own = widget->userData();
    own->setAdSpaceId(11);
    auto *external = new AdAPI::AdUserData;
    external->setAdSpaceId(77);
    // The external object replaces the banner's own, and the first request carries 77.
    widget->setUserData(external);
    QCOMPARE(widget->userData(), external);
    QCOMPARE(widget->property("userData").value<AdAPI::AdUserData *>(), external);
    QVERIFY(receiveAd(widget.get()));
    finishTransitions(widget.get());

    QSignalSpy changed(widget.get(), &AdWidget::userDataChanged);
    // Deleting the external object makes the banner fall back to its own and announce it once.
    delete external;
    QCOMPARE(widget->userData(), own);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().first().value<AdAPI::AdUserData *>(), own);
    QVERIFY(receiveAd(widget.get()));
    const auto requests = server->requests();
    QCOMPARE(requests.size(), 2);
    QCOMPARE(adSpaceOf(requests.at(0)), QStringLiteral("77"));
    // The second request carries the banner's own ad space 11.
    QCOMPARE(adSpaceOf(requests.at(1)), QStringLiteral("11"));
}

void tst_AdWidget::hugeImageCannotPushTheDialogApart()
{
    QWidget dialog;
    auto *layout = new QVBoxLayout(&dialog);
    auto *banner = new AdWidget;
    layout->addWidget(banner);
    // The stretch could offer the banner the dialog's spare height.
    layout->addStretch();
    dialog.resize(480, 400);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    server->serveImageAd(BannerTestServer::png(Qt::green, QSize(1024, 768)), QStringLiteral("poster.png"));
    QVERIFY(receiveAd(banner));
    finishTransitions(banner);
    // The minimum height is capped, not taken from the 768-pixel image.
    QCOMPARE(banner->minimumHeight(), AdAPI::AdContainer::MaximumImageHeight);
    // 160 by 120 keeps the 4:3 ratio of 1024 by 768 at a height of 120.
    QCOMPARE(bannerCore(banner)->adOnScreen()->pixmap().size(), QSize(160, 120));
    QTRY_VERIFY(banner->height() <= AdAPI::AdContainer::MaximumImageHeight);
}

void tst_AdWidget::textBannerStaysAStripInATallDialog()
{
    // A maximised dialog with few rows: the spare height must not go to the
    // banner, or a text ad would be rendered as a wall.
    QWidget dialog;
    auto *layout = new QVBoxLayout(&dialog);
    // Plain widgets above and below, which could share the spare height.
    layout->addWidget(new QWidget);
    auto *banner = new AdWidget;
    layout->addWidget(banner);
    layout->addWidget(new QWidget);
    dialog.resize(480, 800);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Stays at the default height though the dialog has 800 pixels.
    QCOMPARE(banner->height(), AdAPI::AdContainer::DefaultHeight);

    QVERIFY(receiveAd(banner));
    finishTransitions(banner);
    QCOMPARE(bannerCore(banner)->adOnScreen()->pixmap().height(), AdAPI::AdContainer::DefaultHeight);
    // It takes the full width inside the layout's margins.
    QCOMPARE(banner->width(),
        dialog.width() - layout->contentsMargins().left() - layout->contentsMargins().right());
}

void tst_AdWidget::bannerGoesWithItsAdsMidTransition()
{
    server->serveImageAd(BannerTestServer::animatedGif(2), QStringLiteral("dance.gif"));
    QVERIFY(receiveAd(widget.get()));
    QVERIFY(bannerCore(widget.get())->isAnimating());
    // Guarded, so its deletion can be observed.
    QPointer<AdAPI::AdContainer> container = bannerCore(widget.get())->incomingAd();
    QVERIFY(container);
    widget.reset();
    // The incoming ad was destroyed together with the banner in the middle of its transition.
    QVERIFY(container.isNull());
}

QTEST_MAIN(tst_AdWidget)
#include "tst_adwidget.moc"

void tst_AdWidget::designInterfaceComesFirstInItsOrder()
{
    const QMetaObject &meta = AdWidget::staticMetaObject;
    const char *const methods[] = { "comunicationError(int)", "newAdAvailable()", "adClicked()",
        "loadNewAd()", "displayCachedAd()", "openLandingPage()" };
    // Indices must rise strictly in the listed order.
    int previous = -1;
    for (const char *signature : methods) {
        const int index = meta.indexOfMethod(signature);
        QVERIFY2(index > previous, signature);
        previous = index;
    }
    // Signals added later come after the three of the design.
    QCOMPARE(meta.indexOfMethod("reloadIntervalChanged(int)"), meta.indexOfMethod("adClicked()") + 1);
    const char *const properties[] = { "factor", "animationType", "userData", "autoGPS", "autoReloadAds",
        "autoReloadInterval", "autoShowNewAds" };
    // AdWidget's own properties start at propertyOffset; the first seven must match this order.
    for (int i = 0; i < int(std::size(properties)); ++i)
        QCOMPARE(meta.property(meta.propertyOffset() + i).name(), properties[i]);
}

void tst_AdWidget::everyPropertyNotifies_data()
{
    QTest::addColumn<QByteArray>("name");
    const QMetaObject &meta = AdWidget::staticMetaObject;
    // One row for each property declared by AdWidget itself, not for inherited ones.
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i)
        QTest::newRow(meta.property(i).name()) << QByteArray(meta.property(i).name());
}

void tst_AdWidget::everyPropertyNotifies()
{
    QFETCH(QByteArray, name);
    const QMetaProperty property
        = AdWidget::staticMetaObject.property(AdWidget::staticMetaObject.indexOfProperty(name.constData()));
    QVERIFY(property.hasNotifySignal());

    // A write that changes the value is announced, once.
    QSignalSpy notified(widget.get(), property.notifySignal());
    // No positioning plugin is loaded: tracking has no source to start.
    AdAPI::AdDownloader::instance()->setPositionSource(nullptr);
    AdAPI::AdUserData other;
    QVariant value;
    // A value differing from the default is picked for each writable property; the others are
    // skipped.
    if (name == "animationType")
        value = QVariant::fromValue(AdConstants::HSwitch);
    else if (name == "userData")
        value = QVariant::fromValue(&other);
    else if (name == "reloadInterval")
        value = 60000;
    else if (name == "autoShowNewAds")
        value = false;
    else if (name == "autoReloadAds" || name == "autoGPS")
        value = true;
    else
        QSKIP("Changes only with a transition (factor) or never (autoReloadInterval)");
    QVERIFY(widget->setProperty(name.constData(), value));
    QCOMPARE(notified.count(), 1);
    QCOMPARE(widget->property(name.constData()), value);
    // Writing the same value again must not notify a second time.
    QVERIFY(widget->setProperty(name.constData(), value));
    QCOMPARE(notified.count(), 1);
    // Reset, since the GPS setting is process-wide and would carry into later cases.
    if (name == "autoGPS")
        AdAPI::AdDownloader::instance()->setAutoGPS(false);
}

void tst_AdWidget::processWideSettingsNotifyEveryBanner()
{
    AdWidget other;
    AdAPI::AdDownloader::instance()->setPositionSource(nullptr);
    QSignalSpy here(widget.get(), &AdWidget::autoGPSChanged);
    QSignalSpy there(&other, &AdWidget::autoGPSChanged);
    // Set on one banner, the setting reaches every banner and notifies each once.
    other.setAutoGPS(true);
    QCOMPARE(here.count(), 1);
    QCOMPARE(there.count(), 1);
    QVERIFY(widget->autoGPS());
    // A change made directly on the downloader notifies the banners too; the argument carries the
    // new value.
    AdAPI::AdDownloader::instance()->setAutoGPS(false);
    QCOMPARE(here.count(), 2);
    QCOMPARE(here.last().first().toBool(), false);
}
