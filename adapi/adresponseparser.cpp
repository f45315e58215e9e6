// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "adresponseparser.h"
#include "adresponse.h"

#include <QCoreApplication>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <memory>

namespace AdAPI {

namespace {

// The answer's vocabulary, created once.
const QString TagStatus = QStringLiteral("status");
const QString TagAd = QStringLiteral("ad");
const QString TagLogId = QStringLiteral("log-id");
const QString TagValid = QStringLiteral("valid");
const QString TagLink = QStringLiteral("link");
const QString TagAction = QStringLiteral("action");
const QString TagAdText = QStringLiteral("adtext");
const QString TagBeacon = QStringLiteral("beacon");
const QString TagCode = QStringLiteral("code");
const QString TagDesc = QStringLiteral("desc");
const QString Success = QStringLiteral("success");

// A missing attribute leaves the field at its default; a non-numeric value gives 0 from toInt().
void readInt(const QXmlStreamAttributes &attributes, const QString &name, int &field)
{
    if (attributes.hasAttribute(name))
        field = attributes.value(name).toInt();
}

void readText(const QXmlStreamAttributes &attributes, const QString &name, QString &field)
{
    if (attributes.hasAttribute(name))
        field = attributes.value(name).toString();
}

} // namespace

AdResponseParser::AdResponseParser() = default;

bool AdResponseParser::parse(const QString &text, AdResponse *response)
{
    QXmlStreamReader reader(text);
    return read(reader, response);
}

bool AdResponseParser::parse(const QByteArray &document, AdResponse *response)
{
    QXmlStreamReader reader(document);
    return read(reader, response);
}

// Entry for a raw body: the text ends at the first NUL. For UTF-8, Latin-1 or an encoding not
// recognized the bytes are cut directly and the reader detects the encoding; only a wide encoding
// is decoded first.
bool AdResponseParser::parseAnswer(const QByteArray &body, AdResponse *response)
{
    const std::optional<QStringConverter::Encoding> encoding
        = QStringConverter::encodingForData(body, char16_t('<'));
    const bool wide
        = encoding && *encoding != QStringConverter::Utf8 && *encoding != QStringConverter::Latin1;
    if (!wide) {
        const qsizetype zero = body.indexOf('\0');
        // Example: "<ad/>" followed by a NUL and junk is parsed as "<ad/>" only.
        return parse(zero < 0 ? body : body.left(zero), response);
    }
    // Every other character of a UTF-16 text is a zero byte: the cut can only
    // come after decoding.
    QStringDecoder decode(*encoding);
    QString text = decode(body);
    const qsizetype nul = text.indexOf(QChar(0));
    if (nul >= 0)
        text.truncate(nul);
    return parse(text, response);
}

// Keeps at most one open ad, handed to the response at its end tag; a record still open when
// reading stops is freed by the unique_ptr. Returns false on a reader error, otherwise whether the
// status read "success", true when there is no status element.
bool AdResponseParser::read(QXmlStreamReader &reader, AdResponse *response)
{
    m_errorCode = 0;
    m_errorString.clear();
    bool success = true;
    std::unique_ptr<AdRecord> open;
    int depth = 0;

    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        // Depth counts open elements; one past MaxDepth ends reading with an error, bounding the
        // work a deeply nested answer causes.
        if (token == QXmlStreamReader::StartElement && ++depth > MaxDepth) {
            reader.raiseError(
                QCoreApplication::translate("AdAPI::AdResponseParser", "Elements nested too deeply"));
            break;
        }
        if (token == QXmlStreamReader::EndElement) {
            --depth;
            // Only the ad's own end tag releases it; its children closing leave it open.
            if (open && reader.name() == TagAd) {
                // With a null response the record is freed by reset() instead.
                if (response)
                    response->addAd(open.release());
                open.reset();
            }
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;

        const QStringView name = reader.name();
        if (name == TagStatus) {
            // A later status element overrides an earlier one.
            success = reader.readElementText() == Success;
        } else if (name == TagAd) {
            // A new ad start replaces an unfinished one, which is freed.
            open = std::make_unique<AdRecord>();
            const QXmlStreamAttributes attributes = reader.attributes();
            readInt(attributes, QStringLiteral("id"), open->id);
            readText(attributes, QStringLiteral("type"), open->type);
            readInt(attributes, QStringLiteral("refresh"), open->refresh);
            // Any case of "true" turns caching on, e.g. "TRUE"; any other value turns it off.
            if (attributes.hasAttribute(QStringLiteral("caching")))
                open->caching = attributes.value(QStringLiteral("caching"))
                                    .compare(QLatin1String("true"), Qt::CaseInsensitive)
                    == 0;
            readInt(attributes, QStringLiteral("priority"), open->priority);
        } else if (name == TagCode) {
            // The server's own error code and text, read wherever they appear, inside an ad or
            // not.
            m_errorCode = reader.readElementText().toInt();
        } else if (name == TagDesc) {
            m_errorString = reader.readElementText();
        } else if (open) {
            if (name == TagLogId) {
                open->logId = reader.readElementText();
            } else if (name == TagValid) {
                const QXmlStreamAttributes attributes = reader.attributes();
                readInt(attributes, QStringLiteral("start"), open->validStart);
                readInt(attributes, QStringLiteral("end"), open->validEnd);
                readInt(attributes, QStringLiteral("max"), open->validMax);
            } else if (name == TagLink) {
                open->link = reader.readElementText();
            } else if (name == TagAction) {
                const QXmlStreamAttributes attributes = reader.attributes();
                readText(attributes, QStringLiteral("target"), open->actionTarget);
                readText(attributes, QStringLiteral("type"), open->actionType);
                readText(attributes, QStringLiteral("acc"), open->actionAcc);
            } else if (name == TagAdText) {
                open->adText = reader.readElementText();
            } else if (name == TagBeacon) {
                // Each beacon element adds one entry, in document order.
                open->beacons.append(reader.readElementText());
            }
        }
        // readElementText() consumed the element's end.
        if (reader.isEndElement())
            --depth;
    }

    // A reader error replaces the server's code and text and makes the result false regardless of
    // the status.
    if (reader.hasError()) {
        m_errorCode = reader.error();
        m_errorString = reader.errorString();
        return false;
    }
    return success;
}

} // namespace AdAPI
