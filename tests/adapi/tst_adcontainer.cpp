/*
 * Tests how AdContainer turns one AdRecord into something to draw. A text record is rendered at
 * once into a pixmap of the requested size: a grey gradient with white, centred text whose font
 * shrinks until it fits. An image record is played through a QMovie from the record's bytes, and
 * the pixmap fills in as frames decode, limited to 120 px high. The helpers build minimal records,
 * and inkBox finds the white text by brightness so its size and position can be measured.
 */
#include "adcontainer.h"
#include "adrecord.h"
#include "aduserdata.h"
#include "bannertestserver.h"

#include <QMovie>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using AdAPI::AdContainer;
using AdAPI::AdRecord;

namespace {

// Sets only the type, text and click target. Link and content stay empty, as a text ad needs no
// image bytes.
AdRecord textRecord(const QString &text)
{
    AdRecord record;
    record.type = QStringLiteral("TXT");
    record.adText = text;
    record.actionTarget = QStringLiteral("http://example.com/click");
    return record;
}

// The same "PNG" type is used for the GIF and the HTML bytes in later tests. There the outcome,
// animating or a null pixmap, follows the bytes themselves.
AdRecord imageRecord(const QByteArray &bytes)
{
    AdRecord record;
    record.type = QStringLiteral("PNG");
    record.link = QStringLiteral("http://example.com/banner.png");
    record.actionType = QStringLiteral("url");
    record.actionTarget = QStringLiteral("http://example.com/click");
    record.actionAcc = QStringLiteral("browser");
    record.content = bytes;
    return record;
}

// The bounding box of the pixels that are clearly lighter than the gradient
// behind them: the white text.
QRect inkBox(const QImage &image)
{
    // Starts as a null rect, and the union with each bright 1 x 1 rect grows it. If no pixel
    // passes the test, the result stays invalid. The 235 threshold lies well above the gradient's
    // brightest 184, so only text counts.
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) > 235)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

} // namespace

// Each test builds its own containers on the stack, so no init or cleanup is needed.
class tst_AdContainer : public QObject
{
    Q_OBJECT

private slots:
    void emptyContainerHasNothingToShow();
    void textAdIsRenderedAtTheGivenSize_data();
    void textAdIsRenderedAtTheGivenSize();
    void textAdPaintsGradientAndWhiteText();
    void shortTextKeepsLargeFontUntilHeightLimits();
    void longTextShrinksToFitTheWidth();
    void textTooLongEvenAtOnePointStaysInsideTheBanner();
    void imageAdPlaysItsOwnCopyOfTheBytes();
    void animatedImageReportsEveryFrameAndPauses();
    void hugeImageIsScaledToTheHeightLimit_data();
    void hugeImageIsScaledToTheHeightLimit();
    void undecodableImageGivesNullPixmap();
};

void tst_AdContainer::emptyContainerHasNothingToShow()
{
    AdContainer container;
    // A default-constructed container reports the text type with nothing to show: no pixmap, no
    // movie and no target.
    QCOMPARE(container.adType(), int(AdAPI::AdUserData::AdTypeText));
    QVERIFY(container.pixmap().isNull());
    QVERIFY(!container.movie());
    QVERIFY(container.actionTarget().isEmpty());
}

void tst_AdContainer::textAdIsRenderedAtTheGivenSize_data()
{
    QTest::addColumn<QSize>("given");
    QTest::addColumn<QSize>("rendered");
    // A non-positive width falls back to 320 and a non-positive height to 50, each on its own. For
    // example, 200 x -5 becomes 200 x 50.
    QTest::newRow("view size") << QSize(400, 60) << QSize(400, 60);
    QTest::newRow("no size: standard banner") << QSize(0, 0) << QSize(320, 50);
    QTest::newRow("no width") << QSize(0, 80) << QSize(320, 80);
    QTest::newRow("negative height") << QSize(200, -5) << QSize(200, 50);
}

