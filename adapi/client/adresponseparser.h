// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include "adapiclient_export.h"

#include <QByteArray>
#include <QString>

class QXmlStreamReader;

namespace AdAPI {

class AdResponse;

// Reads the server's XML answer into AdRecords of an AdResponse. Any input is
// ordinary input: a malformed or hostile document ends with false and an
// error, never with a crash.
class ADAPICLIENT_EXPORT AdResponseParser
{
public:
    AdResponseParser();

    // Returns true when the document is well formed and its last "status"
    // (if any) reads "success". On false, errorCode()/errorString() hold
    // either the QXmlStreamReader::Error value and text, or what the server's
    // "code" and "desc" elements said. Records read before a failure stay in
    // the response.
    bool parse(const QString &text, AdResponse *response);
    // The raw answer: the reader decodes it by its declared encoding
    // (UTF-8 when none is declared).
    bool parse(const QByteArray &document, AdResponse *response);
    // The body exactly as a server sent it. A byte-oriented body (UTF-8,
    // Latin-1, ...) ends at its first zero byte; a UTF-16 or UTF-32 body, told
    // by its byte-order mark or its first character, is decoded first and ends
    // at its first NUL character.
    bool parseAnswer(const QByteArray &body, AdResponse *response);

    // Deeper nesting ends a parse with CustomError: no answer needs it, and
    // the reader's cost grows with every open element.
    static constexpr int MaxDepth = 64;

    int errorCode() const { return m_errorCode; }
    QString errorString() const { return m_errorString; }

private:
    bool read(QXmlStreamReader &reader, AdResponse *response);

    int m_errorCode = 0;
    QString m_errorString;
};

} // namespace AdAPI
