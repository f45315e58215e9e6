// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "addownloader.h"
#include "aduserdata.h"
#include "demoadserver.h"
#include "fakedeviceinfo.h"
#include "fakepositionsource.h"
#include "httpcomunicator.h"

#include <QCryptographicHash>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <cstdlib>
#include <memory>

using AdAPI::AdDownloader;
using AdAPI::AdResponse;
using AdAPI::AdUserData;
using AdAPI::DeviceInfo;

namespace {

// The User-Agent header expected on every request, and from userAgent() of a fresh downloader.
const QByteArray UserAgent = "Mozilla/5.0 (X11; U; Linux armv7l; de-DE; rv:1.9.2a1pre) Gecko/20091127 "
                             "Firefox/3.5 Maemo Browser 1.5.6 RX-51 N900";

// Lowercase hex SHA-1 of bytes, the 40-character form that ownid and sessionId are compared
// against.
QString sha1(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
}

// "key=value&key=value", decoded, for the pairs from index `from` on.
QString render(const QList<std::pair<QString, QString>> &pairs, int from)
{
    // The pairs come already decoded from queryPairs. from = 0 gives the whole query, and 8 or 9
    // gives the tail after the fixed pairs. A start past the end gives an empty string.
    QStringList parts;
    for (int i = from; i < pairs.size(); ++i)
        parts << pairs.at(i).first + QLatin1Char('=') + pairs.at(i).second;
    return parts.join(QLatin1Char('&'));
}

} // namespace

// Each test gets a fresh local server, a downloader pointed at it, and fake device and position
// sources set through the downloader's setters.
class tst_AdDownloader : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void defaultsSendTheEightPairsAndFormat();
    void targeting_data();
    void targeting();
    void queryValuesArePercentEncoded();
    void deviceFacts_data();
    void deviceFacts();
    void positionFixComesFirst_data();
    void positionFixComesFirst();
    void autoGPSStartsOnceAndClearsTheFix();
    void invalidFixIsIgnored();
    void withoutPositionSourceOnlyTheFlagChanges();
    void noPositionSourceUntilTrackingIsAskedFor();
    void identifiersStayForTheRun();
    void ownIdIsTheHashOfTheImei();
    void sessionDrawLeavesHostRandomAlone();
    void serverUrlKeepsItsPathPrefix();
    void twoRequestsInFlight();
    void instanceIsProcessWide();
    void privacySwitch_data();
    void privacySwitch();
    void privacySwitchStopsAndRestartsTracking();
    void previewIsTheRequestSent_data();
    void previewIsTheRequestSent();

private:
    // Sends one request and returns what the server saw.
    DemoAdServer::Request send(AdUserData &data);

    // Destroyed in cleanup: the downloader first, then the server.
    std::unique_ptr<DemoAdServer> server;
    std::unique_ptr<AdDownloader> downloader;
    // Handed to the downloader in init and changed in place by the tests. The test never deletes
    // them.
    FakeDeviceInfo *device = nullptr;
    FakePositionSource *position = nullptr;
};

void tst_AdDownloader::init()
{
    // Expected warnings are announced with ignoreMessage; any other fails.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    // A new server for each test, so entries from one test never show up in another's requests().
    server = std::make_unique<DemoAdServer>();
    QVERIFY(server->listen());
    downloader = std::make_unique<AdDownloader>();
    device = new FakeDeviceInfo;
    downloader->setDeviceInfo(device);
    position = new FakePositionSource;
    downloader->setPositionSource(position);
    // Endpoint paths are appended to this base URL (see serverUrlKeepsItsPathPrefix).
    downloader->setServerUrl(server->baseUrl());
}

void tst_AdDownloader::cleanup()
{
    // The downloader goes first, while the server it talks to still exists.
    downloader.reset();
    server.reset();
}

DemoAdServer::Request tst_AdDownloader::send(AdUserData &data)
{
    // The spy exists before requestAd, so a finished signal is caught however early it comes.
    QSignalSpy spy(downloader.get(), &AdDownloader::finished);
    // The count taken before sending picks out this send's entry when earlier sends in the same
    // test left entries of their own.
    const int before = server->requestCount();
    AdResponse *response = downloader->requestAd(&data);
    // A null response, no finished signal within 5 s, or no new request on the server each yield
    // an empty Request, which then fails the caller's comparisons.
    if (!response || !spy.wait(5000) || server->requestCount() <= before)
        return DemoAdServer::Request();
    // The first entry after the earlier count belongs to this send. Any later entries, such as one
    // reached through a redirect, are ignored.
    return server->requests().at(before);
}

