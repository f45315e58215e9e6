// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "addownloader.h"
#include "adapilogging.h"
#include "aduserdata.h"
#include "httpcomunicator.h"
#include "systemdeviceinfo.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QGeoPositionInfoSource>
#include <QRandomGenerator>
#include <QStringList>

#include <utility>

#ifndef ADAPI_SERVER_URL
// Default ad server when the build defines no other; setServerUrl() replaces it at run time, and
// endpoint() adds the request path to whichever server is set.
#define ADAPI_SERVER_URL "http://127.0.0.1:8642"
#endif

namespace AdAPI {

namespace {

// Set by instance() on its first call and cleared by the destructor, so a call after destruction
// builds a new downloader.
AdDownloader *theInstance = nullptr;

const char RequestPath[] = "/oapi/reqAd.jsp";
// Given to the communicator once in the constructor and set again as a raw header by
// buildRequest().
const char UserAgentText[] = "Mozilla/5.0 (X11; U; Linux armv7l; de-DE; rv:1.9.2a1pre) Gecko/20091127 "
                             "Firefox/3.5 Maemo Browser 1.5.6 RX-51 N900";

using QueryPairs = QList<std::pair<QString, QString>>;

// Lowercase hex of the SHA-1 over the text's UTF-8 bytes, so every identifier sent is 40
// characters long.
QString sha1Hex(const QString &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex());
}

// Every key and value fully percent-encoded as UTF-8, '+' included (a server
// reads a bare '+' as a space); only the comma stays literal, as in "gps".
void appendQuery(QUrl &url, const QueryPairs &pairs)
{
    // Starts from the query the URL already holds, so buildRequestUrl() and addDeviceInfo() can
    // append their pairs to the same URL one after the other.
    QByteArray query = url.query(QUrl::FullyEncoded).toLatin1();
    for (const auto &pair : pairs) {
        // A separator goes in only when something precedes, so the first pair on an empty query
        // starts without '&'.
        if (!query.isEmpty())
            query += '&';
        query += QUrl::toPercentEncoding(pair.first, ",");
        query += '=';
        query += QUrl::toPercentEncoding(pair.second, ",");
    }
    // StrictMode makes QUrl take the encoded bytes as given instead of correcting them.
    url.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
}

// Shortest exact form ('g' with precision -1) and always a decimal point, never a locale comma,
// which would clash with the comma between latitude and longitude in "gps".
QString coordinate(double value) { return QString::fromLatin1("%1").arg(value, 0, 'g', -1); }

} // namespace

// Creates the downloader without parent on first call and returns that same object on every later
// call.
AdDownloader *AdDownloader::instance()
{
    if (!theInstance)
        theInstance = new AdDownloader;
    return theInstance;
}

AdDownloader::AdDownloader(QObject *parent)
    : QObject(parent)
    , m_deviceInfo(std::make_unique<SystemDeviceInfo>())
    , m_serverUrl(QUrl(QStringLiteral(ADAPI_SERVER_URL)))
{
    // The communicator is a child and dies with the downloader; its finished(AdResponse *) is
    // re-emitted as this object's finished signal.
    m_comunicator = new HttpComunicator(this);
    connect(
        m_comunicator, qOverload<AdResponse *>(&HttpComunicator::finished), this, &AdDownloader::finished);
    // Needs the device info created in the initializer list, so it runs after it.
    computeIdentifiers();
    m_userAgent = QString::fromLatin1(UserAgentText);
    m_comunicator->setUserAgent(m_userAgent);
}

AdDownloader::~AdDownloader()
{
    if (theInstance == this)
        theInstance = nullptr;
}

// ownid is the hash of the IMEI alone; the session hash adds a millisecond stamp, so each call
// (construction or a new device info) starts a new session.
void AdDownloader::computeIdentifiers()
{
    const QString imei = m_deviceInfo->imei();
    m_ownId = sha1Hex(imei);
    const QDateTime now = QDateTime::currentDateTime();
    const QString stamp = now.toString(QStringLiteral("yyyyMMddhhmmsszzz"));
    if (!imei.isEmpty()) {
        m_sessionId = sha1Hex(imei + stamp);
        return;
    }
    // A generator of our own: the host's random sequence (a game's, say) is
    // neither reseeded nor consumed by this draw.
    const quint32 seeds[] = { quint32(now.toSecsSinceEpoch()), quint32(now.toMSecsSinceEpoch() % 1000),
        quint32(QCoreApplication::applicationPid()) };
    // Seeded from seconds, the millisecond part and the process id, so two launches in the same
    // second still draw differently.
    QRandomGenerator generator(seeds, seeds + 3);
    // Masking the top bit keeps the value non-negative as an int, so the number text never starts
    // with '-'.
    const int draw = int(generator.generate() & 0x7fffffffu);
    m_sessionId = sha1Hex(QString::number(draw) + stamp);
}

void AdDownloader::setServerUrl(const QUrl &url) { m_serverUrl = url; }

