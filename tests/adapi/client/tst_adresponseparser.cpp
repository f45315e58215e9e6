// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "adresponse.h"
#include "adresponseparser.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QTest>
#include <QXmlStreamReader>

using AdAPI::AdRecord;
using AdAPI::AdResponse;
using AdAPI::AdResponseParser;

namespace {

// One ad with every field the parser reads.
// moc cannot read raw string literals, hence the escaped quotes.
const char FullAd[] = "<?xml version=\"1.0\"?>\n"
                      "<response>\n"
                      "  <status>success</status>\n"
                      "  <ads>\n"
                      "    <ad id=\"42\" type=\"PNG\" refresh=\"30\" caching=\"TRUE\" priority=\"3\">\n"
                      "      <log-id>L-1</log-id>\n"
                      "      <valid start=\"100\" end=\"200\" max=\"5\"/>\n"
                      "      <link>http://ads.example/banner.png</link>\n"
                      "      <action type=\"url\" target=\"http://ads.example/click\" acc=\"browser\"/>\n"
                      "      <adtext>Zed's Chainsaws</adtext>\n"
                      "      <beacons><beacon>b1</beacon><beacon>b2</beacon><beacon>b3</beacon></beacons>\n"
                      "    </ad>\n"
                      "  </ads>\n"
                      "</response>";

// A readable rendering of the records, for comparing whole answers at once.
QString render(const AdResponse &response)
{
    // Each record becomes one pipe-separated line: id, type, caching, priority, log id, the three
    // valid values joined by commas, refresh, link, action type, target, acc, ad text and beacons.
    // Each single .arg() fills the lowest placeholder left, so %1 to %9 go in order and the
    // closing six-string .arg() fills %10 to %15. FullAd therefore renders as
    // 42|PNG|caching|3|L-1|100,200,5|30|…
    QStringList lines;
    for (const AdRecord *ad : response.ads())
        lines << QStringLiteral("%1|%2|%3|%4|%5|%6,%7,%8|%9|%10|%11|%12|%13|%14|%15")
                     .arg(ad->id)
                     .arg(ad->type)
                     .arg(ad->caching ? "caching" : "-")
                     .arg(ad->priority)
                     .arg(ad->logId)
                     .arg(ad->validStart)
                     .arg(ad->validEnd)
                     .arg(ad->validMax)
                     .arg(ad->refresh)
                     .arg(ad->link, ad->actionType, ad->actionTarget, ad->actionAcc, ad->adText,
                         ad->beacons.join(QLatin1Char(',')));
    // An empty response gives an empty string, which compares equal to the QString() expected in
    // rows that hand over no record.
    return lines.join(QLatin1Char('\n'));
}

// Everything a parse leaves: the result, the error and the records.
QString outcome(bool result, const AdResponseParser &parser, const AdResponse &response)
{
    // Folding result, error code, error text and records into one string lets a single QCOMPARE
    // show every difference between two parses.
    return QStringLiteral("%1 %2 %3\n%4")
        .arg(result ? "true" : "false")
        .arg(parser.errorCode())
        .arg(parser.errorString(), render(response));
}

// An answer as the transport hands it over, against the same bytes (up to
// the first zero byte) read by QXmlStreamReader alone, which is what parse()
// of bytes does.
void compareWithTheReader(const QByteArray &body)
{
    AdResponseParser parser;
    AdResponse quick;
    const bool quickResult = parser.parseAnswer(body, &quick);
    // The quick outcome is captured before the second parse, because every parse resets the
    // parser's error code and text.
    const QString quickOutcome = outcome(quickResult, parser, quick);
    AdResponse reference;
    const qsizetype zero = body.indexOf('\0');
    // indexOf returns -1 when there is no zero byte. In that case the whole body is the reference
    // input.
    const bool referenceResult = parser.parse(zero < 0 ? body : body.left(zero), &reference);
    QCOMPARE(quickOutcome, outcome(referenceResult, parser, reference));
}

} // namespace

class tst_AdResponseParser : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void readsEveryField();
    void documents_data();
    void documents();
    void startsEveryParseAfresh();
    void decodesDeclaredEncoding_data();
    void decodesDeclaredEncoding();
    void survivesHostileInput_data();
    void survivesHostileInput();
    void survivesEveryTruncation();
    void nestingBeyondTheBoundEndsTheParse();
    void answerIsDecodedBeforeItIsCut_data();
    void answerIsDecodedBeforeItIsCut();
    void answerReadsAsTheReaderReadsIt_data();
    void answerReadsAsTheReaderReadsIt();
    void changedAnswersReadAsTheReaderReadsThem();
};