void tst_AdContainer::textAdIsRenderedAtTheGivenSize()
{
    QFETCH(QSize, given);
    QFETCH(QSize, rendered);
    AdContainer container(textRecord(QStringLiteral("Ammo sale")), given.width(), given.height());
    QCOMPARE(container.adType(), int(AdAPI::AdUserData::AdTypeText));
    QVERIFY(!container.movie());
    QCOMPARE(container.pixmap().size(), rendered);
    QCOMPARE(container.actionTarget(), QStringLiteral("http://example.com/click"));
    QCOMPARE(container.adText(), QStringLiteral("Ammo sale"));
}

void tst_AdContainer::textAdPaintsGradientAndWhiteText()
{
    AdContainer container(textRecord(QStringLiteral("Ammo")), 320, 50);
    const QImage image = container.pixmap().toImage();
    // The gradient runs from (184,184,184) at the top to (15,15,15) at the
    // bottom; the corners are far from the centred text.
    QVERIFY2(
        qAbs(qGray(image.pixel(0, 0)) - 184) <= 4, qPrintable(QString::number(qGray(image.pixel(0, 0)))));
    // Row 49 is the last row, so it sits near the gradient's end of 15. The tolerance up to 22
    // allows for the gradient's final step.
    QVERIFY(qGray(image.pixel(0, 49)) <= 22);
    // The grey must fall from top to bottom. Row 25 is darker than row 10.
    QVERIFY(qGray(image.pixel(0, 25)) < qGray(image.pixel(0, 10)));
    const QRect ink = inkBox(image);
    QVERIFY(ink.isValid());
    // Centred both ways, within the 10 px side margins.
    QVERIFY(ink.left() >= 10 && ink.right() < 310);
    QVERIFY(qAbs(ink.center().x() - 160) <= 3);
    // The vertical tolerance is wider than the horizontal because glyph ascent and descent sit
    // unevenly around the text's centre line.
    QVERIFY(qAbs(ink.center().y() - 25) <= 6);
}

void tst_AdContainer::shortTextKeepsLargeFontUntilHeightLimits()
{
    // A short word fits the width at 40 points; only a low banner makes it
    // shrink, so its glyphs come out smaller there.
    AdContainer tall(textRecord(QStringLiteral("HI")), 320, 200);
    AdContainer low(textRecord(QStringLiteral("HI")), 320, 40);
    const QRect tallInk = inkBox(tall.pixmap().toImage());
    const QRect lowInk = inkBox(low.pixmap().toImage());
    QVERIFY(tallInk.isValid() && lowInk.isValid());
    // The 1.3 ratio separates a text held at its largest font in the 200 px banner from the same
    // text shrunk to fit 40 px.
    QVERIFY2(tallInk.height() > lowInk.height() * 1.3,
        qPrintable(QStringLiteral("%1 vs %2").arg(tallInk.height()).arg(lowInk.height())));
    QVERIFY(lowInk.top() >= 0 && lowInk.bottom() < 40);
    // 40 points at the pixmap's resolution: capitals are at least half of it.
    const int fortyPoints = 40 * tall.pixmap().logicalDpiY() / 72;
    QVERIFY(tallInk.height() >= fortyPoints / 2);
}

void tst_AdContainer::longTextShrinksToFitTheWidth()
{
    const QString text = QStringLiteral("Zombie-proof bags, ammunition and canned coffee at the market");
    AdContainer container(textRecord(text), 320, 100);
    const QRect ink = inkBox(container.pixmap().toImage());
    QVERIFY(ink.isValid());
    QVERIFY(ink.left() >= 10 && ink.right() < 310);
    // Shrunk one point at a time: it stops as soon as it fits, so it still
    // fills most of the room it has.
    QVERIFY2(ink.width() >= 300 * 3 / 4, qPrintable(QString::number(ink.width())));
}

void tst_AdContainer::textTooLongEvenAtOnePointStaysInsideTheBanner()
{
    // 2000 capital W letters cannot fit 100 px even at one point. The text may then be clipped
    // away entirely, so an empty ink box is accepted, but any ink must stay within the margins.
    const QString text = QString(2000, QLatin1Char('W'));
    AdContainer container(textRecord(text), 120, 30);
    const QRect ink = inkBox(container.pixmap().toImage());
    QVERIFY(!ink.isValid() || (ink.left() >= 10 && ink.right() < 110));
}

