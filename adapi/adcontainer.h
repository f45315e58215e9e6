#pragma once

#include "adapiclient_export.h"

#include <QByteArray>
#include <QObject>
#include <QPixmap>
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

    // An empty text container: no movie, no texts, null pixmap.
    explicit AdContainer(QObject *parent = nullptr);
    // A record of type "TXT" is rendered at width x height at once; any other
    // type starts playing the record's content as an image.
    AdContainer(const AdRecord &ad, int width, int height);
    ~AdContainer() override;

    // The rendered text banner, or the image's current frame (null when the
    // image could not be decoded).
    QPixmap pixmap() const;

    // AdUserData::AdTypeText (5) for a text ad, AdUserData::AdTypeImage (0) otherwise.
    int adType() const { return m_adType; }
    QMovie *movie() const { return m_movie; }
    QString link() const { return m_link; }
    QString actionType() const { return m_actionType; }
    QString actionTarget() const { return m_actionTarget; }
    QString actionAcc() const { return m_actionAcc; }
    QByteArray content() const { return m_content; }
    QString adText() const { return m_adText; }

    // Pauses or resumes an image ad's playback; a paused movie decodes nothing
    // and keeps no timer. Text ads ignore it.
    void setPlaying(bool playing);

signals:
    // Every new frame of an image ad; never for a text ad.
    void pixmapChanged();

private:
    void renderTextAd(int width, int height);
    void startMovie();

    QPixmap m_pixmap;
    int m_adType;
    QMovie *m_movie = nullptr;
    QString m_link;
    QString m_actionType;
    QString m_actionTarget;
    QString m_actionAcc;
    QByteArray m_content;
    QBuffer *m_buffer = nullptr;
    QString m_adText;
};

} // namespace AdAPI
