// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

// The catalogues against the sources: lupdate is run on the sources as they
// are now, and every text it finds must be in each catalogue, translated, with
// the same placeholders and the same blanks and line breaks at its ends (the
// game glues some texts to numbers and names); nothing else may be there.
#include "strictwarnings.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

namespace {
// One entry of a .ts catalogue, flattened; the context comes from the enclosing context's name.
struct Message
{
    QString context;
    QString source;
    QString translation;
    QString type; // "unfinished", "vanished", "obsolete" or empty
    bool operator<(const Message &other) const
    {
        // Only context and source take part in the ordering, so two entries with the same pair but
        // different translations or types sort as equal.
        return std::tie(context, source) < std::tie(other.context, other.source);
    }
};

// Every message start element opens a new entry that carries the latest context name, and the
// source and translation elements that follow fill in that last entry, so this relies on the usual
// .ts nesting order. The language attribute of the TS root is stored only when a pointer is given.
QList<Message> readCatalogue(const QString &path, QString *language = nullptr)
{
    QList<Message> messages;
    QFile file(path);
    // An unreadable file gives an empty list: for the fresh catalogue the QVERIFY below fails, and
    // for the checked catalogue every source is then reported missing.
    if (!file.open(QIODevice::ReadOnly))
        return messages;
    QXmlStreamReader xml(&file);
    QString context;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("TS") && language)
            *language = xml.attributes().value(QLatin1String("language")).toString();
        else if (xml.name() == QLatin1String("name"))
            context = xml.readElementText();
        else if (xml.name() == QLatin1String("message"))
            messages.append({ context, {}, {}, {} });
        else if (xml.name() == QLatin1String("source"))
            messages.last().source = xml.readElementText();
        else if (xml.name() == QLatin1String("translation")) {
            // The type attribute is taken before readElementText, which moves the reader past the
            // element.
            messages.last().type = xml.attributes().value(QLatin1String("type")).toString();
            messages.last().translation = xml.readElementText();
        }
    }
    return messages;
}

// Splitting with SkipEmptyParts means blank lines and a final newline add no entries, and Text
// mode turns CRLF into the newline split on here.
QStringList lines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The L is dropped, so a translation may use %L1 where the source has %1. The list is sorted, so
// order may change: "%1 of %2" and "%2 von %1" both give ["%1", "%2"]. Duplicates are kept, so a
// placeholder used twice must appear twice.
QStringList placeholders(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("%(L?[0-9]+|[mpvn])"));
    QStringList found;
    auto it = pattern.globalMatch(text);
    while (it.hasNext())
        found << it.next().captured(0).remove(QLatin1Char('L'));
    found.sort();
    return found;
}

// For "  x " this gives "  ". A text that is all blanks is returned whole, here and by trailing().
QString leading(const QString &text)
{
    qsizetype n = 0;
    while (n < text.size() && text[n].isSpace())
        ++n;
    return text.left(n);
}

QString trailing(const QString &text)
{
    qsizetype n = 0;
    while (n < text.size() && text[text.size() - 1 - n].isSpace())
        ++n;
    return text.right(n);
}
} // namespace

class TestCatalogues : public QObject
{
    Q_OBJECT

private slots:
    void init() { StrictWarnings::enable(); }
    void catalogue_data();
    void catalogue();
};

// Two languages times two catalogues make four rows. The paths come from build-time macros.
void TestCatalogues::catalogue_data()
{
    QTest::addColumn<QString>("catalogue");
    QTest::addColumn<QString>("sources");
    QTest::addColumn<QString>("language");
    for (const char *language : { "de", "pt" }) {
        QTest::addRow("game %s", language)
            << QStringLiteral(TRANSLATIONS_DIR "/plaguetrade_%1.ts").arg(QLatin1String(language))
            << QStringLiteral(GAME_SOURCES_LIST) << QString::fromLatin1(language);
        QTest::addRow("ad library %s", language)
            << QStringLiteral(TRANSLATIONS_DIR "/adapi_%1.ts").arg(QLatin1String(language))
            << QStringLiteral(ADAPI_SOURCES_LIST) << QString::fromLatin1(language);
    }
}

void TestCatalogues::catalogue()
{
    QFETCH(QString, catalogue);
    QFETCH(QString, sources);
    QFETCH(QString, language);

    // The directory and the fresh catalogue in it are deleted when the test ends.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString fresh = dir.filePath(QStringLiteral("fresh.ts"));
    const QStringList files = lines(sources);
    QVERIFY(!files.isEmpty());
    QProcess lupdate;
    // With -locations none, the fresh file carries no file or line references, and lupdate writes
    // only what it finds in the listed sources.
    lupdate.start(QStringLiteral(LUPDATE_PROGRAM),
        QStringList { QStringLiteral("-silent"), QStringLiteral("-locations"), QStringLiteral("none") }
            + files + QStringList { QStringLiteral("-ts"), fresh });
    QVERIFY(lupdate.waitForFinished(50000));
    QCOMPARE(lupdate.exitCode(), 0);

    QList<Message> expected = readCatalogue(fresh);
    QString catalogueLanguage;
    QList<Message> messages = readCatalogue(catalogue, &catalogueLanguage);
    QVERIFY(!expected.isEmpty());
    QCOMPARE(catalogueLanguage, language);

    QStringList problems;
    QSet<QPair<QString, QString>> present;
    for (const Message &m : std::as_const(messages)) {
        present.insert({ m.context, m.source });
        const QString where = m.context + QStringLiteral(": ") + m.source;
        // The checks are chained, so each entry reports only its first problem. Any type at all,
        // such as unfinished or vanished, counts as a problem even when a translation is present.
        if (!m.type.isEmpty())
            problems << m.type + QStringLiteral(" ") + where;
        else if (m.translation.isEmpty())
            problems << QStringLiteral("empty ") + where;
        else if (placeholders(m.translation) != placeholders(m.source))
            problems << QStringLiteral("placeholders differ ") + where;
        else if (leading(m.translation) != leading(m.source) || trailing(m.translation) != trailing(m.source))
            problems << QStringLiteral("blanks at the ends differ ") + where;
        else if (m.translation.count(QLatin1Char('\n')) != m.source.count(QLatin1Char('\n')))
            problems << QStringLiteral("line breaks differ ") + where;
    }
    QSet<QPair<QString, QString>> inSources;
    for (const Message &m : std::as_const(expected)) {
        inSources.insert({ m.context, m.source });
        if (!present.contains({ m.context, m.source }))
            problems << QStringLiteral("missing ") + m.context + QStringLiteral(": ") + m.source;
    }
    // Entries lupdate no longer finds are reported here, so a vanished entry can appear both under
    // its type and under this heading.
    for (const Message &m : std::as_const(messages)) {
        if (!inSources.contains({ m.context, m.source }))
            problems << QStringLiteral("no longer in the sources ") + m.context + QStringLiteral(": ")
                    + m.source;
    }
    // Every problem is printed before the single check, so one run lists them all.
    if (!problems.isEmpty())
        qInfo().noquote() << problems.join(QLatin1Char('\n'));
    QVERIFY(problems.isEmpty());
}

QTEST_GUILESS_MAIN(TestCatalogues)
#include "tst_catalogues.moc"