void tst_AdDownloader::defaultsSendTheEightPairsAndFormat()
{
    // A default-constructed AdUserData adds no optional pairs, as the expected string below shows.
    AdUserData data;
    const DemoAdServer::Request request = send(data);
    QCOMPARE(request.method, QByteArray("GET"));
    QCOMPARE(request.path(), QStringLiteral("/oapi/reqAd.jsp"));
    QCOMPARE(request.header("User-Agent"), UserAgent);

    const auto pairs = request.queryPairs();
    // Nine pairs: the eight fixed ones up to session, then format.
    QCOMPARE(pairs.size(), 9);
    // The session differs from run to run, so it is read back and only its form is checked: 40
    // lowercase hex digits.
    const QString session = pairs.at(7).second;
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{40}$")).match(session).hasMatch());
    // ownid: SHA-1 of an empty IMEI.
    QCOMPARE(render(pairs, 0),
        QStringLiteral("adspace=0&pub=0&response=XML&adcount=1&beacon=true&ownid="
                       "da39a3ee5e6b4b0d3255bfef95601890afd80709&client=qtapi110"
                       "&session=%1&format=ALL")
            .arg(session));
}

void tst_AdDownloader::targeting_data()
{
    QTest::addColumn<QVariantMap>("properties");
    QTest::addColumn<QString>("expected"); // the pairs after "session"

    // Each row sets properties through setProperty and lists the decoded pairs expected from index
    // 8 on, joined with '&'.
    auto row = [](const char *name, QVariantMap properties, const QString &expected) {
        QTest::newRow(name) << properties << expected;
    };
    // The ids are compared against the getters in targeting(), not here, so only format follows.
    row("ids", { { "adSpaceId", 2002 }, { "publisherId", -5 } }, "format=ALL");
    row("text format", { { "adType", 5 } }, "format=TXT");
    // With adType 7 the format pair itself is missing, which leaves the tail empty.
    row("ad type 7 sends no format", { { "adType", 7 } }, "");
    // Age is sent only when positive: 0 and -3 add nothing, while 1 adds age=1.
    row("age 0", { { "age", 0 } }, "format=ALL");
    row("negative age", { { "age", -3 } }, "format=ALL");
    row("age 1", { { "age", 1 } }, "format=ALL&age=1");
    // An out-of-range gender still sends its key, with an empty value.
    row("gender outside its enum sends an empty value", { { "gender", 5 } }, "format=ALL&gender=");
    // gender 1 and maritalStatus 3 both map to the value m.
    row("married and male are both m", { { "gender", 1 }, { "maritalStatus", 3 } },
        "format=ALL&gender=m&maritalstatus=m");
    // The expected order is the downloader's own; QVariantMap iterates by key, so the order of the
    // map's entries plays no part.
    row("every enum",
        { { "gender", 2 }, { "genderSought", 3 }, { "ethnicity", 5 }, { "income", 1 }, { "maritalStatus", 1 },
            { "education", 3 } },
        "format=ALL&gender=f&gendersought=b&ethnicity=southasian&income=lt15&maritalstatus=s&education="
        "university");
    // Empty and null strings alike send nothing.
    row("empty text sends nothing", { { "keywords", QString(QLatin1String("")) }, { "city", QString() } },
        "format=ALL");
    // Text pairs come out in a fixed order, each with its own key spelling: countryCode becomes
    // countrycode, while searchString keeps its capital.
    row("all texts in order",
        { { "state", "Lisboa" }, { "keywords", "ammo" }, { "zip", "1100" }, { "searchString", "brains" },
            { "city", "Lisbon" }, { "country", "Portugal" }, { "countryCode", "PT" } },
        "format=ALL&keywords=ammo&searchString=brains&city=Lisbon&country=Portugal&countrycode=PT&zip=1100"
        "&state=Lisboa");
    // QDate(1975, 3, 9) is sent as year, month, day with zero padding: 19750309.
    row("date of birth year first", { { "dateOfBirth", QDate(1975, 3, 9) } },
        "format=ALL&dateofbirth=19750309");
    // A lone latitude sends no gps pair. Both coordinates form a single pair, latitude first,
    // joined by a comma.
    row("one coordinate only", { { "latitude", 12.5 } }, "format=ALL");
    row("both coordinates", { { "latitude", 12.5 }, { "longitude", -3.25 } }, "format=ALL&gps=12.5,-3.25");
}

