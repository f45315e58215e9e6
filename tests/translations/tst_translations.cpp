// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

// The game in German and Portuguese, and unchanged in English: a whole game is
// played in each language (every screen, every dialog, the messages), and
// every text the player meets is compared with the same moment in English.
#include "adtranslator.h"
#include "gamesession.h"
#include "gametranslations.h"
#include "landingpage.h"
#include "localenumbers.h"
#include "strictwarnings.h"

#include <QAbstractButton>
#include <QAbstractSeries>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextBrowser>
#include <QXmlStreamReader>

namespace {
// What the player saw: "checkpoint/object path:property" -> text.
using Texts = QMap<QString, QString>;

// The keyed texts the player saw at each checkpoint, and the recorded messages and prompt titles
// in the order they came.
struct Playthrough
{
    Texts shown;
    QStringList messages;
};

// The save names the playthrough types in, which stay the same in every language and so are
// excused as untranslated.
const QStringList gameNames = { QStringLiteral("alpha"), QStringLiteral("beta"), QStringLiteral("gamma") };

// Walks up to the top-level widget and joins object names, or class names for unnamed widgets. For
// example, lblMoney inside centralWidget inside MainWindow gives
// "MainWindow/centralWidget/lblMoney". Unnamed siblings of one class share a path, so a later one
// overwrites the earlier one in the map.
QString pathOf(const QWidget *widget)
{
    QStringList parts;
    for (const QWidget *w = widget; w; w = w->parentWidget())
        parts.prepend(
            w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
    return parts.join(QLatin1Char('/'));
}

// Empty texts leave no key, so the key sets of two playthroughs differ when a text is empty in
// only one language. That difference is caught by the key comparison in nothingLeftInEnglish.
void add(Texts &texts, const QString &key, const QString &text)
{
    if (!text.isEmpty())
        texts.insert(key, text);
}

// Axes and series are keyed by their position in the chart, and hidden series are skipped.
void collectChart(Texts &texts, const QString &key, QChart *chart)
{
    add(texts, key + QStringLiteral(":title"), chart->title());
    const auto axes = chart->axes();
    for (int i = 0; i < axes.size(); ++i)
        add(texts, key + QStringLiteral(":axis%1").arg(i), axes[i]->titleText());
    const auto series = chart->series();
    for (int i = 0; i < series.size(); ++i)
        if (series[i]->isVisible())
            add(texts, key + QStringLiteral(":series%1").arg(i), series[i]->name());
}

// Every text of a window a player can see or hear (through a screen reader).
void collect(Texts &texts, const QString &checkpoint, QWidget *window)
{
    // The window itself is put first, so its path and title are read too.
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    widgets.prepend(window);
    for (QWidget *widget : std::as_const(widgets)) {
        // isVisibleTo judges visibility relative to the window, so widgets of the main window
        // count even though the window itself is never shown.
        if (widget != window && !widget->isVisibleTo(window))
            continue;
        const QString key = checkpoint + QLatin1Char('/') + pathOf(widget);
        // Only the top-level widget contributes a window title.
        if (widget == window)
            add(texts, key + QStringLiteral(":title"), widget->windowTitle());
        add(texts, key + QStringLiteral(":tooltip"), widget->toolTip());
        add(texts, key + QStringLiteral(":accessibleName"), widget->accessibleName());
        add(texts, key + QStringLiteral(":accessibleDescription"), widget->accessibleDescription());
        add(texts, key + QStringLiteral(":whatsThis"), widget->whatsThis());
        add(texts, key + QStringLiteral(":statusTip"), widget->statusTip());
        if (auto *label = qobject_cast<QLabel *>(widget))
            add(texts, key + QStringLiteral(":text"), label->text());
        if (auto *button = qobject_cast<QAbstractButton *>(widget))
            add(texts, key + QStringLiteral(":text"), button->text());
        if (auto *box = qobject_cast<QGroupBox *>(widget))
            add(texts, key + QStringLiteral(":text"), box->title());
        if (auto *edit = qobject_cast<QLineEdit *>(widget))
            add(texts, key + QStringLiteral(":placeholder"), edit->placeholderText());
        if (auto *bar = qobject_cast<QProgressBar *>(widget))
            add(texts, key + QStringLiteral(":text"), bar->text());
        if (auto *spin = qobject_cast<QAbstractSpinBox *>(widget))
            add(texts, key + QStringLiteral(":text"), spin->text());
        if (auto *browser = qobject_cast<QTextBrowser *>(widget))
            add(texts, key + QStringLiteral(":text"), browser->toPlainText());
        // Item tooltips are kept in the data under ToolTipRole, and each one gets a key of its own
        // next to the item text.
        if (auto *combo = qobject_cast<QComboBox *>(widget)) {
            for (int i = 0; i < combo->count(); ++i) {
                add(texts, key + QStringLiteral(":item%1").arg(i), combo->itemText(i));
                add(texts, key + QStringLiteral(":itemTip%1").arg(i),
                    combo->itemData(i, Qt::ToolTipRole).toString());
            }
        }
        if (auto *tabs = qobject_cast<QTabWidget *>(widget)) {
            for (int i = 0; i < tabs->count(); ++i) {
                add(texts, key + QStringLiteral(":tab%1").arg(i), tabs->tabText(i));
                add(texts, key + QStringLiteral(":tabTip%1").arg(i), tabs->tabToolTip(i));
            }
        }
        if (auto *list = qobject_cast<QListWidget *>(widget)) {
            for (int i = 0; i < list->count(); ++i) {
                add(texts, key + QStringLiteral(":row%1").arg(i), list->item(i)->text());
                add(texts, key + QStringLiteral(":rowTip%1").arg(i), list->item(i)->toolTip());
            }
        }
        if (auto *table = qobject_cast<QTableWidget *>(widget)) {
            for (int c = 0; c < table->columnCount(); ++c) {
                // Columns without a header item are skipped.
                if (QTableWidgetItem *header = table->horizontalHeaderItem(c))
                    add(texts, key + QStringLiteral(":header%1").arg(c), header->text());
            }
            for (int r = 0; r < table->rowCount(); ++r) {
                for (int c = 0; c < table->columnCount(); ++c) {
                    const QTableWidgetItem *item = table->item(r, c);
                    // Empty table slots have no item and are skipped.
                    if (!item)
                        continue;
                    const QString cell = key + QStringLiteral(":cell%1,%2").arg(r).arg(c);
                    add(texts, cell, item->text());
                    add(texts, cell + QStringLiteral(":tooltip"), item->toolTip());
                    add(texts, cell + QStringLiteral(":accessible"),
                        item->data(Qt::AccessibleTextRole).toString());
                    add(texts, cell + QStringLiteral(":description"),
                        item->data(Qt::AccessibleDescriptionRole).toString());
                }
            }
        }
        if (auto *view = qobject_cast<QChartView *>(widget))
            collectChart(texts, key, view->chart());
    }
}

// The main window (never shown in tests) and every dialog on screen.
void collectAll(Texts &texts, const QString &checkpoint, GameSession &session)
{
    // The main window is collected whether shown or not. Other top-level windows are collected
    // only while visible, so a dialog that has been closed is not read again at a later
    // checkpoint.
    collect(texts, checkpoint, &session.window());
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (window != &session.window() && window->isVisible())
            collect(texts, checkpoint, window);
    }
}

void closeDialogs()
{
    // Only visible top-level QDialogs are closed; other windows are left as they are.
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (qobject_cast<QDialog *>(window) && window->isVisible())
            window->close();
    }
}

