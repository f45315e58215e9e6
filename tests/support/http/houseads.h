// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

// Our own house ads for a world overrun by zombies: text ads and banner
// images (PNG, and an animated GIF) drawn here with QPainter, so nothing
// third-party is shipped. Their lettering needs a QGuiApplication.
class HouseAds
{
public:
    struct Ad
    {
        int id = 0;
        QString type; // "TXT", "PNG" or "GIF"
        QString text; // the text of a text ad, the alt text of an image ad
        QString image; // file name under /images/ for an image ad
        QString target; // where a click leads: a path on this server
    };

    HouseAds();

    const QList<Ad> &ads() const { return catalogue; }
    // The next ad of the rotation that fits the request's "format": "TXT"
    // text ads, "PNG" or "GIF" images of that kind, another image format any
    // image, "ALL" or none every ad. An ad with id 0 when nothing fits.
    Ad next(const QString &format);

    // Empty for an unknown name.
    QByteArray image(const QString &name);
    static QByteArray contentType(const QString &name);

private:
    void render();

    QList<Ad> catalogue;
    QHash<QString, QByteArray> images;
    int position = 0;
};
