// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "adresponseparser.h"

#include "adresponse.h"

#include <QCoreApplication>
#include <QStringDecoder>
#include <QVarLengthArray>
#include <QXmlStreamReader>

#include <array>
#include <cstring>
#include <memory>
#include <vector>

namespace AdAPI {

namespace {

// The answer's vocabulary, created once.
const QString TagStatus = QStringLiteral("status");
// The quick reader compares raw bytes against its own literals instead of these; only read() uses
// them, against reader.name().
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

// An absent attribute leaves field unchanged, so the AdRecord default stands. A present but
// non-numeric value stores 0, since toInt() gives 0 on failure.
void readInt(const QXmlStreamAttributes &attributes, const QString &name, int &field)
{
    if (attributes.hasAttribute(name))
        field = attributes.value(name).toInt();
}

// A present but empty attribute overwrites field with an empty text.
void readText(const QXmlStreamAttributes &attributes, const QString &name, QString &field)
{
    if (attributes.hasAttribute(name))
        field = attributes.value(name).toString();
}

// What a plain answer said, kept aside until the whole document has been
// read: a document the quick reader gives up on is read again from the start.
struct PlainOutcome
{
    // Starts true, so a document without any "status" element counts as a success, as in read().
    bool success = true;
    int errorCode = 0;
    QString errorString;
    // Owned here until parseAnswer() hands them over. When the quick reader gives up they die with
    // the outcome, so the response never gets records from both readers.
    std::vector<std::unique_ptr<AdRecord>> records;
};

// Reads the answers servers actually send (UTF-8, elements, attributes, text
// and the five predefined entities) at a fraction of QXmlStreamReader's cost,
// to the very results read() gives. Anything else, and anything not well
// formed, makes it give up (false), and QXmlStreamReader reads the document:
// comments, processing instructions, CDATA, a DOCTYPE, other references,
// prefixed or namespace-declaring names, carriage returns, tabs or line breaks
// in attribute values, declarations other than a plain UTF-8 one, and every
// error with its exact code and text.
class PlainAnswerReader
{
public:
    // Keeps a reference to the bytes, and p, end and every name view point into them: the document
    // must outlive the reader.
    explicit PlainAnswerReader(const QByteArray &document)
        : p(document.constData())
        , end(document.constData() + document.size())
        , document(document)
    {
    }

    // True only when the whole document was taken, and then out is complete. On false, out must be
    // ignored.
    bool read(PlainOutcome &out);

private:
    struct Attribute
    {
        // A view into the document's bytes; the value instead is decoded, with its entities
        // replaced.
        QByteArrayView name;
        QString value;
    };
    using Attributes = QVarLengthArray<Attribute, 8>;

    // A carriage return is not white space here. It stops skipSpace() and fails readCharacters(),
    // so any '\r' hands the document to the full reader.
    static bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n'; }
    // ASCII letters and '_' only: a ':' or a non-ASCII name fails readName().
    static bool isNameStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
    static bool isNameChar(char c)
    {
        // Digits, '-' and '.' make "log-id" read as one name.
        return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
    }
    // Whether the document is UTF-8 made of XML characters; only needed when
    // a byte beyond ASCII was seen.
    bool validEncoding() const;
    bool skipDeclaration();
    void skipSpace()
    {
        while (p < end && isSpace(*p))
            ++p;
    }
    bool readName(QByteArrayView *name);
    // Character data up to (not including) `stop`, entities replaced, into
    // *text (only checked without one); false on anything the quick reader
    // does not take.
    bool readCharacters(char stop, bool inAttribute, QString *text);
    bool readStartTag(QByteArrayView *name, Attributes *attributes, bool *empty);
    bool readEndTag(QByteArrayView expected);