void tst_AdResponseParser::init()
{
    // Expected warnings are announced with ignoreMessage; any other fails.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

void tst_AdResponseParser::readsEveryField()
{
    AdResponse response;
    AdResponseParser parser;
    // This parses from a QString. documents() checks that the byte overload gives the same
    // records.
    QVERIFY(parser.parse(QString::fromUtf8(FullAd), &response));
    QCOMPARE(render(response),
        QStringLiteral("42|PNG|caching|3|L-1|100,200,5|30|http://ads.example/banner.png|url|"
                       "http://ads.example/click|browser|Zed's Chainsaws|b1,b2,b3"));
    // A success leaves the error code at 0 and the error text empty.
    QCOMPARE(parser.errorCode(), 0);
    QVERIFY(parser.errorString().isEmpty());
}

// Each row gives the input, the bool parse() returns, the error code and text left on the parser,
// and the rendered records.
void tst_AdResponseParser::documents_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("errorCode");
    QTest::addColumn<QString>("errorString");
    QTest::addColumn<QString>("records");

    // Succeeds.
    QTest::newRow("no status, one ad counts as success")
        << "<r><ad id=\"1\" type=\"TXT\"><adtext>Hi</adtext></ad></r>" << true << 0 << QString()
        << "1|TXT|-|0||0,0,0|0|||||Hi|";
    // caching is compared with true without regard to case, so TrUe counts. Any other word, such
    // as yes, renders as -.
    QTest::newRow("caching in mixed case")
        << "<r><ad caching=\"TrUe\"/></r>" << true << 0 << QString() << "0||caching|0||0,0,0|0||||||";
    QTest::newRow("caching other word")
        << "<r><ad caching=\"yes\"/></r>" << true << 0 << QString() << "0||-|0||0,0,0|0||||||";
    // Numbers that fail to convert become 0 instead of failing the parse: seven and x1 give 0,
    // while refresh=12 is kept.
    QTest::newRow("id not a number gives 0") << "<r><ad id=\"seven\" priority=\"x1\" refresh=\"12\"/></r>"
                                             << true << 0 << QString() << "0||-|0||0,0,0|12||||||";
    // Field elements only fill a record while inside an ad. Here the only effect is ad 2 with its
    // fields left at their defaults.
    QTest::newRow("ad fields outside an ad are ignored")
        << "<r><link>L</link><adtext>T</adtext><beacon>B</beacon><valid start=\"1\"/>"
           "<action target=\"X\"/><log-id>I</log-id><ad id=\"2\"/></r>"
        << true << 0 << QString() << "2||-|0||0,0,0|0||||||";
    QTest::newRow("two ads in document order")
        << "<r><ads><ad id=\"1\" type=\"TXT\"/><ad id=\"2\" type=\"GIF\"/></ads></r>" << true << 0
        << QString() << "1|TXT|-|0||0,0,0|0||||||\n2|GIF|-|0||0,0,0|0||||||";
    // Field elements are matched by name at any depth inside an ad, so an adtext three levels
    // below the ad still fills its text.
    QTest::newRow("elements recognised at any depth")
        << "<a><b><c><ad id=\"3\"><x><y><adtext>deep</adtext></y></x></ad></c></b></a>" << true << 0
        << QString() << "3||-|0||0,0,0|0|||||deep|";
    // Each status element replaces the previous one, so the last one, success, decides.
    QTest::newRow("later status overrides earlier")
        << "<r><status>error</status><status>success</status></r>" << true << 0 << QString() << QString();
    // A code element is read whatever the status, so a successful parse can still leave a nonzero
    // errorCode().
    QTest::newRow("code taken even on success")
        << "<r><status>success</status><code>12</code></r>" << true << 12 << QString() << QString();

    // Fails by the server's word.
    QTest::newRow("status differs in case") << "<r><status>Success</status><ad id=\"1\"/></r>" << false << 0
                                            << QString() << "1||-|0||0,0,0|0||||||";
    QTest::newRow("error without code or desc")
        << "<r><status>error</status></r>" << false << 0 << QString() << QString();
    // code and desc are picked up wherever they appear, here inside an error element, and become
    // errorCode() and errorString().
    QTest::newRow("error with code and desc anywhere")
        << "<r><status>error</status><error><code>1007</code><desc>No ad space</desc></error></r>" << false
        << 1007 << "No ad space" << QString();
    // A failure status after success wins, and ad 1, read before it, is kept.
    QTest::newRow("later failure status overrides success")
        << "<r><status>success</status><ad id=\"1\"/><status>nope</status></r>" << false << 0 << QString()
        << "1||-|0||0,0,0|0||||||";

    // Fails in the reader: the enum value as the reader reports it.
    QTest::newRow("text element holding a child is UnexpectedElementError")
        << "<r><ad><adtext>a<b/>c</adtext></ad></r>" << false << int(QXmlStreamReader::UnexpectedElementError)
        << "Expected character data." << QString();
    // The open ad is never completed, so it is not handed to the response even though its adtext
    // was read.
    QTest::newRow("ends inside an open ad is PrematureEndOfDocumentError")
        << "<r><ad id=\"1\" type=\"TXT\"><adtext>x</adtext>" << false
        << int(QXmlStreamReader::PrematureEndOfDocumentError) << "Premature end of document." << QString();
    // Empty input is reported by the reader as a premature end, not as a success with no ads.
    QTest::newRow("empty document") << QString() << false
                                    << int(QXmlStreamReader::PrematureEndOfDocumentError)
                                    << "Premature end of document." << QString();
    QTest::newRow("mismatched tag is NotWellFormedError")
        << "<r><ad id=\"1\"></r>" << false << int(QXmlStreamReader::NotWellFormedError)
        << "Opening and ending tag mismatch." << QString();
    // Ad 1 was closed before the mismatched end tag and stays. Ad 2, still open, is dropped.
    QTest::newRow("records before an error stay")
        << "<r><ad id=\"1\"/><ad id=\"2\"><link>x</r>" << false << int(QXmlStreamReader::NotWellFormedError)
        << "Opening and ending tag mismatch."
        << "1||-|0||0,0,0|0||||||";
}