void tst_AdDownloader::targeting()
{
    QFETCH(QVariantMap, properties);
    QFETCH(QString, expected);
    AdUserData data;
    // QObject::setProperty returns false for a name that is not a declared property, so a misspelt
    // row fails here instead of quietly sending defaults.
    for (auto it = properties.cbegin(); it != properties.cend(); ++it)
        QVERIFY(data.setProperty(it.key().toLatin1().constData(), it.value()));
    const auto pairs = send(data).queryPairs();
    // At least the eight fixed pairs; format may be missing (adType 7).
    QVERIFY(pairs.size() >= 8);
    // Compared with the getters, so whatever AdUserData does to the values it was given is not
    // assumed here.
    QCOMPARE(pairs.at(0).second, QString::number(data.adSpaceId()));
    QCOMPARE(pairs.at(1).second, QString::number(data.publisherId()));
    // From index 8 on: everything after session.
    QCOMPARE(render(pairs, 8), expected);
}

void tst_AdDownloader::queryValuesArePercentEncoded()
{
    AdUserData data;
    // &, = and + inside a value must be escaped so that the value decodes back whole.
    data.setKeywords(QStringLiteral("ammo & brains=1+1"));
    data.setCity(QStringLiteral("São Paulo"));
    data.setLatitude(38.722252);
    data.setLongitude(-9.139337);
    const DemoAdServer::Request request = send(data);
    const QByteArray query = request.rawQuery();
    // '+' as %2B: a server reads a bare '+' as a space.
    QVERIFY2(query.contains("&keywords=ammo%20%26%20brains%3D1%2B1&"), query.constData());
    // Non-ASCII text is sent as percent-encoded UTF-8, and the space as %20.
    QVERIFY2(query.contains("&city=S%C3%A3o%20Paulo&"), query.constData());
    // Six significant digits each, the comma literal.
    QVERIFY2(query.endsWith("&gps=38.7223,-9.13934"), query.constData());
    // Index 9 is keywords, right after format, and decoding gives back the original text.
    QCOMPARE(request.queryPairs().at(9).second, QStringLiteral("ammo & brains=1+1"));
}