// Returns the named child of the first top-level window whose object name matches, visible or not.
// It returns nullptr when no window or child has that name.
template <typename T> T *dialogChild(const char *dialog, const char *child)
{
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (window->objectName() == QLatin1String(dialog))
            return window->findChild<T *>(QString::fromLatin1(child));
    }
    return nullptr;
}

// A game on day 3 with round numbers whose layout is easy to check. Commodity i costs 100 + 731·i,
// so commodity 9 costs 100 + 6579 = 6679. That is the price numbersFollowTheLanguage expects,
// shown as "$ 6679", or "$ 6.679" when grouped. The stock is 10·i, so commodity 0 has none.
SaveData runningGame()
{
    SaveData data = GameSession::freshGame();
    data.day = 3;
    data.money = 12345;
    data.health = 80;
    data.ammo = 5;
    data.loan = 3000;
    data.loanDays = 5;
    data.usedCapacity = 5;
    data.holdings[4] = { 1200, 5 };
    for (int e = 0; e < SaveData::ExchangeCount; ++e) {
        for (int i = 0; i < SaveData::CommodityCount; ++i) {
            data.exchanges[e].commodities[i].price = 100 + 731 * i;
            data.exchanges[e].commodities[i].quantity = 10 * i;
        }
    }
    return data;
}