    const char *p;
    const char *end;
    const QByteArray &document;
    bool beyondAscii = false;
};

bool PlainAnswerReader::validEncoding() const
{
    // Decodes the whole buffer, so a malformed or truncated UTF-8 sequence anywhere sets
    // hasError().
    QStringDecoder decode(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = decode(document);
    if (decode.hasError())
        return false;
    // Not characters in XML: the reader refuses them.
    return !text.contains(QChar(0xFFFE)) && !text.contains(QChar(0xFFFF));
}

bool PlainAnswerReader::skipDeclaration()
{
    // No declaration is fine: p stays put and read() starts at the root.
    if (end - p < 5 || std::memcmp(p, "<?xml", 5) != 0)
        return true;
    // Only these exact byte sequences pass. Single quotes, other spacing, a standalone attribute
    // or another encoding name return false.
    static const char *const plain[] = { "<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>", "<?xml version=\"1.0\"?>" };
    for (const char *declaration : plain) {
        const size_t length = std::strlen(declaration);
        if (size_t(end - p) >= length && std::memcmp(p, declaration, length) == 0) {
            p += length;
            return true;
        }
    }
    return false;
}

bool PlainAnswerReader::readName(QByteArrayView *name)
{
    const char *start = p;
    // Fails without moving p, and the caller then gives up.
    if (p >= end || !isNameStart(*p))
        return false;
    ++p;
    while (p < end && isNameChar(*p))
        ++p;
    *name = QByteArrayView(start, p - start);
    return true;
}

bool PlainAnswerReader::readCharacters(char stop, bool inAttribute, QString *text)
{
    const char *start = p;
    // run marks the first byte not yet copied into out. out is built only once an entity is
    // replaced; otherwise the span from start is decoded in one go at the end.
    const char *run = p;
    QString out;
    bool replaced = false;
    // Bytes that need a closer look: markup, references, control characters,
    // the closing quote and everything beyond ASCII.
    static const auto plain = [] {
        std::array<bool, 256> table {};
        // Bytes 0x20..0x7F are plain except the five that may start markup, a reference or a
        // closing quote. Control bytes and bytes from 0x80 stay false, so they get the checks
        // below.
        for (int c = 0x20; c < 0x80; ++c)
            table[c] = c != '&' && c != '<' && c != '>' && c != '"' && c != '\'';
        return table;
    }();
    while (p < end) {
        while (p < end && plain[uchar(*p)])
            ++p;
        // The stop byte is left unconsumed: the caller sees the '<' or the closing quote.
        if (p >= end || *p == stop)
            break;
        const char c = *p;
        if (c == '&') {
            static const struct
            {
                const char *name;
                char character;
            } entities[] = { { "&amp;", '&' }, { "&lt;", '<' }, { "&gt;", '>' }, { "&quot;", '"' },
                { "&apos;", '\'' } };
            bool known = false;
            for (const auto &entity : entities) {
                const size_t length = std::strlen(entity.name);
                // Only the full name with its ';' matches: "&amp" alone, "&#60;" or "&nbsp;"
                // leaves known false. Example: "a&lt;b" copies "a", adds '<', sets run after the
                // ';', and the tail "b" is appended at the end, giving "a<b".
                if (size_t(end - p) >= length && std::memcmp(p, entity.name, length) == 0) {
                    if (text) {
                        out += QString::fromUtf8(run, p - run);
                        out += QLatin1Char(entity.character);
                    }
                    p += length;
                    run = p;
                    replaced = known = true;
                    break;
                }
            }
            if (!known)
                return false;
            continue;
        }
        // Tabs and line breaks are text, but the reader normalises them in
        // attribute values; other control characters are not XML.
        if (uchar(c) < 0x20 && (inAttribute || (c != '\n' && c != '\t')))
            return false;
        // Such bytes pass unread here; validEncoding() checks them once, at the end of read().
        if (uchar(c) >= 0x80)
            beyondAscii = true;
        if (c == '<')
            return false; // only in an attribute value: not well formed
        // "]]>" may not stand in content. The p - start guard keeps p[-2] inside this run, so
        // "a]]>b" gives up.
        if (c == '>' && !inAttribute && p - start >= 2 && p[-1] == ']' && p[-2] == ']')
            return false;
        // Steps over a quote that is not the stop, a '>', a tab or line break in text, or a byte
        // from 0x80.
        ++p;
    }
    // Without text the span is only checked, for character data no element keeps.
    if (!text)
        return true;
    if (replaced) {
        out += QString::fromUtf8(run, p - run);
        *text = out;
    } else {
        *text = QString::fromUtf8(start, p - start);
    }
    return true;
}

bool PlainAnswerReader::readStartTag(QByteArrayView *name, Attributes *attributes, bool *empty)
{
    // p stands on '<' when called.
    ++p; // '<'
    if (!readName(name))
        return false;
    while (true) {
        // before detects whether white space followed the previous attribute. For `<ad
        // id="1"type="x">`, skipSpace() does not move p, so p == before and the tag fails.
        const char *before = p;
        skipSpace();
        if (p >= end)
            return false;
        if (*p == '>') {
            ++p;
            *empty = false;
            return true;
        }
        if (*p == '/') {
            if (end - p < 2 || p[1] != '>')
                return false;
            p += 2;
            *empty = true;
            return true;
        }
        if (p == before)
            return false; // attributes are separated by white space
        Attribute attribute;
        // A name starting with "xmlns" declares a namespace, which is left to the full reader.
        if (!readName(&attribute.name) || attribute.name.startsWith("xmlns"))
            return false;
        skipSpace();
        if (p >= end || *p != '=')
            return false;
        ++p;
        skipSpace();
        if (p >= end || (*p != '"' && *p != '\''))
            return false;
        const char quote = *p++;
        // readCharacters() stops at the matching quote; p >= end means the value was never closed.
        if (!readCharacters(quote, true, &attribute.value) || p >= end)
            return false;
        ++p;
        // A repeated attribute name is not well formed: giving up lets the full reader report it.
        for (const Attribute &other : *attributes) {
            if (other.name == attribute.name)
                return false;
        }
        attributes->append(attribute);
    }
}

bool PlainAnswerReader::readEndTag(QByteArrayView expected)
{
    // p stands on "</" when called.
    p += 2; // "</"
    QByteArrayView name;
    // The name must equal the innermost open element, so a mismatched end tag gives up.
    if (!readName(&name) || name != expected)
        return false;
    skipSpace();
    if (p >= end || *p != '>')
        return false;
    ++p;
    return true;
}

bool PlainAnswerReader::read(PlainOutcome &out)
{
    if (!skipDeclaration())
        return false;

    // Returns the first match, or null when the attribute is absent. Duplicates were already
    // refused.
    const auto value = [](const Attributes &attributes, const char *name) -> const QString * {
        for (const Attribute &attribute : attributes) {
            if (attribute.name == name)
                return &attribute.value;
        }
        return nullptr;
    };
    // These lambdas shadow the namespace-scope readInt/readText inside read() and keep their
    // rules: absent leaves field, non-numeric stores 0.
    const auto readInt = [&value](const Attributes &attributes, const char *name, int &field) {
        if (const QString *text = value(attributes, name))
            field = QStringView(*text).toInt();
    };
    const auto readText = [&value](const Attributes &attributes, const char *name, QString &field) {
        if (const QString *text = value(attributes, name))
            field = *text;
    };

    // The names of the elements still open, as views into the document. Its size is the current
    // nesting depth.
    QVarLengthArray<QByteArrayView, 16> open;
    // The ad being built. It moves into out.records at its end tag, or at once for an empty <ad/>.
    std::unique_ptr<AdRecord> record;
    // Tells an empty document, and a second root, apart from a valid one.
    bool rootSeen = false;
    QString text;
    while (p < end) {
        if (*p != '<') {
            if (open.isEmpty()) {
                // Outside the root only white space may stand.
                skipSpace();
                // A UTF-8 byte-order mark or stray text outside the root fails here.
                if (p < end && *p != '<')
                    return false;
            } else if (!readCharacters('<', false, nullptr)) {
                return false; // text no element reads is checked, not kept
            }
            continue;
        }
        // "<!" (comment, CDATA, DOCTYPE) and "<?" (a processing instruction, or a declaration past
        // the start) go to the full reader, as does a lone '<' at the end.
        if (end - p < 2 || p[1] == '!' || p[1] == '?')
            return false;
        if (p[1] == '/') {
            if (open.isEmpty() || !readEndTag(open.last()))
                return false;
            // A second <ad> before the first ends replaces the record, as read() does; the inner
            // end tag then pushes it and the outer one finds none.
            if (record && open.last() == "ad")
                out.records.push_back(std::move(record));
            open.removeLast();
            continue;
        }

        if (rootSeen && open.isEmpty())
            return false; // a second root
        rootSeen = true;
        QByteArrayView name;
        Attributes attributes;
        bool empty = false;
        // open.size() + 1 is this element's depth. With MaxDepth 64, the 65th nested element gives
        // up, and the full reader raises its own error.
        if (!readStartTag(&name, &attributes, &empty) || open.size() + 1 > AdResponseParser::MaxDepth)
            return false;

        // The element's text, read as readElementText() would: text only.
        const auto elementText = [&](QString *into) {
            into->clear();
            if (empty)
                return true;
            if (!readCharacters('<', false, into))
                return false;
            // After the text, the very next markup must be this element's own end tag. A child
            // inside a text element gives up, and the full reader handles it.
            return end - p >= 2 && p[1] == '/' && readEndTag(name);
        };
        QString *textField = nullptr;
        // These are read anywhere, inside an ad or not, and the last one wins. For example,
        // "error" then "success" leaves success true.
        if (name == "status" || name == "code" || name == "desc") {
            if (!elementText(&text))
                return false;
            if (name == "status")
                out.success = text == QLatin1String("success");
            else if (name == "code")
                out.errorCode = text.toInt();
            else
                out.errorString = text;
            continue;
        }
        if (name == "ad") {
            record = std::make_unique<AdRecord>();
            readInt(attributes, "id", record->id);
            readText(attributes, "type", record->type);
            readInt(attributes, "refresh", record->refresh);
            if (const QString *caching = value(attributes, "caching"))
                record->caching = caching->compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
            readInt(attributes, "priority", record->priority);
        } else if (record) {
            if (name == "log-id") {
                textField = &record->logId;
            } else if (name == "valid") {
                readInt(attributes, "start", record->validStart);
                readInt(attributes, "end", record->validEnd);
                readInt(attributes, "max", record->validMax);
            } else if (name == "link") {
                textField = &record->link;
            } else if (name == "action") {
                readText(attributes, "target", record->actionTarget);
                readText(attributes, "type", record->actionType);
                readText(attributes, "acc", record->actionAcc);
            } else if (name == "adtext") {
                textField = &record->adText;
            } else if (name == "beacon") {
                if (!elementText(&text))
                    return false;
                // Each beacon is appended, so several keep their document order.
                record->beacons.append(text);
                continue;
            }
        }
        // elementText() consumed the end tag, so these elements never go on open.
        if (textField) {
            if (!elementText(&text))
                return false;
            *textField = text;
            continue;
        }
        // An empty element has no end tag to wait for, so an empty <ad/> is finished here with its
        // attributes.
        if (empty) {
            if (record && name == "ad")
                out.records.push_back(std::move(record));
        } else {
            // For example, <valid> and <action> with content stay open until their end tags.
            open.append(name);
        }
    }
    // Bytes beyond ASCII stand only in text and attribute values, where
    // they were noted; the document is checked whole once, at the end.
    return rootSeen && open.isEmpty() && (!beyondAscii || validEncoding());
}

} // namespace

AdResponseParser::AdResponseParser() = default;

bool AdResponseParser::parse(const QString &text, AdResponse *response)
{
    // Both overloads differ only in what the reader is given; read() does the work.
    QXmlStreamReader reader(text);
    return read(reader, response);
}

bool AdResponseParser::parse(const QByteArray &document, AdResponse *response)
{
    QXmlStreamReader reader(document);
    return read(reader, response);
}

bool AdResponseParser::parseAnswer(const QByteArray &body, AdResponse *response)
{
    // Looks for a byte-order mark, or for how '<' is encoded in the first bytes. No answer, UTF-8
    // or Latin-1 counts as byte-oriented.
    const std::optional<QStringConverter::Encoding> encoding
        = QStringConverter::encodingForData(body, char16_t('<'));
    const bool wide
        = encoding && *encoding != QStringConverter::Utf8 && *encoding != QStringConverter::Latin1;
    if (!wide) {
        // For example, "<a/>\0junk" becomes "<a/>".
        const qsizetype zero = body.indexOf('\0');
        const QByteArray document = zero < 0 ? body : body.left(zero);
        PlainOutcome outcome;
        if (PlainAnswerReader(document).read(outcome)) {
            // On the quick path the error fields come only from "code" and "desc"; the outcome's
            // defaults of 0 and empty clear the previous parse.
            m_errorCode = outcome.errorCode;
            m_errorString = outcome.errorString;
            // Without a response, the records are freed with the outcome.
            if (response) {
                for (auto &record : outcome.records)
                    response->addAd(record.release());
            }
            return outcome.success;
        }
        // The full reader starts again on the same cut document, so nothing from the quick attempt
        // remains.
        return parse(document, response);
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

bool AdResponseParser::read(QXmlStreamReader &reader, AdResponse *response)
{
    // Cleared so a reused parser reports nothing from its previous parse.
    m_errorCode = 0;
    m_errorString.clear();
    bool success = true;
    // An ad still open when the loop ends is freed here; only ads whose end tag was read reach the
    // response.
    std::unique_ptr<AdRecord> open;
    int depth = 0;

    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        // The short-circuit counts start elements only. raiseError() sets CustomError, and
        // hasError() below reports it.
        if (token == QXmlStreamReader::StartElement && ++depth > MaxDepth) {
            reader.raiseError(
                QCoreApplication::translate("AdAPI::AdResponseParser", "Elements nested too deeply"));
            break;
        }
        if (token == QXmlStreamReader::EndElement) {
            --depth;
            if (open && reader.name() == TagAd) {
                if (response)
                    response->addAd(open.release());
                open.reset();
            }
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;

        // The view is valid only until the reader moves, so each comparison comes before any
        // readElementText().
        const QStringView name = reader.name();
        if (name == TagStatus) {
            // Moves the reader onto this element's end, which is why depth is lowered after the
            // branches.
            success = reader.readElementText() == Success;
        } else if (name == TagAd) {
            open = std::make_unique<AdRecord>();
            const QXmlStreamAttributes attributes = reader.attributes();
            readInt(attributes, QStringLiteral("id"), open->id);
            readText(attributes, QStringLiteral("type"), open->type);
            readInt(attributes, QStringLiteral("refresh"), open->refresh);
            if (attributes.hasAttribute(QStringLiteral("caching")))
                open->caching = attributes.value(QStringLiteral("caching"))
                                    .compare(QLatin1String("true"), Qt::CaseInsensitive)
                    == 0;
            readInt(attributes, QStringLiteral("priority"), open->priority);
        } else if (name == TagCode) {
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
                open->beacons.append(reader.readElementText());
            }
        }
        // readElementText() consumed the element's end.
        if (reader.isEndElement())
            --depth;
    }

    // A reader error replaces whatever "code" and "desc" said; ads already added stay in the
    // response.
    if (reader.hasError()) {
        m_errorCode = reader.error();
        m_errorString = reader.errorString();
        return false;
    }
    return success;
}

} // namespace AdAPI
