// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "bannertestserver.h"

#include "adbannercore.h"
#include "addownloader.h"
#include "gifwriter.h"

#include <QBuffer>
#include <QImage>
#include <QPropertyAnimation>

// Only when listen() succeeds is the shared downloader pointed at baseUrl(); otherwise it keeps
// whichever server it had before.
BannerTestServer::BannerTestServer()
{
    if (listen())
        AdAPI::AdDownloader::instance()->setServerUrl(baseUrl());
}

// A text ad with a fixed id of 7. An empty base leaves adAnswer nothing to make absolute.
void BannerTestServer::serveTextAd(const QString &text, const QString &target)
{
    HouseAds::Ad ad;
    ad.id = 7;
    ad.type = QStringLiteral("TXT");
    ad.text = text;
    ad.target = target;
    Reply reply;
    reply.body = adAnswer(ad, QString());
    // setRoute replaces any earlier answer on this path, so the ad set last is the one served.
    setRoute(QStringLiteral("/oapi/reqAd.jsp"), reply);
}

// An image ad with id 8. The name is used both as the ad's text and as its image file, which is
// served under "/images/".
void BannerTestServer::serveImageAd(const QByteArray &bytes, const QString &name, const QString &target)
{
    HouseAds::Ad ad;
    ad.id = 8;
    ad.type = QStringLiteral("PNG");
    ad.text = name;
    ad.image = name;
    Reply answer;
    // adAnswer makes both the link and the target absolute against the base:
    // a target of our own is patched in afterwards.
    answer.body = adAnswer(ad, baseUrl().toString());
    // Swaps the quoted target="<base>" attribute for the caller's target. toHtmlEscaped keeps
    // quotes or ampersands in it from breaking the markup.
    answer.body.replace("target=\"" + baseUrl().toString().toUtf8() + "\"",
        "target=\"" + target.toHtmlEscaped().toUtf8() + "\"");
    setRoute(QStringLiteral("/oapi/reqAd.jsp"), answer);

    Reply image;
    // The Content-Type is derived from the name's extension.
    image.contentType = HouseAds::contentType(name);
    image.body = bytes;
    setRoute(QStringLiteral("/images/") + name, image);
}

void BannerTestServer::serveImageAd(const QColor &colour, const QSize &size)
{
    // QColor::name() gives "#rrggbb", and mid(1) drops the '#', so Qt::red serves "ff0000.png".
    serveImageAd(png(colour, size), colour.name().mid(1) + QStringLiteral(".png"));
}

QByteArray BannerTestServer::png(const QColor &colour, const QSize &size)
{
    // Format_RGB32 has no alpha, so every pixel is the opaque fill colour.
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray BannerTestServer::animatedGif(int frames, const QSize &size)
{
    GifWriter writer(size.width(), size.height());
    for (int i = 0; i < frames; ++i) {
        QImage frame(size, QImage::Format_RGB32);
        // Even frames are red and odd ones blue: frame 0 is red, frame 1 blue.
        frame.fill(i % 2 ? Qt::blue : Qt::red);
        writer.addFrame(frame, 50);
    }
    return writer.finish();
}

// findChild searches recursively and returns the first match.
AdAPI::AdBannerCore *bannerCore(QObject *view) { return view->findChild<AdAPI::AdBannerCore *>(); }

void finishTransitions(QObject *view)
{
    // Only running animations are moved; stopped ones keep their current time.
    for (QPropertyAnimation *animation : bannerCore(view)->findChildren<QPropertyAnimation *>()) {
        if (animation->state() == QAbstractAnimation::Running)
            animation->setCurrentTime(
                animation->direction() == QAbstractAnimation::Forward ? animation->totalDuration() : 0);
    }
}