// Emits the signal a real click would, after setting the current cell, so handlers connected to
// cellClicked run as well as those that read the current cell.
void clickRow(QTableWidget *table, int row)
{
    table->setCurrentCell(row, 0);
    emit table->cellClicked(row, 0);
}

// A whole game, the same in every language: every screen, every dialog and
// the messages on the way. Random draws: 0 keeps zombies away and fails a run,
// 2 brings zombies; prices all fall to 100, a collapse event.
Playthrough play()
{
    // Each checkpoint name prefixes its keys, so the same widget seen at different moments gives
    // separate entries.
    Playthrough seen;
    GameSession session;
    collectAll(seen.shown, QStringLiteral("start"), session);

    // A save is opened by a window that starts with it listed.
    session.destroyWindow();
    session.openGame(QStringLiteral("alpha"), runningGame());
    collectAll(seen.shown, QStringLiteral("game"), session);

    // Row 1 of the market table is selected, and Buy opens BuyDialog, whose own Buy button then
    // confirms.
    clickRow(session.find<QTableWidget>("tableWidget"), 1);
    session.click("btnBuy");
    collectAll(seen.shown, QStringLiteral("buy"), session);
    dialogChild<QAbstractButton>("BuyDialog", "btnBuy")->click();
    closeDialogs();

    // The second tab holds tableWidget_2. Row 4 is selected there, matching holdings[4] in
    // runningGame.
    session.find<QTabWidget>("tabWidget")->setCurrentIndex(1);
    clickRow(session.find<QTableWidget>("tableWidget_2"), 4);
    session.click("btnSell");
    collectAll(seen.shown, QStringLiteral("sell"), session);
    closeDialogs();

    session.click("btnShopping");
    collectAll(seen.shown, QStringLiteral("shop"), session);
    // The shop is opened again before each purchase and before the loan buttons. Row 1 is bought,
    // then row 0.
    dialogChild<QListWidget>("Shopping", "listWidget")->setCurrentRow(1);
    dialogChild<QAbstractButton>("Shopping", "btnBuy")->click();
    session.click("btnShopping");
    dialogChild<QListWidget>("Shopping", "listWidget")->setCurrentRow(0);
    dialogChild<QAbstractButton>("Shopping", "btnBuy")->click();
    session.click("btnShopping");
    dialogChild<QAbstractButton>("Shopping", "btnTakeLoan")->click();
    collectAll(seen.shown, QStringLiteral("borrow"), session);
    dialogChild<QAbstractButton>("Loans", "btnCancel")->click();
    dialogChild<QAbstractButton>("Shopping", "btnPayLoan")->click();
    collectAll(seen.shown, QStringLiteral("pay"), session);
    closeDialogs();

    session.click("btnHistory");
    collectAll(seen.shown, QStringLiteral("history"), session);
    closeDialogs();
    // The slot is invoked by name, so its messages are recorded without a button press. Nothing is
    // collected for it.
    QMetaObject::invokeMethod(&session.window(), "on_btnAbout_clicked");

    // Zombies; a failed run; a won fight, then a calm day with a collapse
    // and the lender's goons.
    session.random.append({ 2 });
    session.click("btnNextDay");
    collectAll(seen.shown, QStringLiteral("encounter"), session);
    session.random.append({ 0 });
    session.click("btnRun");
    session.random.append({ 0, 0 });
    session.click("btnFight");
    collectAll(seen.shown, QStringLiteral("next day"), session);

    // Full bags, then no money.
    SaveData full = runningGame();
    // With used capacity equal to capacity and, next, with no money, Buy reaches its refusal
    // messages. Only the recorder keeps these.
    full.usedCapacity = full.capacity;
    session.destroyWindow();
    session.openGame(QStringLiteral("beta"), full);
    clickRow(session.find<QTableWidget>("tableWidget"), 1);
    session.click("btnBuy");
    SaveData broke = runningGame();
    broke.money = 0;
    session.destroyWindow();
    session.openGame(QStringLiteral("beta"), broke);
    clickRow(session.find<QTableWidget>("tableWidget"), 1);
    session.click("btnBuy");

    // A death: the end message and the report.
    SaveData dying = runningGame();
    // Health 3 and loan days 0, with zombies and a failed run, end the game. This gives the end
    // message and the report.
    dying.health = 3;
    dying.loanDays = 0;
    session.destroyWindow();
    session.openGame(QStringLiteral("beta"), dying);
    session.random.append({ 2, 0 });
    session.click("btnNextDay");
    session.click("btnRun");
    collectAll(seen.shown, QStringLiteral("report"), session);
    closeDialogs();

    session.click("btnHighScores");
    collectAll(seen.shown, QStringLiteral("scores"), session);
    closeDialogs();

    // The same name twice and a name holding a path, so the messages for these cases join the
    // recording.
    session.newGame(QStringLiteral("gamma"));
    session.newGame(QStringLiteral("gamma"));
    session.newGame(QStringLiteral("../x"));
    session.click("btnOpen");

    // Messages come first and prompt titles after. The order matters, because nothingLeftInEnglish
    // compares the two playthroughs entry by entry.
    seen.messages = session.recorder.messages + session.recorder.promptTitles;
    closeDialogs();
    return seen;
}

