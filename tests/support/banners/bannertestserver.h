// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include "demoadserver.h"

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QObject>
#include <QSize>
#include <QString>
#include <QUrl>

namespace AdAPI {
class AdBannerCore;
}

// The demo ad server run in-process for the banner tests: it points the shared
// downloader at itself and answers every ad request with the ad last set here.
class BannerTestServer : public DemoAdServer
{
public:
    BannerTestServer();

    // Answers with a text ad whose click target is `target`.
    void serveTextAd(const QString &text, const QString &target = QStringLiteral("http://example.com/"));
    // Answers with an image ad: the answer names "/images/<name>", which then
    // serves `bytes`.
    void serveImageAd(const QByteArray &bytes, const QString &name,
        const QString &target = QStringLiteral("http://example.com/"));
    void serveImageAd(const QColor &colour, const QSize &size = QSize(320, 50));

    // A PNG file of one colour.
    static QByteArray png(const QColor &colour, const QSize &size);
    // An animated GIF of `frames` frames that alternate red and blue.
    static QByteArray animatedGif(int frames = 4, const QSize &size = QSize(320, 50));
};

// Catches what the banners hand to the system's URL handler
// (QDesktopServices::setUrlHandler(scheme, catcher, "open")).
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    void open(const QUrl &url) { opened.append(url); }
};

// The shared core of a banner view (AdWidget or AdItem).
AdAPI::AdBannerCore *bannerCore(QObject *view);
// Runs the view's running transitions to their end at once (a Backward
// animation ends at time 0) instead of waiting a second per transition.
void finishTransitions(QObject *view);
