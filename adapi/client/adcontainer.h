// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include "adapiclient_export.h"

#include <QByteArray>
#include <QObject>
#include <QPixmap>
#include <QSize>
#include <QString>

class QBuffer;
class QMovie;

namespace AdAPI {

struct AdRecord;

// One received ad in paintable form: a text ad rendered once into a pixmap,
// or an image ad played by a QMovie from the container's own copy of the
// downloaded bytes, so the container outlives the response it was built from.
// It has no parent of its own: the view that shows it owns it.
class ADAPICLIENT_EXPORT AdContainer : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QPixmap pixmap READ pixmap NOTIFY pixmapChanged)

public:
    // Image ads are scaled down, aspect ratio kept, to at most this height, so
    // whatever the server sends the banner cannot grow past a sane strip of
    // the screen (a leaderboard is 90 px high, a medium rectangle shrinks).
    static constexpr int MaximumImageHeight = 120;
    // Size a text ad is rendered at when the view has no size yet.
    static constexpr int DefaultWidth = 320;
    static constexpr int DefaultHeight = 50;
    // Images are decoded on the GUI thread. A PNG costs about 20 ms per
    // megapixel to decode, and a few hundred bytes can declare a canvas of
    // gigapixels, so a bigger canvas is never decoded at all. A real banner,
    // even at three times a phone's density, stays well below.
    static constexpr int MaximumImageSide = 4096;
    static constexpr qint64 MaximumImagePixels = 1024 * 1024;
    // An animation beyond either bound would keep a core busy for as long as
    // it is shown; it is shown as its first frame instead. (Qt's GIF reader
    // already plays frames of 0 or 10 ms at 100 ms, as browsers do.)
    static constexpr qint64 MaximumAnimatedPixels = 512 * 512;
    static constexpr int MinimumFrameDelayMs = 30;
    // More text than any banner can show; the rest is never laid out.
    static constexpr int MaximumTextLength = 1000;

    // The canvas an image file declares in its header, read without decoding
    // a pixel; invalid when the file is no GIF, PNG, JPEG or WebP image or
    // its header does not tell.
    static QSize declaredImageSize(const QByteArray &content);
    // Whether a canvas of that size may be decoded.
    static bool isDecodableSize(const QSize &size);

    // An empty text container: no movie, no texts, null pixmap.
    explicit AdContainer(QObject *parent = nullptr);
    // A record of type "TXT" is rendered at width x height at once; any other
    // type starts playing the record's content as an image.
    AdContainer(const AdRecord &ad, int width, int height);
    ~AdContainer() override;

    // The rendered text banner, or the image's current frame (null when the
    // image could not be decoded, was cut short, or was refused by its declared
    // size or format).
    QPixmap pixmap() const;

    // AdUserData::AdTypeText (5) for a text ad, AdUserData::AdTypeImage (0) otherwise.
    int adType() const { return m_adType; }
    // Null for a text ad and for an image refused before decoding. A still
    // image (one frame in a format its signature names) is shown from a
    // decode of its own; its movie is made only when asked for here, held at
    // that frame and not running, as a played still ends.
    QMovie *movie() const;
    QString link() const { return m_link; }
    QString actionType() const { return m_actionType; }
    QString actionTarget() const { return m_actionTarget; }
    QString actionAcc() const { return m_actionAcc; }
    QByteArray content() const { return m_content; }
    QString adText() const { return m_adText; }

    // Pauses or resumes an image ad's playback; a paused movie decodes nothing
    // and keeps no timer. Text ads and stills ignore it.
    void setPlaying(bool playing);
    // An animation held at its first frame because it is too big or too fast.
    bool isHeldAtFirstFrame() const { return m_heldAtFirstFrame; }

signals:
    // Every new frame of an image ad; never for a text ad.
    void pixmapChanged();

private:
    void renderTextAd(int width, int height);
    void startMovie();
    bool showStill(const QByteArray &format);
    void onFrameChanged();
    void holdFirstFrame();

    QPixmap m_pixmap;
    int m_adType;
    mutable QMovie *m_movie = nullptr;
    // The format of a still shown without a movie; empty otherwise.
    QByteArray m_stillFormat;
    QString m_link;
    QString m_actionType;
    QString m_actionTarget;
    QString m_actionAcc;
    QByteArray m_content;
    QBuffer *m_buffer = nullptr;
    QString m_adText;
    QSize m_declaredSize;
    QPixmap m_firstFrame;
    bool m_heldAtFirstFrame = false;
};

} // namespace AdAPI