// Sources whose translation in this catalogue is the same word (NASDAQ,
// "Gold" in German): seeing them unchanged is right.
QSet<QString> sameInCatalogue(const QString &language)
{
    // Reads only the game's catalogue. Each source text is remembered until the next one, and a
    // translation equal to it adds that source to the set. A missing file gives an empty set,
    // which nothingLeftInEnglish rejects.
    QSet<QString> same;
    QFile file(QStringLiteral(TRANSLATIONS_DIR "/plaguetrade_%1.ts").arg(language));
    if (!file.open(QIODevice::ReadOnly))
        return same;
    QXmlStreamReader xml(&file);
    QString source;
    while (xml.readNextStartElement() || !xml.atEnd()) {
        if (xml.isStartElement() && xml.name() == QLatin1String("source"))
            source = xml.readElementText();
        else if (xml.isStartElement() && xml.name() == QLatin1String("translation")
            && xml.readElementText() == source)
            same.insert(source);
        else if (xml.isStartElement())
            continue;
        else
            xml.readNext();
    }
    return same;
}

bool hasWords(const QString &text)
{
    // \p{L} matches any Unicode letter. Texts such as "5/100" or "$ 6679" have none, so they may
    // stay unchanged.
    static const QRegularExpression letters(QStringLiteral("\\p{L}"));
    return text.contains(letters);
}
} // namespace

class TestTranslations : public QObject
{
    Q_OBJECT

private slots:
    void init() { StrictWarnings::enable(); }
    void cleanup();
    void englishNeedsNoTranslator_data();
    void englishNeedsNoTranslator();
    void languagesLoad_data();
    void languagesLoad();
    void englishStaysAsDesigned();
    void nothingLeftInEnglish_data();
    void nothingLeftInEnglish();
    void numbersFollowTheLanguage_data();
    void numbersFollowTheLanguage();
    void adLibraryTexts_data();
    void adLibraryTexts();
    void systemLocale();
};

// Runs after every test row, so each row starts with no translator installed and with plain
// numbers.
void TestTranslations::cleanup() { GameTranslations::remove(); }

