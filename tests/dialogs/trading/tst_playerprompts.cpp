// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "playerprompts.h"
#include "strictwarnings.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

namespace {
// U+200B, the zero width space, which breakableText() inserts as a place where a line may break.
const QChar zeroWidthSpace(0x200B);

// The longest name a save may have, in wide letters.
QString longName() { return QString(64, QLatin1Char('W')); }
} // namespace

class TestPlayerPrompts : public QObject
{
    Q_OBJECT

private slots:
    void init() { StrictWarnings::enable(); }
    void breakableText_data();
    void breakableText();
    void messageNamingALongGameFitsAPhone();
};

// breaks is the number of zero width spaces expected in the result.
void TestPlayerPrompts::breakableText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("breaks");
    QTest::newRow("a sentence of short words") << "You are dead ! Start a new game." << 0;
    QTest::newRow("sixteen letters stay whole") << "abcdefghijklmnop" << 0;
    QTest::newRow("seventeen letters break once") << "abcdefghijklmnopq" << 1;
    // With its quotes the name is one run of 66 characters without a space, and it gets 4 breaks.
    QTest::newRow("a 64-letter name in a sentence")
        << QStringLiteral("The saved game \"%1\" cannot be opened.").arg(longName()) << 4;
    // 20 characters outside the basic plane, 40 UTF-16 units: never cut in half.
    QTest::newRow("emoji") << QStringLiteral("\U0001F9DF").repeated(20) << 2;
}

void TestPlayerPrompts::breakableText()
{
    QFETCH(QString, text);
    QFETCH(int, breaks);
    const QString shown = PlayerPrompts::breakableText(text);
    QCOMPARE(shown.count(zeroWidthSpace), breaks);
    // Removing the breaks must give the text back unchanged, so nothing else may be inserted or
    // altered.
    QString back = shown;
    back.remove(zeroWidthSpace);
    QCOMPARE(back, text);
    // A break just before a low surrogate would split one character in two.
    for (int i = 0; i < shown.size(); ++i) {
        if (shown.at(i) == zeroWidthSpace)
            QVERIFY(i + 1 >= shown.size() || !shown.at(i + 1).isLowSurrogate());
    }
}

void TestPlayerPrompts::messageNamingALongGameFitsAPhone()
{
    const QString text
        = QStringLiteral("The saved game \"%1\" cannot be opened: its file is missing or damaged.")
              .arg(longName());
    int width = 0;
    QString shown;
    // The real box, looked at while it runs, then closed.
    QTimer look;
    connect(&look, &QTimer::timeout, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // The first ticks may come before the box is shown.
        if (!box || !box->isVisible())
            return;
        look.stop();
        width = box->width();
        shown = box->text();
        // Accepting closes the box and lets showMessage() return.
        box->accept();
    });
    look.start(10);
    PlayerPrompts::showMessage(text);
    // A box wider than 480 fails the test, and its width is printed.
    QVERIFY2(width > 0 && width <= 480, qPrintable(QString::number(width)));
    shown.remove(zeroWidthSpace);
    QCOMPARE(shown, text);
}

QTEST_MAIN(TestPlayerPrompts)
#include "tst_playerprompts.moc"