void tst_AdResponseParser::documents()
{
    QFETCH(QString, document);
    QFETCH(bool, result);
    QFETCH(int, errorCode);
    QFETCH(QString, errorString);
    QFETCH(QString, records);

    AdResponse response;
    AdResponseParser parser;
    QCOMPARE(parser.parse(document, &response), result);
    QCOMPARE(parser.errorCode(), errorCode);
    QCOMPARE(parser.errorString(), errorString);
    QCOMPARE(render(response), records);
    // The byte form reads the same.
    AdResponse fromBytes;
    // toUtf8() gives the byte overload an undeclared UTF-8 document, which must read exactly like
    // the QString form.
    QCOMPARE(parser.parse(document.toUtf8(), &fromBytes), result);
    QCOMPARE(render(fromBytes), records);
}

void tst_AdResponseParser::startsEveryParseAfresh()
{
    AdResponseParser parser;
    AdResponse first;
    QVERIFY(!parser.parse(QStringLiteral("<r><status>x</status><code>5</code><desc>bad</desc></r>"), &first));
    // The server's code 5 is left on the parser after the failed parse.
    QCOMPARE(parser.errorCode(), 5);
    AdResponse second;
    QVERIFY(parser.parse(QStringLiteral("<r><ad/></r>"), &second));
    // The next parse clears both code and text before reading, so nothing from the first answer
    // leaks into the second.
    QCOMPARE(parser.errorCode(), 0);
    QVERIFY(parser.errorString().isEmpty());
}

void tst_AdResponseParser::decodesDeclaredEncoding_data()
{
    QTest::addColumn<QByteArray>("document");
    // The text has characters outside ASCII. Each row passes only if the bytes are decoded with
    // the encoding in force: UTF-8 when none is declared, otherwise the declared one.
    const QString text = QStringLiteral("Café Cadavre: brains à la crème");
    QTest::newRow("UTF-8 by default")
        << ("<r><ad type=\"TXT\"><adtext>" + text.toUtf8() + "</adtext></ad></r>");
    QTest::newRow("UTF-8 declared") << ("<?xml version=\"1.0\" encoding=\"UTF-8\"?><r><ad><adtext>"
        + text.toUtf8() + "</adtext></ad></r>");
    // toLatin1() gives one byte per accented character, which reads correctly only because the
    // declaration names ISO-8859-1.
    QTest::newRow("Latin-1 declared") << ("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r><ad><adtext>"
        + text.toLatin1() + "</adtext></ad></r>");
}

