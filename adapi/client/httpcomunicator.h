// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include "adapiclient_export.h"
#include "adresponse.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QMap>
#include <QNetworkRequest>
#include <QObject>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;
class QSignalMapper;
class QTimer;

namespace AdAPI {

class AdResponseParser;

// Turns one prepared ad request into one finished AdResponse: sends it, gives
// every reply its own time-out, follows redirects itself, parses the XML
// answer and fetches the image of an image ad in a second GET.
//
// finished(AdResponse*) is emitted exactly once per response when it reaches
// Finished, Error or Canceled; the response is deleted (deleteLater) right
// after. A response cancelled through AdResponse::cancel() is not reported.
//
// Whatever a server sends, memory stays bounded: a body is taken as it arrives
// and the request ends with an error as soon as it passes its cap, whatever
// its framing. Only a whole body counts: an image cut short is an error, not
// an ad. Once a hop went over https nothing of the ad is fetched over plain
// http. Error texts name the host and path of a URL, never its query.
class ADAPICLIENT_EXPORT HttpComunicator : public QObject
{
    Q_OBJECT

public:
    // Each hop (the ad request, every redirect, the image) may take this long.
    static constexpr int ReplyTimeoutMs = 5000;
    // Redirects followed for one request before it ends with an error.
    static constexpr int MaxRedirects = 10;
    // Far above any real ad; a bigger body ends the request with an error. A
    // real answer is a few KiB; parsing one of this size stays within a few
    // dozen milliseconds of the GUI thread.
    static constexpr qint64 MaxAnswerBytes = 256 * 1024;
    static constexpr qint64 MaxImageBytes = 8 * 1024 * 1024;
    // Inflated bytes after which Qt checks a compressed body's ratio.
    static constexpr qint64 DecompressionCheckBytes = 256 * 1024;
    // How far Qt's network thread may read ahead of us.
    static constexpr qint64 ReadAheadBytes = 1024 * 1024;

    explicit HttpComunicator(QObject *parent = nullptr);
    ~HttpComunicator() override;

    // The User-Agent of the follow-up requests (redirects and the image).
    void setUserAgent(const QString &userAgent);
    QString userAgent() const { return m_userAgent; }

    // The time-out of each hop, ReplyTimeoutMs unless set. It never fires
    // early: an answer that ends before it is taken. Changes apply to hops
    // sent afterwards.
    void setReplyTimeout(int ms);
    int replyTimeout() const { return m_replyTimeout; }

    // Returns a new response at once, in ReceiveAdHeader; the outcome comes
    // later through finished(), never from inside this call.
    AdResponse *sendRequest(const QNetworkRequest &request);

signals:
    void finished(AdAPI::AdResponse *adResponse);
    // Part of the interface the views know; the transport never emits it.
    void comunicationError(int errorCode);

private slots:
    void finished(QNetworkReply *reply);
    void timeout(QObject *object);

private:
    void startTimer(QNetworkReply *reply);
    void stopTimer(QNetworkReply *reply);
    // GETs url for the response unless its scheme is not http/https; returns
    // false after reporting the error.
    bool follow(const QUrl &url, AdResponse *response, int hops, const QNetworkRequest &previous);
    QNetworkReply *get(const QNetworkRequest &request, AdResponse *response, int hops);
    void report(AdResponse *response);
    void fail(AdResponse *response, int code, const QString &text);
    qint64 capFor(const AdResponse *response) const;
    // Ends the reply's response as too large and aborts the reply.
    void refuseTooLarge(QNetworkReply *reply, qint64 size);
    void checkDeclaredLength(QNetworkReply *reply);
    void takeBody(QNetworkReply *reply);
    // Whether Qt gave up inflating a compressed body past the check threshold.
    bool isInflationRefused(const QNetworkReply *reply) const;
    // Decodes what Qt left encoded; false after reporting the error.
    bool decodeBody(const QNetworkReply *reply, QByteArray *body, AdResponse *response);
    void handleAnswer(QNetworkReply *reply, const QByteArray &body, AdResponse *response);
    void handleImage(const QByteArray &body, AdResponse *response);

    QNetworkAccessManager *manager = nullptr;
    AdResponseParser *parser = nullptr;
    QSignalMapper *signalMapper = nullptr;
    QMap<QNetworkReply *, QTimer *> timers;
    QMap<QNetworkReply *, AdResponse *> responses;
    QMap<QNetworkReply *, int> redirectHops;
    // What each open reply has delivered so far, never more than its cap.
    QMap<QNetworkReply *, QByteArray> bodies;
    // When each open reply runs out of time.
    QMap<QNetworkReply *, QDeadlineTimer> deadlines;
    QString m_userAgent;
    int m_replyTimeout = ReplyTimeoutMs;
};

} // namespace AdAPI
