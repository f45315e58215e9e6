// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "landingpage.h"

#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>

using AdAPI::LandingPage;

// Qt Test cases for the LandingPage widget check its form (object names, title, the Back button
// above a read-only text browser), how setPageContent turns a page's jsessionid value into the
// browser text, and that Back hides the window and lets it delete itself. init runs before each
// test function and turns any warning not announced with ignoreMessage into a failure. The session
// rows reuse one window twice so that leftover content would show up as a mismatch.
class tst_LandingPage : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void formMatchesTheWindow();
    void showsTheSessionIdentifier_data();
    void showsTheSessionIdentifier();
    void backClosesAndDeletesTheWindow();
};

void tst_LandingPage::init()
{
    // Expected warnings are announced with ignoreMessage; any other fails,
    // except the headless platform's note that it cannot resize windows.
    QTest::failOnWarning(
        QRegularExpression(QStringLiteral("^(?!This plugin does not support propagateSizeHints\\(\\)$).*")));
}

void tst_LandingPage::formMatchesTheWindow()
{
    LandingPage page;
    QCOMPARE(page.objectName(), QStringLiteral("LandingPage"));
    QCOMPARE(page.windowTitle(), QStringLiteral("Form"));
    // Delete-on-close must be set by the form itself, since the Back test depends on it to free
    // the window.
    QVERIFY(page.testAttribute(Qt::WA_DeleteOnClose));
    auto *back = page.findChild<QPushButton *>(QStringLiteral("backButton"));
    auto *browser = page.findChild<QTextBrowser *>(QStringLiteral("textBrowser"));
    QVERIFY(back && browser);
    QCOMPARE(back->text(), QStringLiteral("Back"));
    QCOMPARE(browser->textInteractionFlags(), Qt::NoTextInteraction);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // The button sits at the top left, above the browser.
    QVERIFY(back->geometry().bottom() < browser->geometry().top());
    // Left of the first quarter of the page's width counts as the left side.
    QVERIFY(back->x() < page.width() / 4);
    // The page lives on the stack, so delete-on-close is switched off before scope exit; otherwise
    // a close would also schedule a deferred delete of the same object.
    page.setAttribute(Qt::WA_DeleteOnClose, false);
}

void tst_LandingPage::showsTheSessionIdentifier_data()
{
    QTest::addColumn<QString>("page");
    // Empty means the browser must end up with no text at all.
    QTest::addColumn<QString>("shown");
    // The value runs from after "jsessionid=" up to the next '<', so 'AB12CD">go' is kept whole,
    // then shown as "SessionID:", the value and two line breaks.
    QTest::newRow("identifier up to the next tag") << QStringLiteral(
        "<a href=\"/x;jsessionid=AB12CD\">go</a>") << QStringLiteral("SessionID:\nAB12CD\">go\n\n");
    QTest::newRow("identifier to the end")
        << QStringLiteral("x jsessionid=Z9") << QStringLiteral("SessionID:\nZ9\n\n");
    QTest::newRow("no identifier") << QStringLiteral("<html><body>nothing</body></html>") << QString();
    // A key at the very first character shows nothing.
    QTest::newRow("key at the very start") << QStringLiteral("jsessionid=AB12<br>") << QString();
    QTest::newRow("key without identifier") << QStringLiteral("page jsessionid=<b>") << QString();
    QTest::newRow("key differs in case") << QStringLiteral("x JSESSIONID=AB12") << QString();
}

void tst_LandingPage::showsTheSessionIdentifier()
{
    QFETCH(QString, page);
    QFETCH(QString, shown);
    LandingPage window;
    auto *browser = window.findChild<QTextBrowser *>(QStringLiteral("textBrowser"));
    // A page shown before must not linger.
    window.setPageContent(QStringLiteral("old jsessionid=OLD"));
    window.setPageContent(page);
    QCOMPARE(browser->toPlainText(), shown);
}

void tst_LandingPage::backClosesAndDeletesTheWindow()
{
    // QPointer turns null once the deferred delete has run, which is what the last check waits
    // for.
    QPointer<LandingPage> page = new LandingPage;
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page));
    QTest::mouseClick(page->findChild<QPushButton *>(QStringLiteral("backButton")), Qt::LeftButton);
    QVERIFY(!page->isVisible());
    // QTRY_VERIFY spins the event loop until the deferred delete has happened.
    QTRY_VERIFY(page.isNull());
}

QTEST_MAIN(tst_LandingPage)
#include "tst_landingpage.moc"