void tst_AdResponseParser::decodesDeclaredEncoding()
{
    QFETCH(QByteArray, document);
    AdResponse response;
    AdResponseParser parser;
    QVERIFY2(parser.parse(document, &response), qPrintable(parser.errorString()));
    QCOMPARE(response.ads().size(), 1);
    QCOMPARE(response.ads().first()->adText, QStringLiteral("Café Cadavre: brains à la crème"));
}

void tst_AdResponseParser::survivesHostileInput_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<bool>("result");

    // 20000 unclosed ad elements nest far beyond MaxDepth.
    QByteArray deep;
    for (int i = 0; i < 20000; ++i)
        deep += "<ad>";
    // 5000 sibling ads stay at depth two, so they must all parse despite their number.
    QByteArray manyAds = "<r>";
    for (int i = 0; i < 5000; ++i)
        manyAds += "<ad id=\"" + QByteArray::number(i) + "\" type=\"TXT\"/>";
    manyAds += "</r>";

    static const char garbage[] = "\x01\xff\xfe\x00\x80<<>>&&;";
    // sizeof minus one drops the literal's terminating zero while keeping the zero byte inside the
    // garbage.
    QTest::newRow("binary garbage") << QByteArray(garbage, sizeof(garbage) - 1) << false;
    QTest::newRow("only a declaration") << QByteArray("<?xml version=\"1.0\"?>") << false;
    QTest::newRow("unterminated attribute") << QByteArray("<r><ad id=\"1 type=TXT></r>") << false;
    QTest::newRow("undeclared entity") << QByteArray("<r><adtext>&zombie;</adtext></r>") << false;
    // Each &c; expands to 10 × 8 × 8 = 640 characters, 1920 in all, which is small enough for the
    // parse to succeed.
    QTest::newRow("internal entity expansion")
        << QByteArray("<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">"
                      "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;\">]><r><ad><adtext>&c;&c;&c;</adtext></ad></r>")
        << true;
    // The entity names an outside file. The parse must succeed without that file's content
    // reaching the ad text, which survivesHostileInput() checks.
    QTest::newRow("external entity is not fetched") << QByteArray(
        "<!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><r><ad><adtext>&x;</adtext>"
        "</ad></r>") << true;
    QTest::newRow("twenty thousand nested ads") << deep << false;
    QTest::newRow("five thousand ads") << manyAds << true;
    // An encoding name the reader does not know fails the parse instead of being guessed.
    QTest::newRow("unsupported encoding")
        << QByteArray("<?xml version=\"1.0\" encoding=\"x-zombie\"?><r><ad/></r>") << false;
    // 0xc3 must be followed by a continuation byte and 0x28 is not one, so the bytes are not valid
    // UTF-8.
    QTest::newRow("invalid UTF-8") << QByteArray("<r><ad><adtext>\xc3\x28\xa0\xa1</adtext></ad></r>")
                                   << false;
    // A one-megabyte run of 9s cannot fit an int, but the parse must still succeed.
    QTest::newRow("huge attribute value") << ("<r><ad id=\"" + QByteArray(1 << 20, '9') + "\"/></r>") << true;
    // A second root element is not well-formed XML.
    QTest::newRow("two roots") << QByteArray("<r/><r/>") << false;
    // CDATA content is plain text, so the <b> inside does not count as a child element of adtext.
    QTest::newRow("cdata adtext") << QByteArray("<r><ad><adtext><![CDATA[<b>]]></adtext></ad></r>") << true;
}

void tst_AdResponseParser::survivesHostileInput()
{
    QFETCH(QByteArray, document);
    QFETCH(bool, result);
    AdResponse response;
    AdResponseParser parser;
    QCOMPARE(parser.parse(document, &response), result);
    // None of these inputs carries a server status, so a failure must come with the reader's
    // nonzero error code.
    if (!result && parser.errorCode() == 0)
        QFAIL("a reader failure must carry its error code");
    // The check is that no ad text contains the marker of the outside file's content.
    for (const AdRecord *ad : response.ads())
        QVERIFY(!ad->adText.contains(QLatin1String("root:")));
}

