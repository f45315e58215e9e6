// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "adcontainer.h"

#include "adrecord.h"
#include "aduserdata.h"
#include "imageintegrity.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QImageReader>
#include <QLinearGradient>
#include <QMovie>
#include <QPainter>

#include <functional>

namespace AdAPI {

namespace {

// What banners are made of. Anything else the platform could decode (SVG with
// its references to files, TIFF, icon formats) has no business in a banner.
bool isBannerFormat(const QByteArray &format)
{
    return format == "gif" || format == "png" || format == "jpeg" || format == "jpg" || format == "webp";
}

// The banner formats by their signatures, named as their readers name them.
// Without a name QImageReader has every installed image plugin (TIFF, ICNS,
// MNG, ...) look at the bytes, loading them all into the process; none of them
// takes these signatures, so naming the format gives the same reader.
QByteArray knownBannerFormat(const QByteArray &content)
{
    if (content.startsWith("\x89PNG\r\n\x1a\n"))
        return QByteArrayLiteral("png");
    if (content.startsWith("GIF87a") || content.startsWith("GIF89a"))
        return QByteArrayLiteral("gif");
    if (content.startsWith("\xff\xd8"))
        return QByteArrayLiteral("jpeg");
    if (content.size() >= 12 && content.startsWith("RIFF") && content.mid(8, 4) == "WEBP")
        return QByteArrayLiteral("webp");
    return QByteArray();
}

// The format of `content`, read through `device` when no signature tells it.
QByteArray formatOf(const QByteArray &content, QIODevice *device)
{
    const QByteArray known = knownBannerFormat(content);
    return known.isEmpty() ? QImageReader(device).format() : known;
}

// The largest point size in [1, from] at which `fits` holds, found in a few
// layouts rather than one per point; 1 when not even that fits. The metrics
// shrink with the point size, so this is where shrinking one point at a time
// would stop.
int largestFitting(int from, const std::function<bool(int)> &fits)
{
    if (fits(from))
        return from;
    int low = 1;
    int high = from;
    while (high - low > 1) {
        const int middle = (low + high) / 2;
        if (fits(middle))
            low = middle;
        else
            high = middle;
    }
    return low;
}

// The frame size an image is decoded at: its own, or shrunk to the banner's
// height limit with the aspect ratio kept.
QSize boundedImageSize(const QSize &size)
{
    if (!size.isValid() || size.height() <= AdContainer::MaximumImageHeight)
        return size;
    return size.scaled(QSize(std::max(1, size.width()), AdContainer::MaximumImageHeight), Qt::KeepAspectRatio)
        .expandedTo(QSize(1, 1));
}

} // namespace

AdContainer::AdContainer(QObject *parent)
    : QObject(parent)
    , m_adType(AdUserData::AdTypeText)
{
}

AdContainer::AdContainer(const AdRecord &ad, int width, int height)
    : m_link(ad.link)
    , m_actionType(ad.actionType)
    , m_actionTarget(ad.actionTarget)
    , m_actionAcc(ad.actionAcc)
    , m_content(ad.content)
    , m_adText(ad.adText)
{
    if (ad.type == QLatin1String("TXT")) {
        m_adType = AdUserData::AdTypeText;
        renderTextAd(width, height);
    } else {
        m_adType = AdUserData::AdTypeImage;
        startMovie();
    }
}

QSize AdContainer::declaredImageSize(const QByteArray &content)
{
    QBuffer buffer;
    buffer.setData(content);
    buffer.open(QIODevice::ReadOnly);
    const QByteArray format = formatOf(content, &buffer);
    if (!isBannerFormat(format))
        return QSize();
    QImageReader reader(&buffer, format);
    // A named format is read by its own reader; detecting would have every
    // installed plugin loaded first, to be asked about the name.
    reader.setAutoDetectImageFormat(knownBannerFormat(content).isEmpty());
    QSize size = reader.size();
    // Qt's GIF reader reports a screen far larger than the first frame as the
    // frame's size, yet decodes every frame onto a canvas of the whole screen.
    if (format == "gif" && size.isValid() && content.size() >= 10) {
        const auto word = [&](int at) { return quint8(content.at(at)) | quint8(content.at(at + 1)) << 8; };
        size = size.expandedTo(QSize(word(6), word(8)));
    }
    return size;
}

bool AdContainer::isDecodableSize(const QSize &size)
{
    return size.isValid() && !size.isEmpty() && size.width() <= MaximumImageSide
        && size.height() <= MaximumImageSide && qint64(size.width()) * size.height() <= MaximumImagePixels;
}

AdContainer::~AdContainer()
{
    // The movie reads from the buffer until it stops: it has to go first.
    if (m_movie) {
        m_movie->stop();
        delete m_movie;
    }
    delete m_buffer;
}

QPixmap AdContainer::pixmap() const
{
    if (m_adType == AdUserData::AdTypeText)
        return m_pixmap;
    if (m_heldAtFirstFrame)
        return m_firstFrame;
    if (!m_movie)
        return QPixmap();
    const QPixmap frame = m_movie->currentPixmap();
    // Formats whose header does not tell the size are bounded frame by frame.
    if (frame.height() > MaximumImageHeight)
        return frame.scaled(boundedImageSize(frame.size()), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return frame;
}

QMovie *AdContainer::movie() const
{
    // Only a caller that looks at the movie pays for it (and for the plugins
    // its reader loads); the buffer has not been read, so it starts afresh.
    if (!m_movie && !m_stillFormat.isEmpty()) {
        m_movie = new QMovie(m_buffer, m_stillFormat);
        m_movie->setScaledSize(boundedImageSize(m_declaredSize));
        m_movie->jumpToFrame(0);
    }
    return m_movie;
}

void AdContainer::setPlaying(bool playing)
{
    if (!m_movie || m_heldAtFirstFrame)
        return;
    // A single-frame image has stopped by itself; only a playing movie pauses.
    if (playing && m_movie->state() == QMovie::Paused)
        m_movie->setPaused(false);
    else if (!playing && m_movie->state() == QMovie::Running)
        m_movie->setPaused(true);
}

void AdContainer::startMovie()
{
    // The buffer reads the container's own copy: the record dies with its response.
    m_buffer = new QBuffer(&m_content);
    m_buffer->open(QIODevice::ReadOnly);
    QBuffer probe(&m_content);
    probe.open(QIODevice::ReadOnly);
    const QByteArray format = formatOf(m_content, &probe);
    // Only the header is read here; nothing is decoded unless its canvas is sane.
    m_declaredSize = declaredImageSize(m_content);
    if (!isDecodableSize(m_declaredSize))
        return;
    // A file cut short would show as its first frames or an empty canvas.
    if (!isCompleteImage(m_content))
        return;

    if (showStill(format))
        return;

    m_movie = new QMovie(m_buffer, format);
    // Decoded at the size it is shown at, not at the canvas' own.
    m_movie->setScaledSize(boundedImageSize(m_declaredSize));
    connect(m_movie, &QMovie::frameChanged, this, &AdContainer::onFrameChanged);
    m_movie->start();
}

bool AdContainer::showStill(const QByteArray &format)
{
    // QMovie's reader detects formats: even with the format named, it loads
    // every installed image plugin (TIFF, ICNS, MNG, ...) to ask it before
    // taking its own. An image of one frame needs no movie: the reader alone,
    // set up as the movie sets up its own and kept to the format the
    // signature names, decodes the very frame the movie would have shown.
    if (knownBannerFormat(m_content).isEmpty())
        return false;
    QBuffer device(&m_content);
    device.open(QIODevice::ReadOnly);
    QImageReader reader(&device, format);
    reader.setAutoDetectImageFormat(false);
    if (reader.imageCount() != 1)
        return false;
    reader.setScaledSize(boundedImageSize(m_declaredSize));
    // As the movie did: its only frame is held, and nothing plays.
    m_firstFrame = QPixmap::fromImage(reader.read());
    m_heldAtFirstFrame = true;
    m_stillFormat = format;
    return true;
}

void AdContainer::onFrameChanged()
{
    if (m_firstFrame.isNull())
        m_firstFrame = m_movie->currentPixmap();
    const bool tooBig = qint64(m_declaredSize.width()) * m_declaredSize.height() > MaximumAnimatedPixels;
    if (m_movie->state() == QMovie::Running && (tooBig || m_movie->nextFrameDelay() < MinimumFrameDelayMs))
        holdFirstFrame();
    emit pixmapChanged();
}

void AdContainer::holdFirstFrame()
{
    // A still image stops by itself after its only frame; holding it changes nothing.
    m_heldAtFirstFrame = true;
    disconnect(m_movie, &QMovie::frameChanged, this, &AdContainer::onFrameChanged);
    m_movie->stop();
}

void AdContainer::renderTextAd(int width, int height)
{
    const int w = width < 1 ? DefaultWidth : width;
    const int h = height < 1 ? DefaultHeight : height;
    m_pixmap = QPixmap(w, h);

    QPainter painter(&m_pixmap);
    QLinearGradient gradient(QPointF(0, 0), QPointF(0, h));
    gradient.setColorAt(0.0, QColor(184, 184, 184, 255));
    gradient.setColorAt(1.0, QColor(15, 15, 15, 255));
    painter.fillRect(QRect(0, 0, w, h), gradient);

    // Even at one point no banner shows more than this; the cut keeps every
    // layout below cheap whatever the server sends.
    QString text = m_adText.left(MaximumTextLength);
    if (text.size() < m_adText.size() && !text.isEmpty() && text.back().isHighSurrogate())
        text.chop(1);

    // The largest size that fits the width, then the largest of those that
    // fits the height; one point is the floor, and what still overflows is
    // clipped.
    const QString family = QStringLiteral("Helvetica");
    const auto metrics = [&](int pointSize) { return QFontMetrics(QFont(family, pointSize), &m_pixmap); };
    int pointSize
        = largestFitting(40, [&](int size) { return metrics(size).horizontalAdvance(text) <= w - 20; });
    pointSize = largestFitting(pointSize, [&](int size) { return metrics(size).height() <= h - 10; });

    painter.setPen(Qt::white);
    painter.setFont(QFont(family, pointSize));
    painter.drawText(QRect(10, 0, w - 20, h), Qt::AlignCenter, text);
}

} // namespace AdAPI