void tst_AdDownloader::deviceFacts_data()
{
    // Each row sets the fake device's facts; expected is what follows the gps pair.
    QTest::addColumn<QString>("make");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("mcc");
    QTest::addColumn<QString>("mnc");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("area");
    QTest::addColumn<QString>("expected");

    QTest::newRow("nothing known") << ""
                                   << ""
                                   << ""
                                   << "" << int(DeviceInfo::UnknownMode) << 0 << "";
    // Mode 0 adds no connection pair in these rows.
    QTest::newRow("make and model") << "Nokia"
                                    << "RX-51"
                                    << ""
                                    << "" << 0 << 0 << "devicemake=Nokia&model=RX-51";
    // The country and network codes are sent only together, joined into one carriercode value: 268
    // and 06 give 26806.
    QTest::newRow("country code alone") << ""
                                        << ""
                                        << "268"
                                        << "" << 0 << 0 << "";
    QTest::newRow("network code alone") << ""
                                        << ""
                                        << ""
                                        << "06" << 0 << 0 << "";
    QTest::newRow("carrier code joined") << ""
                                         << ""
                                         << "268"
                                         << "06" << 0 << 0 << "carriercode=26806";
    // Wlan, ethernet and bluetooth all report as wifi; gsm, wcdma, wimax and cdma all report as
    // 3g.
    QTest::newRow("wlan") << ""
                          << ""
                          << ""
                          << "" << int(DeviceInfo::WlanMode) << 0 << "connection=wifi";
    QTest::newRow("ethernet") << ""
                              << ""
                              << ""
                              << "" << int(DeviceInfo::EthernetMode) << 0 << "connection=wifi";
    QTest::newRow("bluetooth") << ""
                               << ""
                               << ""
                               << "" << int(DeviceInfo::BluetoothMode) << 0 << "connection=wifi";
    QTest::newRow("gsm") << ""
                         << ""
                         << ""
                         << "" << int(DeviceInfo::GsmMode) << 0 << "connection=3g";
    QTest::newRow("wcdma") << ""
                           << ""
                           << ""
                           << "" << int(DeviceInfo::WcdmaMode) << 0 << "connection=3g";
    QTest::newRow("wimax") << ""
                           << ""
                           << ""
                           << "" << int(DeviceInfo::WimaxMode) << 0 << "connection=3g";
    // The area code is sent only when positive.
    QTest::newRow("area code 0") << ""
                                 << ""
                                 << ""
                                 << "" << 0 << 0 << "";
    QTest::newRow("negative area code") << ""
                                        << ""
                                        << ""
                                        << "" << 0 << -7 << "";
    QTest::newRow("area code") << ""
                               << ""
                               << ""
                               << "" << 0 << 4711 << "areacode=4711";
    // The full order: make, model, carrier code, connection, area code.
    QTest::newRow("everything in order")
        << "Nokia"
        << "N900"
        << "268"
        << "06" << int(DeviceInfo::CdmaMode) << 12
        << "devicemake=Nokia&model=N900&carriercode=26806&connection=3g&areacode=12";
}

void tst_AdDownloader::deviceFacts()
{
    QFETCH(QString, make);
    QFETCH(QString, model);
    QFETCH(QString, mcc);
    QFETCH(QString, mnc);
    QFETCH(int, mode);
    QFETCH(int, area);
    QFETCH(QString, expected);
    // The fake set in init is changed in place, and the facts still reach the request, so they are
    // read when the request is built.
    device->make = make;
    device->modelName = model;
    device->countryCode = mcc;
    device->networkCode = mnc;
    device->mode = DeviceInfo::NetworkMode(mode);
    device->areaCode = area;
    AdUserData data;
    data.setLatitude(1.5);
    data.setLongitude(2.5); // the device facts follow the position
    // Index 9 skips the eight fixed pairs and format, so the tail starts with gps.
    QCOMPARE(render(send(data).queryPairs(), 9),
        expected.isEmpty() ? QStringLiteral("gps=1.5,2.5") : QStringLiteral("gps=1.5,2.5&") + expected);
}

void tst_AdDownloader::positionFixComesFirst_data()
{
    QTest::addColumn<double>("fixLatitude");
    QTest::addColumn<double>("fixLongitude");
    QTest::addColumn<double>("userLatitude");
    QTest::addColumn<double>("userLongitude");
    QTest::addColumn<QString>("expected");
    // A position from the source replaces the user's coordinates and is rounded the same way, to
    // six significant digits.
    QTest::newRow("fix wins") << 38.722252 << -9.139337 << 1.0 << 2.0 << "gps=38.7223,-9.13934";
    // A delivered latitude of 0 counts as no position, so the user's 1 and 2 are sent, printed
    // without decimals.
    QTest::newRow("fix with latitude 0 counts as none") << 0.0 << 8.5 << 1.0 << 2.0 << "gps=1,2";
    // A user latitude of 0 also counts as unset, so no gps pair is sent at all.
    QTest::newRow("no usable coordinates") << 0.0 << 8.5 << 0.0 << 2.0 << "";
}

void tst_AdDownloader::positionFixComesFirst()
{
    QFETCH(double, fixLatitude);
    QFETCH(double, fixLongitude);
    QFETCH(double, userLatitude);
    QFETCH(double, userLongitude);
    QFETCH(QString, expected);
    downloader->setAutoGPS(true);
    // Delivered before the request, so the downloader already holds it when it builds the query.
    position->deliver(fixLatitude, fixLongitude);
    AdUserData data;
    data.setLatitude(userLatitude);
    data.setLongitude(userLongitude);
    QCOMPARE(render(send(data).queryPairs(), 9), expected);
}