void tst_AdResponseParser::survivesEveryTruncation()
{
    // Every prefix of a real answer: only the complete document succeeds, and
    // an ad is only ever handed over complete.
    const QByteArray full(FullAd);
    AdResponseParser parser;
    // Lengths run from 0 to one byte short of the whole document, so every proper prefix is tried,
    // the empty one included.
    for (qsizetype length = 0; length < full.size(); ++length) {
        AdResponse response;
        const bool ok = parser.parse(full.left(length), &response);
        QVERIFY2(!ok, qPrintable(QString::number(length)));
        // UnexpectedElementError is the first error value after NoError, so every cut must leave
        // some nonzero reader code.
        QVERIFY(parser.errorCode() >= int(QXmlStreamReader::UnexpectedElementError));
        // An ad reaches the response only at its end tag. If one is present, all three beacons
        // were read, and no cut yields a partial record.
        if (!response.ads().isEmpty())
            QCOMPARE(response.ads().first()->beacons.size(), 3);
    }
    AdResponse response;
    QVERIFY(parser.parse(full, &response));
}

void tst_AdResponseParser::nestingBeyondTheBoundEndsTheParse()
{
    // nested(d) wraps one self-closed ad in d − 1 a elements, putting the ad at depth d. For
    // example, nested(3) is <a><a><ad id="1"/></a></a>.
    const auto nested = [](int depth) {
        return QByteArray("<a>").repeated(depth - 1) + "<ad id=\"1\"/>"
            + QByteArray("</a>").repeated(depth - 1);
    };
    AdResponseParser parser;
    AdResponse deepest;
    // Exactly MaxDepth levels is still accepted.
    QVERIFY(parser.parse(nested(AdResponseParser::MaxDepth), &deepest));
    QCOMPARE(deepest.ads().size(), 1);
    // Texts read on the way close their elements: siblings do not add up.
    AdResponse wide;
    // 200 repetitions put 400 elements side by side at depth two, well past MaxDepth in count but
    // not in depth.
    QVERIFY(parser.parse(
        "<r>" + QByteArray("<status>success</status><code>1</code>").repeated(200) + "</r>", &wide));

    AdResponse tooDeep;
    // One level more fails with CustomError and the parser's own message.
    QVERIFY(!parser.parse(nested(AdResponseParser::MaxDepth + 1), &tooDeep));
    QCOMPARE(parser.errorCode(), int(QXmlStreamReader::CustomError));
    QCOMPARE(parser.errorString(), QStringLiteral("Elements nested too deeply"));
    // The parse stops before the ad at depth MaxDepth + 1 is read, so nothing is handed over.
    QVERIFY(tooDeep.ads().isEmpty());
}

void tst_AdResponseParser::answerIsDecodedBeforeItIsCut_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("adText"); // empty: the parse fails

    const QString answer = QStringLiteral("<r><ad type=\"TXT\"><adtext>Café</adtext></ad></r>");
    // Without a BOM, the encoding is known only from this declaration, which is written in the
    // same UTF-16 as the rest.
    const QString declared = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>") + answer;
    // WriteBom puts the byte-order mark first, from which the reader can tell UTF-16 and its byte
    // order.
    const auto encode = [](QStringConverter::Encoding encoding, const QString &text, bool bom) {
        QStringEncoder encoder(
            encoding, bom ? QStringEncoder::Flag::WriteBom : QStringEncoder::Flag::Default);
        return QByteArray(encoder(text));
    };
    // This is a NUL character followed by junk. In UTF-16 every ASCII character already contains a
    // zero byte. These rows therefore pass only if the body is decoded first and then cut at the
    // NUL character.
    const QString trailer = QChar(0) + QStringLiteral("<<garbage");

    QTest::newRow("UTF-16LE with BOM") << encode(QStringConverter::Utf16LE, answer, true) << "Café";
    QTest::newRow("UTF-16BE with BOM") << encode(QStringConverter::Utf16BE, answer, true) << "Café";
    QTest::newRow("UTF-16LE declared, no BOM")
        << encode(QStringConverter::Utf16LE, declared, false) << "Café";
    QTest::newRow("UTF-16BE declared, no BOM")
        << encode(QStringConverter::Utf16BE, declared, false) << "Café";
    QTest::newRow("UTF-16 cut at its NUL character")
        << encode(QStringConverter::Utf16LE, answer + trailer, true) << "Café";
    // In UTF-8 the NUL character is a single zero byte, so cutting at either gives the same
    // document.
    QTest::newRow("UTF-8 cut at its zero byte") << (answer + trailer).toUtf8() << "Café";
    // The design's byte cut: a zero byte inside the text ends the document there.
    QTest::newRow("UTF-8 with a zero byte inside")
        << QByteArray("<r><ad type=\"TXT\"><adtext>Ca\0fe</adtext></ad></r>", 49) << QString();
}