QUrl AdDownloader::endpoint() const
{
    QUrl url = m_serverUrl;
    QString path = url.path();
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    url.setPath(path + QLatin1String(RequestPath));
    url.setQuery(QString());
    url.setFragment(QString());
    return url;
}

// Takes ownership of the given object, the unique_ptr deleting the previous one; null returns to
// the system's device info. The identifiers are recomputed, so a new session starts.
void AdDownloader::setDeviceInfo(DeviceInfo *deviceInfo)
{
    if (deviceInfo)
        m_deviceInfo.reset(deviceInfo);
    else
        m_deviceInfo = std::make_unique<SystemDeviceInfo>();
    computeIdentifiers();
}

void AdDownloader::setPositionSource(QGeoPositionInfoSource *source)
{
    // Once set, updatePositionTracking() no longer creates the default source, even when null was
    // passed to keep positioning off.
    m_positionSourceChosen = true;
    if (m_positionSource == source)
        return;
    // A previous source is deleted only while it is still this object's child; one the host
    // reparented survives.
    if (m_positionSource && m_positionSource->parent() == this)
        delete m_positionSource;
    m_positionSource = source;
    // The old source's coordinates are cleared so none of them goes out with later requests.
    m_latitude = 0.0;
    m_longitude = 0.0;
    if (!source)
        return;
    source->setParent(this);
    // At most one reading a minute, from non-satellite methods.
    source->setUpdateInterval(60000);
    source->setPreferredPositioningMethods(QGeoPositionInfoSource::NonSatellitePositioningMethods);
    connect(source, &QGeoPositionInfoSource::positionUpdated, this, &AdDownloader::positionUpdated);
    // Starts at once only while tracksPosition() holds; requestUpdate(0) asks for one reading now
    // with the default timeout.
    if (tracksPosition()) {
        source->startUpdates();
        source->requestUpdate(0);
    }
}

void AdDownloader::setAutoGPS(bool on)
{
    if (on == m_autoGPS)
        return;
    // The tracking state before the change lets updatePositionTracking() tell a real switch from
    // none.
    const bool wasTracking = tracksPosition();
    m_autoGPS = on;
    updatePositionTracking(wasTracking);
}

void AdDownloader::setPersonalizedAds(bool on)
{
    if (on == m_personalizedAds)
        return;
    const bool wasTracking = tracksPosition();
    m_personalizedAds = on;
    if (!on) {
        // A fix taken with consent must not leave with a request made without it.
        m_latitude = 0.0;
        m_longitude = 0.0;
    }
    updatePositionTracking(wasTracking);
}

// Called after autoGPS or consent changed. If tracking is wanted and no source was ever chosen,
// the platform default is created and setPositionSource() starts it; otherwise an existing source
// is started or stopped only on a real change.
void AdDownloader::updatePositionTracking(bool wasTracking)
{
    const bool tracking = tracksPosition();
    if (tracking && !m_positionSourceChosen) {
        // Null on a machine without positioning: then there is simply no fix.
        // A new source starts tracking itself.
        setPositionSource(QGeoPositionInfoSource::createDefaultSource(this));
        return;
    }
    // After createDefaultSource() returned null, m_positionSourceChosen is already true, so every
    // later call ends here without retrying.
    if (tracking == wasTracking || !m_positionSource)
        return;
    if (tracking) {
        m_positionSource->startUpdates();
        m_positionSource->requestUpdate(0);
    } else {
        m_positionSource->stopUpdates();
        m_latitude = 0.0;
        m_longitude = 0.0;
    }
}

void AdDownloader::positionUpdated(const QGeoPositionInfo &update)
{
    // An invalid fix has NaN coordinates, which would go out as "nan,nan".
    if (!update.coordinate().isValid() || !m_personalizedAds)
        return;
    m_latitude = update.coordinate().latitude();
    m_longitude = update.coordinate().longitude();
}