void tst_AdDownloader::autoGPSStartsOnceAndClearsTheFix()
{
    QVERIFY(!downloader->autoGPS());
    // Before tracking is asked for, the source is already configured (a 60000 ms interval,
    // non-satellite methods) but not started.
    QCOMPARE(position->updateInterval(), 60000);
    QCOMPARE(position->preferredPositioningMethods(), QGeoPositionInfoSource::NonSatellitePositioningMethods);
    QCOMPARE(position->starts, 0);

    downloader->setAutoGPS(true);
    // A second true changes nothing: one start and one single update request.
    downloader->setAutoGPS(true);
    QCOMPARE(position->starts, 1);
    QCOMPARE(position->requests, 1);
    QCOMPARE(position->lastRequestTimeout, 0);
    // autoGPS can also be read as a Qt property.
    QVERIFY(downloader->property("autoGPS").toBool());

    position->deliver(10.0, 20.0);
    AdUserData data;
    QCOMPARE(render(send(data).queryPairs(), 9), QStringLiteral("gps=10,20"));

    // Switching off stops the source and drops the held position, so the next request has no gps
    // pair.
    downloader->setAutoGPS(false);
    QCOMPARE(position->stops, 1);
    QCOMPARE(render(send(data).queryPairs(), 9), QString());
    data.setLatitude(-1.0);
    data.setLongitude(-2.0);
    // With no delivered position held, the user's own coordinates are sent again.
    QCOMPARE(render(send(data).queryPairs(), 9), QStringLiteral("gps=-1,-2"));

    // A fix that arrives while tracking is off is still kept.
    position->deliver(3.0, 4.0);
    QCOMPARE(render(send(data).queryPairs(), 9), QStringLiteral("gps=3,4"));
}

void tst_AdDownloader::invalidFixIsIgnored()
{
    downloader->setAutoGPS(true);
    position->deliver(5.0, 6.0);
    // An invalid update does not replace the last valid position.
    position->deliverInvalid();
    AdUserData data;
    QCOMPARE(render(send(data).queryPairs(), 9), QStringLiteral("gps=5,6"));
}

void tst_AdDownloader::withoutPositionSourceOnlyTheFlagChanges()
{
    // With the source removed, setAutoGPS only flips the flag: no position can arrive and no gps
    // pair is sent.
    downloader->setPositionSource(nullptr);
    downloader->setAutoGPS(true);
    QVERIFY(downloader->autoGPS());
    AdUserData data;
    QCOMPARE(render(send(data).queryPairs(), 9), QString());
    downloader->setAutoGPS(false);
    QVERIFY(!downloader->autoGPS());
}

void tst_AdDownloader::noPositionSourceUntilTrackingIsAskedFor()
{
    // A fresh downloader, as a program gets it: no source is set.
    AdDownloader fresh;
    fresh.setDeviceInfo(new FakeDeviceInfo);
    fresh.setServerUrl(server->baseUrl());
    AdUserData data;
    QSignalSpy spy(&fresh, &AdDownloader::finished);
    fresh.requestAd(&data);
    QVERIFY(spy.wait());
    // Requests without tracking never need a position: no plugin was loaded.
    QVERIFY(!fresh.positionSource());
    QVERIFY(!fresh.findChild<QGeoPositionInfoSource *>());

    // Tracking asked for: the platform's default source, which may be none.
    fresh.setAutoGPS(true);
    // findChild shows that the source is parented to the downloader. Both sides are null when the
    // platform offers none.
    QCOMPARE(fresh.positionSource(), fresh.findChild<QGeoPositionInfoSource *>());
    // Asked for once: switching off and on again keeps it.
    QGeoPositionInfoSource *const first = fresh.positionSource();
    fresh.setAutoGPS(false);
    fresh.setAutoGPS(true);
    QCOMPARE(fresh.positionSource(), first);
}