void TestTranslations::englishNeedsNoTranslator_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::newRow("C") << QLocale::c();
    QTest::newRow("en_US") << QLocale(QStringLiteral("en_US"));
    QTest::newRow("en_GB") << QLocale(QStringLiteral("en_GB"));
    QTest::newRow("no catalogue: fr_FR") << QLocale(QStringLiteral("fr_FR"));
    QTest::newRow("no catalogue: ja_JP") << QLocale(QStringLiteral("ja_JP"));
}

// For C, English and languages without a catalogue, install returns an empty string and leaves
// numbers ungrouped: 1234567 stays "1234567".
void TestTranslations::englishNeedsNoTranslator()
{
    QFETCH(QLocale, locale);
    QCOMPARE(GameTranslations::install(locale), QString());
    QVERIFY(!LocaleNumbers::active());
    QCOMPARE(QCoreApplication::translate("MainWindow", "New Game"), QStringLiteral("New Game"));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
    QCOMPARE(LocaleNumbers::format(1234567), QStringLiteral("1234567"));
}

void TestTranslations::languagesLoad_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("newGame");
    QTest::addColumn<QString>("back");
    QTest::newRow("de_DE") << QLocale(QStringLiteral("de_DE")) << "de"
                           << "Neues Spiel"
                           << "Zurück";
    QTest::newRow("de_AT") << QLocale(QStringLiteral("de_AT")) << "de"
                           << "Neues Spiel"
                           << "Zurück";
    QTest::newRow("pt_PT") << QLocale(QStringLiteral("pt_PT")) << "pt"
                           << "Novo jogo"
                           << "Voltar";
    QTest::newRow("pt_BR") << QLocale(QStringLiteral("pt_BR")) << "pt"
                           << "Novo jogo"
                           << "Voltar";
}

void TestTranslations::languagesLoad()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, language);
    QFETCH(QString, newGame);
    QFETCH(QString, back);
    // Regional variants map to the language code, so de_AT loads the same catalogue as de_DE, and
    // pt_BR the same as pt_PT.
    QCOMPARE(GameTranslations::install(locale), language);
    QVERIFY(LocaleNumbers::active());
    QCOMPARE(QCoreApplication::translate("MainWindow", "New Game"), newGame);
    // The ad library's catalogue comes along.
    QCOMPARE(QCoreApplication::translate("LandingPage", "Back"), back);
    // And Qt's own, for the standard buttons, where the system has it.
    if (QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_de.qm"))
        && language == QLatin1String("de"))
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));

    // Removing the translation must bring back both the English texts and the ungrouped numbers.
    GameTranslations::remove();
    QCOMPARE(QCoreApplication::translate("MainWindow", "New Game"), QStringLiteral("New Game"));
    QVERIFY(!LocaleNumbers::active());
}

void TestTranslations::englishStaysAsDesigned()
{
    // The first playthrough runs with nothing installed. The second runs after installing en_US,
    // which must report no language and change no text or message.
    const Playthrough plain = play();
    QCOMPARE(GameTranslations::install(QLocale(QStringLiteral("en_US"))), QString());
    const Playthrough english = play();
    QCOMPARE(english.shown, plain.shown);
    QCOMPARE(english.messages, plain.messages);

    // The design's own texts and plain digits.
    QCOMPARE(plain.shown.value(QStringLiteral("game/MainWindow/centralWidget/lblMoney:text")),
        QStringLiteral("Money: $12345"));
    QCOMPARE(plain.shown.value(QStringLiteral("game/MainWindow/centralWidget/lblQty:text")),
        QStringLiteral("Capacity: 5/100"));
    QCOMPARE(plain.shown.value(QStringLiteral("game/MainWindow/centralWidget/lblDays:text")),
        QStringLiteral("Day 3"));
    QCOMPARE(plain.shown.value(QStringLiteral("start/MainWindow/centralWidget/btnNew:text")),
        QStringLiteral("New Game"));
    QVERIFY(plain.messages.contains(QStringLiteral("You now have 105 rounds in your AK47")));
    QVERIFY(plain.messages.contains(
        QStringLiteral("Zombies started trading Coffee!\nPrices decreased over 20 times!")));
    QVERIFY(plain.messages.contains(QStringLiteral("You are dead ! Start a new game.")));
}