// Without user data only the endpoint and device keys are sent; otherwise base keys, format, age,
// targeting tokens and gps are collected in that order, before the device keys.
QUrl AdDownloader::buildRequestUrl(AdUserData *userData) const
{
    QUrl url = endpoint();
    if (!userData) {
        addDeviceInfo(url);
        return url;
    }
    const AdUserData &data = *userData;
    QueryPairs pairs = {
        { QStringLiteral("adspace"), QString::number(data.adSpaceId()) },
        { QStringLiteral("pub"), QString::number(data.publisherId()) },
        { QStringLiteral("response"), QStringLiteral("XML") },
        { QStringLiteral("adcount"), QStringLiteral("1") },
        { QStringLiteral("beacon"), QStringLiteral("true") },
        { QStringLiteral("ownid"), m_ownId },
        { QStringLiteral("client"), QStringLiteral("qtapi110") },
        { QStringLiteral("session"), m_sessionId },
    };
    // Index 5 is the ownid pair above: without consent the device hash is left out while the
    // session id still goes out. Reordering the list would remove a different key.
    if (!m_personalizedAds)
        pairs.removeAt(5);
    const QString format = AdUserData::adTypeToken(data.adType());
    // A null token adds no "format" key.
    if (!format.isNull())
        pairs.append({ QStringLiteral("format"), format });
    if (data.age() > 0 && m_personalizedAds)
        pairs.append({ QStringLiteral("age"), QString::number(data.age()) });

    // Without consent only the contextual keys (keywords, search string) go out.
    const auto personal = [this](const QString &value) { return m_personalizedAds ? value : QString(); };
    // The first six entries are the enum tokens; the loop below tells them apart by position, so
    // they must stay first and stay six.
    const std::pair<const char *, QString> tokens[] = {
        { "gender", personal(data.gender() ? AdUserData::genderToken(data.gender()) : QString()) },
        { "gendersought",
            personal(data.genderSought() ? AdUserData::genderSoughtToken(data.genderSought()) : QString()) },
        { "ethnicity",
            personal(data.ethnicity() ? AdUserData::ethnicityToken(data.ethnicity()) : QString()) },
        { "income", personal(data.income() ? AdUserData::incomeToken(data.income()) : QString()) },
        { "maritalstatus",
            personal(
                data.maritalStatus() ? AdUserData::maritalStatusToken(data.maritalStatus()) : QString()) },
        { "education",
            personal(data.education() ? AdUserData::educationToken(data.education()) : QString()) },
        { "keywords", data.keywords() },
        { "searchString", data.searchString() },
        { "city", personal(data.city()) },
        { "country", personal(data.country()) },
        { "countrycode", personal(data.countryCode()) },
        { "zip", personal(data.zip()) },
        { "dateofbirth",
            data.dateOfBirth().isNull() || !m_personalizedAds
                ? QString()
                : data.dateOfBirth().toString(QStringLiteral("yyyyMMdd")) },
        { "state", personal(data.state()) },
    };
    // An enum value outside its list has an empty but non-null token: the
    // key still goes out, as "key=".
    for (const auto &token : tokens) {
        // True for tokens[0] to tokens[5]. Other entries go out only when non-empty, e.g. an empty
        // city adds no "city=" key.
        const bool isEnum = &token < tokens + 6;
        if (isEnum ? !token.second.isNull() : !token.second.isEmpty())
            pairs.append({ QString::fromLatin1(token.first), token.second });
    }

    if (m_personalizedAds) {
        // Coordinates of 0.0 count as none: a reading of latitude 52.5 and longitude 0.0 from the
        // source falls back to the user data's coordinates.
        if (m_latitude != 0.0 && m_longitude != 0.0)
            pairs.append({ QStringLiteral("gps"),
                coordinate(m_latitude) + QLatin1Char(',') + coordinate(m_longitude) });
        else if (data.latitude() != 0.0 && data.longitude() != 0.0)
            pairs.append({ QStringLiteral("gps"),
                coordinate(data.latitude()) + QLatin1Char(',') + coordinate(data.longitude()) });
    }

    appendQuery(url, pairs);
    addDeviceInfo(url);
    return url;
}

// Keys with an empty value are left out; the carrier code joins country and network code, e.g.
// "262" and "01" give "26201", sent only when both are known.
void AdDownloader::addDeviceInfo(QUrl &url) const
{
    const DeviceInfo &device = *m_deviceInfo;
    QueryPairs pairs;
    const QString make = device.manufacturer();
    if (!make.isEmpty())
        pairs.append({ QStringLiteral("devicemake"), make });
    const QString model = device.model();
    if (!model.isEmpty())
        pairs.append({ QStringLiteral("model"), model });
    const QString country = device.mobileCountryCode();
    const QString network = device.mobileNetworkCode();
    if (!country.isEmpty() && !network.isEmpty())
        pairs.append({ QStringLiteral("carriercode"), country + network });
    // An unknown mode adds no key; every mode not listed reports "3g".
    switch (device.networkMode()) {
    case DeviceInfo::UnknownMode:
        break;
    case DeviceInfo::WlanMode:
    case DeviceInfo::EthernetMode:
    case DeviceInfo::BluetoothMode:
        pairs.append({ QStringLiteral("connection"), QStringLiteral("wifi") });
        break;
    default:
        pairs.append({ QStringLiteral("connection"), QStringLiteral("3g") });
        break;
    }
    const int area = device.locationAreaCode();
    // The location area is sent only when positive and with consent.
    if (area > 0 && m_personalizedAds)
        pairs.append({ QStringLiteral("areacode"), QString::number(area) });
    appendQuery(url, pairs);
}

QNetworkRequest AdDownloader::buildRequest(AdUserData *userData) const
{
    QNetworkRequest request(buildRequestUrl(userData));
    request.setRawHeader("User-Agent", m_userAgent.toLatin1());
    return request;
}

// The same request requestAd() would send, built without sending it.
QNetworkRequest AdDownloader::previewRequest(AdUserData *userData) const { return buildRequest(userData); }

AdResponse *AdDownloader::requestAd(AdUserData *userData)
{
    return m_comunicator->sendRequest(buildRequest(userData));
}

} // namespace AdAPI