void tst_AdDownloader::identifiersStayForTheRun()
{
    AdUserData data;
    const auto first = send(data).queryPairs();
    const auto second = send(data).queryPairs();
    QCOMPARE(first.size(), 9);
    // Index 5 is ownid and index 7 is session: both stay the same between requests.
    QCOMPARE(second.at(5), first.at(5));
    QCOMPARE(second.at(7), first.at(7));

    // A second run: the same device gives the same ownid and a new session.
    AdDownloader nextRun;
    // A second downloader, left with its default device info, must match the ownid but draw a
    // session of its own.
    QCOMPARE(nextRun.ownId(), downloader->ownId());
    QVERIFY(nextRun.sessionId() != downloader->sessionId());
    QCOMPARE(nextRun.userAgent(), QString::fromLatin1(UserAgent));
}

void tst_AdDownloader::ownIdIsTheHashOfTheImei()
{
    auto *phone = new FakeDeviceInfo;
    phone->imeiText = QStringLiteral("356938035643809");
    downloader->setDeviceInfo(phone);
    // ownId follows the newly set device's IMEI text.
    QCOMPARE(downloader->ownId(), sha1("356938035643809"));
    // The session is not derived from the IMEI.
    QVERIFY(downloader->sessionId() != sha1("356938035643809"));
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{40}$")).match(downloader->sessionId()).hasMatch());
    AdUserData data;
    QCOMPARE(send(data).queryPairs().at(5).second, sha1("356938035643809"));
}

void tst_AdDownloader::sessionDrawLeavesHostRandomAlone()
{
    // The host's own sequence must come out the same whether or not a
    // downloader was built in between: no reseed, no draw.
    std::srand(4242);
    // The two draws right after seeding form the reference sequence.
    const int expected[] = { std::rand(), std::rand() };
    std::srand(4242);
    // Construction and setDeviceInfo both lie between the seed and the draws, so a rand or srand
    // call in either would shift the sequence.
    AdDownloader another;
    another.setDeviceInfo(new FakeDeviceInfo);
    QCOMPARE(std::rand(), expected[0]);
    QCOMPARE(std::rand(), expected[1]);
}

void tst_AdDownloader::serverUrlKeepsItsPathPrefix()
{
    QUrl url = server->baseUrl();
    // The base path ends in a slash, and the endpoint is appended without doubling it.
    url.setPath(QStringLiteral("/mode/redirect/"));
    downloader->setServerUrl(url);
    QCOMPARE(downloader->serverUrl(), url);
    // endpoint() reflects the prefix before anything is sent.
    QCOMPARE(downloader->endpoint().path(), QStringLiteral("/mode/redirect/oapi/reqAd.jsp"));
    AdUserData data;
    data.setAdType(AdUserData::AdTypeText);
    QSignalSpy spy(downloader.get(), &AdDownloader::finished);
    QVERIFY(spy.isValid());
    downloader->requestAd(&data);
    QVERIFY(spy.wait(5000));
    // The prefixed path redirected to the plain endpoint, query and all.
    QCOMPARE(server->requestCount(), 2);
    QCOMPARE(server->requests().at(1).rawQuery(), server->requests().at(0).rawQuery());
}

void tst_AdDownloader::twoRequestsInFlight()
{
    AdUserData text;
    text.setAdType(AdUserData::AdTypeText);
    AdUserData image;
    image.setAdType(AdUserData::AdTypePNGImage);
    QSignalSpy spy(downloader.get(), &AdDownloader::finished);
    QVERIFY(spy.isValid());
    QList<int> statuses;
    QList<AdResponse *> reported;
    // Records each response as it is reported, reading its status inside the handler while the
    // object is still alive.
    connect(downloader.get(), &AdDownloader::finished, this, [&](AdResponse *response) {
        reported << response;
        statuses << response->status();
    });
    AdResponse *first = downloader->requestAd(&text);
    // Made before the first request finishes, so both are in flight at once.
    AdResponse *second = downloader->requestAd(&image);
    QVERIFY(first != second);
    // Right after requestAd, a response is waiting for its header.
    QCOMPARE(first->status(), AdResponse::ReceiveAdHeader);
    // The QPointers turn null once the responses are deleted, so their release can be checked
    // without touching freed objects.
    QPointer<AdResponse> firstGuard(first);
    QPointer<AdResponse> secondGuard(second);
    // The order of arrival is not fixed, hence contains() rather than checks by index.
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 2, 5000);
    QVERIFY(reported.contains(first));
    QVERIFY(reported.contains(second));
    QCOMPARE(statuses, QList<int>({ AdResponse::Finished, AdResponse::Finished }));
    // Both are released after their report.
    QTRY_VERIFY(firstGuard.isNull() && secondGuard.isNull());
    // No third report followed the releases.
    QCOMPARE(spy.count(), 2);
}