void TestTranslations::nothingLeftInEnglish_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("German") << QStringLiteral("de");
    QTest::newRow("Portuguese") << QStringLiteral("pt");
}

void TestTranslations::nothingLeftInEnglish()
{
    QFETCH(QString, language);
    // The English playthrough runs before any install, since cleanup removed the previous row's
    // translator.
    const Playthrough english = play();
    QCOMPARE(GameTranslations::install(QLocale(language)), language);
    const Playthrough translated = play();
    // DUMP_TEXTS=1 lists everything the player met, for proofreading.
    if (qEnvironmentVariableIsSet("DUMP_TEXTS")) {
        for (auto it = translated.shown.cbegin(); it != translated.shown.cend(); ++it)
            qInfo().noquote() << it.key() << "=" << it.value();
        for (const QString &message : translated.messages)
            qInfo().noquote() << "message:" << message;
    }

    QSet<QString> same = sameInCatalogue(language);
    QVERIFY(!same.isEmpty());
    // Qt's own widget texts (the tab bar's scroll buttons) come from Qt's
    // catalogue, which a system may lack.
    if (QCoreApplication::translate("QTabBar", "Scroll Left") == QLatin1String("Scroll Left"))
        same << QStringLiteral("Scroll Left") << QStringLiteral("Scroll Right");
    // Both playthroughs must reach the same widgets and texts. Otherwise the value comparison
    // below would skip keys.
    QCOMPARE(translated.shown.keys(), english.shown.keys());
    QStringList untranslated;
    for (auto it = english.shown.cbegin(); it != english.shown.cend(); ++it) {
        const QString &text = it.value();
        // A text counts as left in English only when it is identical, contains a letter, is not a
        // known same-word translation and is not a save name.
        if (translated.shown.value(it.key()) == text && hasWords(text) && !same.contains(text)
            && !gameNames.contains(text))
            untranslated << it.key() + QStringLiteral(" = ") + text;
    }
    QCOMPARE(translated.messages.size(), english.messages.size());
    // Messages have no exceptions: each one must differ from its English counterpart at the same
    // position. The lower bound makes sure the playthrough got far enough to produce messages.
    QVERIFY(english.messages.size() > 15);
    for (int i = 0; i < english.messages.size(); ++i) {
        if (translated.messages[i] == english.messages[i])
            untranslated << QStringLiteral("message: ") + english.messages[i];
    }
    if (!untranslated.isEmpty())
        qInfo().noquote() << untranslated.join(QLatin1Char('\n'));
    QVERIFY(untranslated.isEmpty());
}

void TestTranslations::numbersFollowTheLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("money");
    QTest::addColumn<QString>("price");
    // The English row installs nothing, so numbers stay ungrouped. Numbers below 1000 and negative
    // ones read the same in every row.
    QTest::newRow("English") << QString() << "1234567"
                             << "Money: $12345"
                             << "$ 6679";
    QTest::newRow("German") << "de"
                            << "1.234.567"
                            << "Geld: $12.345"
                            << "$ 6.679";
    QTest::newRow("Portuguese") << "pt"
                                << "1.234.567"
                                << "Dinheiro: $12.345"
                                << "$ 6.679";
}

