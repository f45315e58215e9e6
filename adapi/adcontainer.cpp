#include "adcontainer.h"
#include "adrecord.h"
#include "aduserdata.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QImageReader>
#include <QLinearGradient>
#include <QMovie>
#include <QPainter>

namespace AdAPI {

namespace {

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
    if (!m_movie)
        return QPixmap();
    const QPixmap frame = m_movie->currentPixmap();
    // Formats whose header does not tell the size are bounded frame by frame.
    if (frame.height() > MaximumImageHeight)
        return frame.scaled(boundedImageSize(frame.size()), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return frame;
}

void AdContainer::setPlaying(bool playing)
{
    if (!m_movie)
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
    const QSize frameSize = boundedImageSize(QImageReader(&probe).size());

    m_movie = new QMovie(m_buffer, QByteArray());
    if (frameSize.isValid())
        m_movie->setScaledSize(frameSize);
    connect(m_movie, &QMovie::frameChanged, this, &AdContainer::pixmapChanged);
    m_movie->start();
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

    const QString family = QStringLiteral("Helvetica");
    int pointSize = 40;
    // The largest size, one point at a time from 40 down, at which the text
    // fits the width, then the height; one point is the floor, and what still
    // overflows is clipped. Every size tried loads a font engine into Qt's
    // font cache, and a cache grown past its budget keeps a 10 s maintenance
    // timer waking the GUI thread for as long as the banner shows. So the
    // width is measured once at the largest size, the size that fits is
    // estimated from it (text width grows with the point size) and only the
    // sizes next to the estimate are checked.
    const auto fitsWidth = [&](int size) {
        return QFontMetrics(QFont(family, size), &m_pixmap).horizontalAdvance(m_adText) <= w - 20;
    };
    const int largest = pointSize;
    const int fullWidth = QFontMetrics(QFont(family, largest), &m_pixmap).horizontalAdvance(m_adText);
    if (fullWidth > w - 20) {
        pointSize = qBound(1, int(qint64(largest) * qMax(0, w - 20) / fullWidth), largest - 1);
        while (pointSize < largest - 1 && fitsWidth(pointSize + 1))
            ++pointSize;
        while (pointSize > 1 && !fitsWidth(pointSize))
            --pointSize;
    }
    QFont font(family, pointSize);
    while (pointSize > 1 && QFontMetrics(font, &m_pixmap).height() > h - 10)
        font = QFont(family, --pointSize);

    painter.setPen(Qt::white);
    painter.setFont(font);
    painter.drawText(QRect(10, 0, w - 20, h), Qt::AlignCenter, m_adText);
}

} // namespace AdAPI
