// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "houseads.h"

#include "gifwriter.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

namespace {

// Every banner is this size, PNG or GIF frame alike. render() gives the GifWriter the same size,
// so its frames match the images drawn by banner().
const int BannerWidth = 320;
const int BannerHeight = 50;

// Paints a vertical gradient from top to bottom. It then sets a bold 20-pixel headline in a box at
// rows 2 to 29 and a 12-pixel tagline in rows 30 to 47, each inset 8 pixels from both sides.
QImage banner(const QColor &top, const QColor &bottom, const QString &headline, const QString &tagline,
    const QColor &ink)
{
    // RGB32 has no alpha channel, so the gradient fill below sets every pixel.
    QImage image(BannerWidth, BannerHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    // The gradient runs from y 0 to y 50 at x 0, so the colour changes only from row to row.
    QLinearGradient gradient(0, 0, 0, BannerHeight);
    gradient.setColorAt(0.0, top);
    gradient.setColorAt(1.0, bottom);
    painter.fillRect(image.rect(), gradient);
    // Fonts need a GUI application; without one the banner stays plain.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return image;
    painter.setPen(ink);
    QFont font(QStringLiteral("Sans"));
    font.setPixelSize(20);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(8, 2, BannerWidth - 16, 28), Qt::AlignLeft | Qt::AlignVCenter, headline);
    font.setPixelSize(12);
    font.setBold(false);
    painter.setFont(font);
    painter.drawText(QRect(8, 30, BannerWidth - 16, 18), Qt::AlignLeft | Qt::AlignVCenter, tagline);
    return image;
}

// Encodes the image as PNG into a byte array through a QBuffer, with no file involved.
QByteArray png(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

// The order of the catalogue is the rotation order of next(). An image ad's file name must match a
// key that render() inserts. A text ad leaves its image empty.
HouseAds::HouseAds()
{
    // Filled with the ad's id, e.g. "/landing/4" for the fourth ad.
    const QString landing = QStringLiteral("/landing/%1");
    catalogue = {
        { 1, QStringLiteral("TXT"), QStringLiteral("Barricade Bros: planks, nails, peace of mind"), {},
            landing.arg(1) },
        { 2, QStringLiteral("PNG"), QStringLiteral("Zed's Chainsaws"), QStringLiteral("zeds-chainsaws.png"),
            landing.arg(2) },
        { 3, QStringLiteral("TXT"), QStringLiteral("Café Cadavre: brains à la crème, open all night"), {},
            landing.arg(3) },
        { 4, QStringLiteral("GIF"), QStringLiteral("Safe Haven Bunkers"), QStringLiteral("safe-haven.gif"),
            landing.arg(4) },
        { 5, QStringLiteral("TXT"), QStringLiteral("Undead Mutual: cover for bites & beyond"), {},
            landing.arg(5) },
        { 6, QStringLiteral("PNG"), QStringLiteral("Shotgun Shack"), QStringLiteral("shotgun-shack.png"),
            landing.arg(6) },
    };
}

// Walks on from position and advances it past every ad it looks at, matching or not, for at most
// one lap. Example: from position 0 with "GIF", ids 1 to 3 are skipped, id 4 is returned and
// position becomes 4. The next "GIF" request then looks at ids 5, 6, 1, 2, 3 and returns id 4
// again on its sixth try.
HouseAds::Ad HouseAds::next(const QString &format)
{
    // An empty format or "ALL" accepts every ad, text included.
    const bool any = format.isEmpty() || format == QLatin1String("ALL");
    // Any other non-empty format, such as "JPG", is not exact. It falls through to the last test
    // and accepts any PNG or GIF ad.
    const bool exact
        = format == QLatin1String("TXT") || format == QLatin1String("PNG") || format == QLatin1String("GIF");
    // The loop is bounded by the catalogue size, so a format that nothing fits ends after one lap.
    // With an empty catalogue the body never runs.
    for (int tries = 0; tries < catalogue.size(); ++tries) {
        const Ad &ad = catalogue.at(position);
        position = (position + 1) % catalogue.size();
        const bool isText = ad.type == QLatin1String("TXT");
        if (any || (exact && ad.type == format) || (!exact && !isText))
            return ad;
    }
    // The default Ad has id 0 and an empty type, which tells the caller nothing fit.
    return Ad();
}

// The banners are drawn once, on the first request, and later calls only look them up. value()
// returns an empty array for a name that render() did not insert.
QByteArray HouseAds::image(const QString &name)
{
    // Only empty before the first render, since render() always inserts three entries.
    if (images.isEmpty())
        render();
    return images.value(name);
}

// Chooses by suffix alone and case-sensitively, so "banner.GIF" gets application/octet-stream.
QByteArray HouseAds::contentType(const QString &name)
{
    if (name.endsWith(QLatin1String(".gif")))
        return "image/gif";
    if (name.endsWith(QLatin1String(".png")))
        return "image/png";
    return "application/octet-stream";
}

// These keys must match the image names in the catalogue, or image() returns empty bytes for those
// ads.
void HouseAds::render()
{
    images.insert(QStringLiteral("zeds-chainsaws.png"),
        png(banner(QColor(120, 20, 20), QColor(30, 0, 0), QStringLiteral("ZED'S CHAINSAWS"),
            QStringLiteral("Starts first pull. Every time. Guaranteed."), Qt::white)));
    images.insert(QStringLiteral("shotgun-shack.png"),
        png(banner(QColor(200, 160, 60), QColor(90, 60, 10), QStringLiteral("SHOTGUN SHACK"),
            QStringLiteral("Two boxes of shells for the price of one"), Qt::black)));

    // A sign whose light flickers on and off.
    GifWriter gif(BannerWidth, BannerHeight);
    const QString headline = QStringLiteral("SAFE HAVEN BUNKERS");
    const QString tagline = QStringLiteral("Concrete walls, canned food, no biters.");
    // Three frames with the same text: bright, then a darker frame with dim ink, then bright
    // again. The middle frame is the flicker of the light.
    gif.addFrame(banner(QColor(20, 60, 20), QColor(0, 20, 0), headline, tagline, QColor(120, 255, 120)), 700);
    gif.addFrame(banner(QColor(10, 30, 10), QColor(0, 10, 0), headline, tagline, QColor(40, 90, 40)), 150);
    gif.addFrame(banner(QColor(20, 60, 20), QColor(0, 20, 0), headline, tagline, QColor(200, 255, 200)), 500);
    // finish() is called only after every frame has been added; its result is the whole GIF file.
    images.insert(QStringLiteral("safe-haven.gif"), gif.finish());
}