void tst_AdDownloader::instanceIsProcessWide()
{
    // instance() returns the same parentless object on every call.
    AdDownloader *shared = AdDownloader::instance();
    QVERIFY(shared);
    QCOMPARE(AdDownloader::instance(), shared);
    QVERIFY(!shared->parent());
    // The shared instance starts at the server named by ADAPI_TEST_DEFAULT_SERVER.
    QCOMPARE(shared->serverUrl(), QUrl(QStringLiteral(ADAPI_TEST_DEFAULT_SERVER)));
    QVERIFY(shared->comunicator());
    // It owns its communicator as a QObject child.
    QCOMPARE(shared->comunicator()->parent(), shared);
}

void tst_AdDownloader::privacySwitch_data()
{
    QTest::addColumn<bool>("personalized");
    QTest::addColumn<QString>("expected"); // the whole decoded query; <own> and <session> filled in

    // With consent every pair is sent. The delivered position replaces the user's 1.5 and 2.5, and
    // the device facts follow gps.
    QTest::newRow("consent: the whole request as designed")
        << true
        << "adspace=2002&pub=1001&response=XML&adcount=1&beacon=true&ownid=<own>&client=qtapi110"
           "&session=<session>&format=TXT&age=33&gender=f&gendersought=m&ethnicity=other&income=mt100"
           "&maritalstatus=s&education=university&keywords=canned food&searchString=beans&city=Lisbon"
           "&country=Portugal&countrycode=PT&zip=1100&dateofbirth=19900102&state=Lisboa"
           "&gps=38.7223,-9.13934&devicemake=Acme&model=Phone 1&carriercode=26806&connection=3g&areacode=77";
    // Left out: ownid, the demographics, every place (user data, fix, area code).
    QTest::newRow("no consent: no location, device identifier or demographics")
        << false
        << "adspace=2002&pub=1001&response=XML&adcount=1&beacon=true&client=qtapi110"
           "&session=<session>&format=TXT&keywords=canned food&searchString=beans"
           "&devicemake=Acme&model=Phone 1&carriercode=26806&connection=3g";
}

void tst_AdDownloader::privacySwitch()
{
    QFETCH(bool, personalized);
    QFETCH(QString, expected);
    device = new FakeDeviceInfo;
    // A known IMEI gives ownid a real value, so its absence without consent can be seen.
    device->imeiText = QStringLiteral("356938035643809");
    downloader->setDeviceInfo(device);
    device->make = QStringLiteral("Acme");
    device->modelName = QStringLiteral("Phone 1");
    device->countryCode = QStringLiteral("268");
    device->networkCode = QStringLiteral("06");
    // Set after setDeviceInfo and still sent, because the facts are read when the request is
    // built.
    device->areaCode = 77;
    device->mode = DeviceInfo::WcdmaMode;

    // Personalized ads are on by default.
    QVERIFY(downloader->personalizedAds());
    // Set before setAutoGPS, so without consent tracking never starts: starts and requests stay 0.
    downloader->setPersonalizedAds(personalized);
    downloader->setAutoGPS(true);
    QCOMPARE(position->starts, personalized ? 1 : 0);
    QCOMPARE(position->requests, personalized ? 1 : 0);
    // The position is delivered either way; without consent it must not be kept.
    position->deliver(38.722252, -9.139337);

    AdUserData data;
    const QVariantMap properties = { { "adSpaceId", 2002 }, { "publisherId", 1001 },
        { "adType", AdUserData::AdTypeText }, { "age", 33 }, { "gender", AdUserData::GenderFemale },
        { "genderSought", AdUserData::GenderSoughtMale }, { "ethnicity", AdUserData::EthnicityOther },
        { "income", AdUserData::IncomeMt100 }, { "maritalStatus", AdUserData::MaritalStatusSingle },
        { "education", AdUserData::EducationUniversity }, { "keywords", "canned food" },
        { "searchString", "beans" }, { "city", "Lisbon" }, { "country", "Portugal" }, { "countryCode", "PT" },
        { "zip", "1100" }, { "dateOfBirth", QDate(1990, 1, 2) }, { "state", "Lisboa" }, { "latitude", 1.5 },
        { "longitude", 2.5 } };
    for (auto it = properties.cbegin(); it != properties.cend(); ++it)
        QVERIFY(data.setProperty(it.key().toLatin1().constData(), it.value()));

    const DemoAdServer::Request request = send(data);
    const auto pairs = request.queryPairs();
    QVERIFY(!pairs.isEmpty());
    // The placeholders are filled in after the send; the session is the downloader's own.
    expected.replace(QLatin1String("<own>"), sha1("356938035643809"));
    expected.replace(QLatin1String("<session>"), downloader->sessionId());
    QCOMPARE(render(pairs, 0), expected);
    // The rest of the request does not change.
    QCOMPARE(request.path(), QStringLiteral("/oapi/reqAd.jsp"));
    QCOMPARE(request.header("User-Agent"), UserAgent);
}