void TestTranslations::numbersFollowTheLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, number);
    QFETCH(QString, money);
    QFETCH(QString, price);
    if (!language.isEmpty())
        QCOMPARE(GameTranslations::install(QLocale(language)), language);
    QCOMPARE(LocaleNumbers::format(1234567), number);
    QCOMPARE(LocaleNumbers::format(-5), QStringLiteral("-5"));
    QCOMPARE(LocaleNumbers::format(999), QStringLiteral("999"));

    GameSession session;
    session.openGame(QStringLiteral("alpha"), runningGame());
    QCOMPARE(session.text("lblMoney"), money);
    QCOMPARE(session.find<QTableWidget>("tableWidget")->item(9, 1)->text(), price);

    // The high scores keep the money as a number and draw it grouped.
    QMetaObject::invokeMethod(&session.window(), "on_btnHighScores_clicked");
    QTableWidget *scores = dialogChild<QTableWidget>("HighScores", "tableWidget");
    QVERIFY(scores);
    // Row 0, column 1 of the high scores is the money column. It must hold an int rather than
    // preformatted text.
    const QModelIndex cell = scores->model()->index(0, 1);
    QCOMPARE(cell.data(Qt::DisplayRole).typeId(), QMetaType::Int);
    QStyleOptionViewItem option;
    option.locale = scores->locale();
    // The option's locale asks for no group separator. Yet the expected text, the part of money
    // after '$' (for example "12.345" from "Geld: $12.345", or "12345" in English), follows the
    // language, so the delegate decides the grouping itself.
    option.locale.setNumberOptions(QLocale::OmitGroupSeparator);
    auto *delegate = qobject_cast<QStyledItemDelegate *>(scores->itemDelegateForIndex(cell));
    QVERIFY(delegate);
    QCOMPARE(delegate->displayText(cell.data(), option.locale), money.section(QLatin1Char('$'), 1));
    closeDialogs();
}

void TestTranslations::adLibraryTexts_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("back");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("name");
    QTest::newRow("English") << QString() << QStringLiteral("Form") << QStringLiteral("Back")
                             << QStringLiteral("SessionID:\nA1B2\n\n") << QStringLiteral("Landing page");
    QTest::newRow("German") << QStringLiteral("de") << QStringLiteral("Zielseite") << QStringLiteral("Zurück")
                            << QStringLiteral("Sitzungs-ID:\nA1B2\n\n") << QStringLiteral("Zielseite");
    QTest::newRow("Portuguese") << QStringLiteral("pt") << QStringLiteral("Página de destino")
                                << QStringLiteral("Voltar") << QStringLiteral("ID da sessão:\nA1B2\n\n")
                                << QStringLiteral("Página de destino");
}

void TestTranslations::adLibraryTexts()
{
    QFETCH(QString, language);
    QFETCH(QString, title);
    QFETCH(QString, back);
    QFETCH(QString, page);
    QFETCH(QString, name);
    // The library's own way in, as an app without the game's loader uses it.
    auto *translator = language.isEmpty() ? nullptr : AdAPI::AdTranslator::install(QLocale(language));
    QCOMPARE(translator != nullptr, !language.isEmpty());
    QCOMPARE(AdAPI::AdTranslator::install(QLocale(QStringLiteral("en_US"))), nullptr);
    // The library reports exactly the languages it has catalogues for.
    QCOMPARE(AdAPI::AdTranslator::languages(), (QStringList { QStringLiteral("de"), QStringLiteral("pt") }));

    auto *landing = new AdAPI::LandingPage;
    // The session id in the content is expected to show under a translated label, as the page
    // value of each row spells out.
    landing->setPageContent(QStringLiteral("<p>jsessionid=A1B2</p>"));
    QCOMPARE(landing->windowTitle(), title);
    QCOMPARE(landing->findChild<QAbstractButton *>(QStringLiteral("backButton"))->text(), back);
    QCOMPARE(landing->findChild<QTextBrowser *>(QStringLiteral("textBrowser"))->toPlainText(), page);
    QCOMPARE(landing->findChild<QTextBrowser *>(QStringLiteral("textBrowser"))->accessibleName(), name);
    delete landing;
    delete translator;
}

void TestTranslations::systemLocale()
{
    // Run by CTest with LANGUAGE / LANG set; see CMakeLists.txt.
    if (!qEnvironmentVariableIsSet("EXPECTED_LANGUAGE"))
        QSKIP("needs the environment of a locale (EXPECTED_LANGUAGE)");
    const QString expected = qEnvironmentVariable("EXPECTED_LANGUAGE");
    // English installs nothing.
    QCOMPARE(GameTranslations::install(), expected == QLatin1String("en") ? QString() : expected);
    GameSession session;
    QCOMPARE(session.text("btnNew"),
        expected == QLatin1String("de")       ? QStringLiteral("Neues Spiel")
            : expected == QLatin1String("pt") ? QStringLiteral("Novo jogo")
                                              : QStringLiteral("New Game"));
}

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