void tst_AdContainer::imageAdPlaysItsOwnCopyOfTheBytes()
{
    std::unique_ptr<AdContainer> container;
    {
        // The record dies with its response right after the container is made.
        const AdRecord record = imageRecord(BannerTestServer::png(Qt::red, QSize(300, 50)));
        // The record and its byte array go out of scope here, before any frame has decoded, so the
        // container must keep its own bytes.
        container = std::make_unique<AdContainer>(record, 320, 50);
    }
    QCOMPARE(container->adType(), int(AdAPI::AdUserData::AdTypeImage));
    QVERIFY(container->movie());
    QCOMPARE(container->link(), QStringLiteral("http://example.com/banner.png"));
    QCOMPARE(container->actionType(), QStringLiteral("url"));
    QCOMPARE(container->actionAcc(), QStringLiteral("browser"));
    // Polled because frames arrive from the movie through the event loop, not during construction.
    QTRY_VERIFY(!container->pixmap().isNull());
    // A 300 px wide image keeps its own width and is not stretched to the requested 320.
    QCOMPARE(container->pixmap().size(), QSize(300, 50));
    QCOMPARE(container->pixmap().toImage().pixelColor(150, 25), QColor(Qt::red));
}

void tst_AdContainer::animatedImageReportsEveryFrameAndPauses()
{
    // A four-frame GIF: pixmapChanged fires per frame, and seeing at least three shows the movie
    // keeps advancing.
    AdContainer container(imageRecord(BannerTestServer::animatedGif(4)), 320, 50);
    QSignalSpy frames(&container, &AdContainer::pixmapChanged);
    QVERIFY(frames.isValid());
    QTRY_VERIFY(frames.count() >= 3);
    QCOMPARE(container.movie()->state(), QMovie::Running);

    container.setPlaying(false);
    QCOMPARE(container.movie()->state(), QMovie::Paused);
    container.setPlaying(true);
    QCOMPARE(container.movie()->state(), QMovie::Running);
    const int before = int(frames.count());
    // Paused and resumed, the movie must go on producing frames, not stay frozen on the paused
    // one.
    QTRY_VERIFY(frames.count() > before);
}

void tst_AdContainer::hugeImageIsScaledToTheHeightLimit_data()
{
    QTest::addColumn<QSize>("imageSize");
    QTest::addColumn<QSize>("shown");
    QTest::newRow("standard banner unchanged") << QSize(320, 50) << QSize(320, 50);
    // The height limit is 120 px whatever banner size was requested, and an image of exactly that
    // height is left unchanged.
    QTest::newRow("exactly at the limit") << QSize(240, 120) << QSize(240, 120);
    // 1600 x 1200 scaled to 120 high keeps 4:3: 160 x 120.
    QTest::newRow("photo") << QSize(1600, 1200) << QSize(160, 120);
    // 40 x 4000 gives 1.2 px wide: never narrower than one pixel.
    QTest::newRow("needle") << QSize(40, 4000) << QSize(1, 120);
}

void tst_AdContainer::hugeImageIsScaledToTheHeightLimit()
{
    QFETCH(QSize, imageSize);
    QFETCH(QSize, shown);
    // The container is asked for 320 x 50, yet the rows above expect results up to 120 high, so
    // the requested size does not bound an image ad.
    AdContainer container(imageRecord(BannerTestServer::png(Qt::green, imageSize)), 320, 50);
    QTRY_VERIFY(!container.pixmap().isNull());
    QCOMPARE(container.pixmap().size(), shown);
}

void tst_AdContainer::undecodableImageGivesNullPixmap()
{
    AdContainer container(imageRecord(QByteArray("<html>not an image</html>")), 320, 50);
    // The type still follows the record's image type even though the bytes will not decode.
    QCOMPARE(container.adType(), int(AdAPI::AdUserData::AdTypeImage));
    // Lets any queued decoding run, so the null pixmap below reflects a failed decode and not one
    // that has not started yet.
    QCoreApplication::processEvents();
    QVERIFY(container.pixmap().isNull());
}

// Provides main for this test binary. The .moc include is needed for the Q_OBJECT class declared
// in this .cpp file.
QTEST_MAIN(tst_AdContainer)
#include "tst_adcontainer.moc"