void tst_AdDownloader::privacySwitchStopsAndRestartsTracking()
{
    downloader->setAutoGPS(true);
    position->deliver(38.5, -9.5);
    // Withdrawing consent stops the running source.
    downloader->setPersonalizedAds(false);
    QCOMPARE(position->stops, 1);
    // A fix that still arrives is not kept, nor is the one taken before.
    position->deliver(40.5, -8.5);
    // Restoring consent while autoGPS is still on starts tracking again: the second start.
    downloader->setPersonalizedAds(true);
    QCOMPARE(position->starts, 2);
    AdUserData data;
    const auto pairs = send(data).queryPairs();
    QVERIFY(!pairs.isEmpty());
    // No gps pair: neither position delivered earlier was kept, and this data has no coordinates
    // of its own.
    for (const auto &pair : pairs)
        QVERIFY2(pair.first != QLatin1String("gps"), qPrintable(pair.second));

    // Switching tracking off and on while the switch is off starts nothing.
    downloader->setPersonalizedAds(false);
    // The flag flips while consent is off, but no start follows, and autoGPS still reads true.
    downloader->setAutoGPS(false);
    downloader->setAutoGPS(true);
    QCOMPARE(position->starts, 2);
    QVERIFY(downloader->autoGPS());
}

void tst_AdDownloader::previewIsTheRequestSent_data()
{
    QTest::addColumn<bool>("personalized");
    QTest::newRow("consent") << true;
    QTest::newRow("no consent") << false;
}

void tst_AdDownloader::previewIsTheRequestSent()
{
    QFETCH(bool, personalized);
    // Set on the fake from init and read when both the preview and the request are built.
    device->make = QStringLiteral("Acme");
    device->areaCode = 12;
    downloader->setPersonalizedAds(personalized);
    AdUserData data;
    data.setAdSpaceId(2002);
    data.setAge(40);
    // A value with + and & checks that the preview encodes the query the same way as the real
    // send.
    data.setKeywords(QStringLiteral("a+b & c"));
    data.setLatitude(10.25);
    data.setLongitude(20.5);

    const QNetworkRequest preview = downloader->previewRequest(&data);
    const int before = server->requestCount();
    const DemoAdServer::Request sent = send(data);
    // previewRequest sends nothing: exactly one request reaches the server, the one from send.
    QCOMPARE(server->requestCount(), before + 1);

    QCOMPARE(preview.url().scheme(), QStringLiteral("http"));
    QCOMPARE(preview.url().authority(), server->baseUrl().authority());
    // The path and encoded query must equal the target the server received, byte for byte.
    QCOMPARE(preview.url().toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority), sent.target);
    QVERIFY(!preview.rawHeaderList().isEmpty());
    // Every header in the preview is checked against the sent request; headers added only by the
    // network stack are not compared.
    for (const QByteArray &name : preview.rawHeaderList())
        QCOMPARE(sent.header(name), preview.rawHeader(name));
}

// QTEST_MAIN creates the application object that the tests need before running them.
QTEST_MAIN(tst_AdDownloader)
#include "tst_addownloader.moc"