void tst_AdResponseParser::answerIsDecodedBeforeItIsCut()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, adText);
    AdResponse response;
    AdResponseParser parser;
    // Success is expected exactly when a text is given. In the zero-byte row the 49-byte array
    // keeps its inner zero. The cut leaves <r><ad type="TXT"><adtext>Ca with open elements, so the
    // parse fails.
    QCOMPARE(parser.parseAnswer(body, &response), !adText.isEmpty());
    if (!adText.isEmpty()) {
        QCOMPARE(response.ads().size(), 1);
        QCOMPARE(response.ads().first()->adText, adText);
    }
}

void tst_AdResponseParser::answerReadsAsTheReaderReadsIt_data()
{
    // Answers at the edge of what parseAnswer() reads quickly: each must end
    // exactly as QXmlStreamReader ends it, error texts included.
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("full ad") << QByteArray(FullAd);
    QTest::newRow("declared UTF-8") << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r><ad/></r>");
    QTest::newRow("declared lower-case utf-8")
        << QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?><r><ad/></r>");
    QTest::newRow("single-quoted declaration") << QByteArray("<?xml version='1.0'?><r><ad/></r>");
    QTest::newRow("declared Latin-1") << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"
                                                    "<r><ad><adtext>caf\xe9</adtext></ad></r>");
    // The declaration no longer opens the document, and both readings must agree on what that
    // means.
    QTest::newRow("space before the declaration") << QByteArray(" <?xml version=\"1.0\"?><r/>");
    QTest::newRow("UTF-8 text") << QByteArray(
        "<r><ad type=\"TXT\"><adtext>Caf\xc3\xa9 \xe2\x82\xac</adtext></ad></r>");
    // These three bytes are the UTF-8 byte-order mark.
    QTest::newRow("byte-order mark") << QByteArray("\xef\xbb\xbf<r><ad/></r>");
    QTest::newRow("invalid UTF-8") << QByteArray("<r><ad><adtext>\xc3\x28</adtext></ad></r>");
    // EF BF BF encodes U+FFFF, which XML does not allow as a character.
    QTest::newRow("not a character") << QByteArray("<r><ad><adtext>\xef\xbf\xbf</adtext></ad></r>");
    QTest::newRow("predefined entities")
        << QByteArray("<r><ad type=\"&lt;&amp;&gt;\"><adtext>a &amp; b &lt;c&gt; &quot;d&quot; &apos;e&apos;"
                      "</adtext><link>http://x/?a=1&amp;b=2</link></ad></r>");
    QTest::newRow("character reference") << QByteArray("<r><ad><adtext>&#65;&#x42;</adtext></ad></r>");
    // A bare ampersand is not well-formed, so both readings must fail with the same message.
    QTest::newRow("bare ampersand") << QByteArray("<r><ad><adtext>a & b</adtext></ad></r>");
    QTest::newRow("tab and line break in text") << QByteArray("<r><ad><adtext>a\tb\nc</adtext></ad></r>");
    QTest::newRow("tab and line break in an attribute") << QByteArray("<r><ad type=\"T\tX\nT\"/></r>");
    // XML turns CR LF into LF, so the text must come out identically from both paths.
    QTest::newRow("carriage return") << QByteArray("<r>\r\n<ad><adtext>a\r\nb</adtext></ad></r>");
    // U+0001 is not an allowed XML 1.0 character.
    QTest::newRow("control character") << QByteArray("<r><ad><adtext>a\x01</adtext></ad></r>");
    QTest::newRow("greater-than in text and attribute")
        << QByteArray("<r><ad type=\">\"><adtext>a>b</adtext></ad></r>");
    // ]]> is not allowed in character content outside a CDATA section.
    QTest::newRow("end of CDATA in text") << QByteArray("<r><ad><adtext>a]]>b</adtext></ad></r>");
    QTest::newRow("less-than in an attribute") << QByteArray("<r><ad type=\"<\"/></r>");
    // XML requires whitespace between attributes.
    QTest::newRow("attributes without space between") << QByteArray("<r><ad id=\"1\"type=\"TXT\"/></r>");
    QTest::newRow("space around the equals sign") << QByteArray("<r><ad id = \"1\"   type\n=\n'TXT' /></r>");
    // An unquoted attribute value is not well-formed.
    QTest::newRow("unquoted attribute") << QByteArray("<r><ad id=1/></r>");
    // An attribute given twice is not well-formed either.
    QTest::newRow("attribute twice") << QByteArray("<r><ad id=\"1\" id=\"2\"/></r>");
    // These are number conversion edge cases: surrounding spaces, plus and minus signs, a hex
    // prefix, exponent notation and leading zeros must convert the same way on both paths.
    QTest::newRow("numbers with signs and spaces")
        << QByteArray("<r><ad id=\" 12 \" refresh=\"+30\" priority=\"-2\"><valid start=\"0x10\" end=\"1e3\" "
                      "max=\"007\"/></ad><code> 99 </code></r>");
    QTest::newRow("namespace prefix") << QByteArray("<r xmlns:a=\"urn:a\"><a:ad id=\"1\"/></r>");
    // A prefix with no namespace declaration is an error for a namespace-aware reader, and the
    // quick path must report it identically.
    QTest::newRow("undeclared prefix") << QByteArray("<r><a:ad id=\"1\"/></r>");
    QTest::newRow("default namespace") << QByteArray("<r xmlns=\"urn:r\"><ad id=\"1\"/></r>");
    QTest::newRow("comment and processing instruction")
        << QByteArray("<!-- hi --><r><?pi x?><ad><adtext>a<!-- c -->b</adtext></ad></r>");
    QTest::newRow("CDATA") << QByteArray("<r><ad><adtext><![CDATA[<b>]]></adtext></ad></r>");
    QTest::newRow("DOCTYPE") << QByteArray("<!DOCTYPE r><r><ad/></r>");
    QTest::newRow("text before the root") << QByteArray("hello<r><ad/></r>");
    QTest::newRow("text after the root") << QByteArray("<r><ad/></r>hello");
    QTest::newRow("white space around the root") << QByteArray("\n \t<r><ad/></r>\n\n");
    QTest::newRow("two roots") << QByteArray("<r/><r/>");
    QTest::newRow("self-closed root ad") << QByteArray("<ad id=\"5\"/>");
    QTest::newRow("status as the root") << QByteArray("<status>success</status>");
    QTest::newRow("empty status") << QByteArray("<r><status/></r>");
    QTest::newRow("status holding a child") << QByteArray("<r><status>a<b/></status></r>");
    // Space is allowed before the closing > of an end tag but not between </ and the name.
    QTest::newRow("end tag with space") << QByteArray("<r><ad></ad ></r>");
    QTest::newRow("end tag with space before the name") << QByteArray("<r><ad></ ad></r>");
    QTest::newRow("mismatched end tag") << QByteArray("<r><ad></r></ad>");
    QTest::newRow("end tag without start") << QByteArray("</r>");
    QTest::newRow("nested ads") << QByteArray("<r><ad id=\"1\"><ad id=\"2\"></ad></ad></r>");
    QTest::newRow("text element with attributes")
        << QByteArray("<r><ad><adtext lang=\"en\">x</adtext><beacon a='1'/></ad></r>");
    QTest::newRow("names with digits, dots and dashes") << QByteArray("<r.1><a-b_c.d><ad/></a-b_c.d></r.1>");
    // XML names may not start with a digit.
    QTest::newRow("name starting with a digit") << QByteArray("<r><1ad/></r>");
    QTest::newRow("cut in a tag") << QByteArray("<r><ad id=\"1");
    QTest::newRow("cut after a start tag") << QByteArray("<r><ad>");
    // The reference parse sees only the bytes before the zero.
    QTest::newRow("zero byte inside")
        << QByteArray("<r><ad type=\"TXT\"><adtext>Ca\0fe</adtext></ad></r>", 49);
    // desc holds an entity, so the error text must come out unescaped the same way on both paths.
    QTest::newRow("failure answer") << QByteArray(
        "<response><status>error</status><error><code>1007</code><desc>No ad &amp; space</desc>"
        "</error></response>");
    QByteArray deep;
    // Depths MaxDepth − 1, MaxDepth and MaxDepth + 1 straddle the bound. Both readings must accept
    // and reject at the same level and agree on the CustomError text.
    for (int depth = AdResponseParser::MaxDepth - 1; depth <= AdResponseParser::MaxDepth + 1; ++depth)
        QTest::newRow(qPrintable(QStringLiteral("nested %1 deep").arg(depth)))
            << (QByteArray("<a>").repeated(depth - 1) + "<ad id=\"1\"/>"
                   + QByteArray("</a>").repeated(depth - 1));
    // The adtext sits one level below an ad that is itself at MaxDepth, so both readings must
    // count the text element's depth the same way.
    QTest::newRow("text nested at the bound") << (QByteArray("<a>").repeated(AdResponseParser::MaxDepth - 1)
        + "<ad><adtext>x</adtext></ad>" + QByteArray("</a>").repeated(AdResponseParser::MaxDepth - 1));
}

