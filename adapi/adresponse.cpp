/*
 * Holds the ad records of one server answer with its status and error; every final status
 * (finished, canceled, error) emits finished(). The response owns its records and deletes them
 * with itself, and builds a paintable container from the first record when the container class is
 * available.
 */
#include "adresponse.h"

#if __has_include("adcontainer.h")
#include "adcontainer.h"
#define ADAPI_HAS_CONTAINER 1
#endif

namespace AdAPI {

AdResponse::AdResponse(QObject *parent)
    : QObject(parent)
{
}

AdResponse::~AdResponse()
{
    qDeleteAll(m_ads);
}

void AdResponse::setStatus(Status status)
{
    m_status = status;
    if (status == Finished || status == Canceled || status == Error)
        emit finished();
}

void AdResponse::setError(int code, const QString &text)
{
    m_errorCode = code;
    m_errorString = text;
    setStatus(Error);
}

void AdResponse::cancel()
{
    setStatus(Canceled);
}

void AdResponse::addAd(AdRecord *ad)
{
    if (ad)
        m_ads.append(ad);
}

AdContainer *AdResponse::createAdContainer(int width, int height) const
{
#ifdef ADAPI_HAS_CONTAINER
    if (m_ads.isEmpty())
        return nullptr;
    return new AdContainer(*m_ads.first(), width, height);
#else
    Q_UNUSED(width)
    Q_UNUSED(height)
    return nullptr;
#endif
}

} // namespace AdAPI