void tst_AdResponseParser::answerReadsAsTheReaderReadsIt()
{
    QFETCH(QByteArray, body);
    compareWithTheReader(body);
}

void tst_AdResponseParser::changedAnswersReadAsTheReaderReadsThem()
{
    // Real answers with random small changes: whatever they turn into, the
    // quick reading and QXmlStreamReader agree.
    const QByteArray seeds[] = { QByteArray(FullAd),
        QByteArray(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<response>\n    <status>success</status>\n"
            "    <ads>\n        <ad id=\"1\" type=\"TXT\" refresh=\"30\" caching=\"false\" priority=\"1\">\n"
            "            <log-id>house-1</log-id>\n            <valid start=\"0\" end=\"0\" max=\"0\"/>\n"
            "            <action type=\"url\" target=\"http://127.0.0.1/landing/1\" acc=\"browser\"/>\n"
            "            <adtext>Barricade Bros: planks &amp; nails</adtext>\n"
            "            <beacons>\n                <beacon>http://127.0.0.1/beacon/house-1</beacon>\n"
            "            </beacons>\n        </ad>\n    </ads>\n</response>\n"),
        QByteArray("<response><status>error</status><error><code>1007</code><desc>No ad space</desc></error>"
                   "</response>") };
    // The pieces aim at markup boundaries: delimiters, entities, comment and CDATA ends, a UTF-8
    // é, the invalid byte 0xFF, a control byte, status words and a whole declaration.
    const QByteArray pieces[]
        = { "<", ">", "/", "=", "\"", "'", "&", ";", "!", "?", "-", "]", ":", "\t", "\n", "\r", " ", "a",
              "ad", "</ad>", "<ad>", "<ad/>", "&amp;", "&#65;", "<!--", "-->", "]]>", "\xc3\xa9", "\xff",
              "\x01", "xmlns", "status", "success", "<status>", "</status>", "<?xml version=\"1.0\"?>" };
    // A fixed seed makes every run draw the same 20000 changed answers, so a failure can be
    // repeated.
    QRandomGenerator random(20261212);
    for (int round = 0; round < 20000; ++round) {
        QByteArray body = seeds[random.bounded(int(std::size(seeds)))];
        const int changes = 1 + random.bounded(3);
        for (int c = 0; c < changes; ++c) {
            // bounded(size + 1) can pick the position just past the end, which lets an insert
            // append.
            const int at = random.bounded(int(body.size()) + 1);
            switch (random.bounded(3)) {
            case 0:
                body.insert(at, pieces[random.bounded(int(std::size(pieces)))]);
                break;
            case 1:
                // remove() past the end drops only the bytes that are there, so a cut near the
                // tail just shortens the body.
                body.remove(at, 1 + random.bounded(4));
                break;
            default:
                // One byte is overwritten by a whole piece, which can make the body longer.
                body.replace(at, 1, pieces[random.bounded(int(std::size(pieces)))]);
                break;
            }
        }
        compareWithTheReader(body);
        // The test stops at the first disagreement and prints the body. Percent-encoding escapes
        // control and non-ASCII bytes while the listed markup characters stay readable.
        if (QTest::currentTestFailed()) {
            qWarning("changed answer: %s", body.toPercentEncoding(" <>/=\"'!?-:;&").constData());
            return;
        }
    }
}

// Only a core application is needed, as this test builds no container or pixmap.
QTEST_GUILESS_MAIN(tst_AdResponseParser)
#include "tst_adresponseparser.moc"
