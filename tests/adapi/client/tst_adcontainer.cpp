// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "adcontainer.h"
#include "adrecord.h"
#include "aduserdata.h"
#include "bannertestserver.h"
#include "gifwriter.h"
#include "imagebytes.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImageWriter>
#include <QMovie>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <memory>

using AdAPI::AdContainer;
using AdAPI::AdRecord;

namespace {

AdRecord textRecord(const QString &text)
{
    AdRecord record;
    record.type = QStringLiteral("TXT");
    record.adText = text;
    record.actionTarget = QStringLiteral("http://example.com/click");
    return record;
}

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
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) > 235)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// A GIF of `frames` frames alternating red and blue, each shown `delayMs`.
QByteArray gif(const QSize &size, int frames, int delayMs)
{
    GifWriter writer(size.width(), size.height());
    for (int i = 0; i < frames; ++i) {
        QImage frame(size, QImage::Format_RGB32);
        frame.fill(i % 2 ? Qt::blue : Qt::red);
        writer.addFrame(frame, delayMs);
    }
    return writer.finish();
}

// A still of `size`, in `format`, with detail in every row and column, so
// that any other scaling or conversion would show.
QByteArray still(const QByteArray &format, const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(x * 7 % 256, y * 13 % 256, (x ^ y) % 256));
    if (format == "gif") {
        GifWriter writer(size.width(), size.height());
        writer.addFrame(image, 100);
        return writer.finish();
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, format).write(image);
    return bytes;
}

// What a QMovie set up as the container once set up its own showed first.
QImage shownByMovie(QByteArray bytes, const QSize &shown)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QMovie movie(&buffer);
    movie.setScaledSize(shown);
    movie.jumpToFrame(0);
    return movie.currentPixmap().toImage();
}

// The image plugins mapped into this process, by file name.
QStringList mappedImagePlugins()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return { QStringLiteral("(no /proc/self/maps)") };
    QStringList plugins;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        if (!line.contains("/imageformats/"))
            continue;
        const QString name = QString::fromLocal8Bit(line.mid(line.lastIndexOf('/') + 1));
        if (!plugins.contains(name))
            plugins << name;
    }
    plugins.sort();
    return plugins;
}

// Run as a child of the test: shows the banner in the file named and prints
// the image plugins that took to do, one a line.
int showBannerAndListPlugins(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QFile file(QString::fromLocal8Bit(argv[2]));
    if (!file.open(QIODevice::ReadOnly))
        return 2;
    AdRecord record;
    record.type = QStringLiteral("PNG");
    record.content = file.readAll();
    AdContainer container(record, 320, 50);
    if (container.pixmap().isNull())
        return 3;
    const QByteArray listed = mappedImagePlugins().join(QLatin1Char('\n')).toLocal8Bit();
    std::fwrite(listed.constData(), 1, size_t(listed.size()), stdout);
    return 0;
}

const char ShowBannerOption[] = "--show-banner-and-list-plugins";

} // namespace

class tst_AdContainer : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void emptyContainerHasNothingToShow();
    void textAdIsRenderedAtTheGivenSize_data();
    void textAdIsRenderedAtTheGivenSize();
    void textAdPaintsGradientAndWhiteText();
    void shortTextKeepsLargeFontUntilHeightLimits();
    void longTextShrinksToFitTheWidth();
    void textTooLongEvenAtOnePointStaysInsideTheBanner();
    void textBeyondWhatAnyBannerShowsIsCutBeforeFitting();
    void imageAdPlaysItsOwnCopyOfTheBytes();
    void stillImageShowsWhatTheMovieShowed_data();
    void stillImageShowsWhatTheMovieShowed();
    void stillImageLoadsNoOtherImagePlugin_data();
    void stillImageLoadsNoOtherImagePlugin();
    void animatedImageReportsEveryFrameAndPauses();
    void hugeImageIsScaledToTheHeightLimit_data();
    void hugeImageIsScaledToTheHeightLimit();
    void canvasBeyondTheBoundsIsNeverDecoded_data();
    void canvasBeyondTheBoundsIsNeverDecoded();
    void animationBeyondTheBoundsHoldsItsFirstFrame_data();
    void animationBeyondTheBoundsHoldsItsFirstFrame();
    void undecodableImageGivesNullPixmap();
    void imageCutShortIsNeverDecoded_data();
    void imageCutShortIsNeverDecoded();
};

void tst_AdContainer::init()
{
    // Expected warnings are announced with ignoreMessage; any other fails.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

void tst_AdContainer::emptyContainerHasNothingToShow()
{
    AdContainer container;
    QCOMPARE(container.adType(), int(AdAPI::AdUserData::AdTypeText));
    QVERIFY(container.pixmap().isNull());
    QVERIFY(!container.movie());
    QVERIFY(container.actionTarget().isEmpty());
}

void tst_AdContainer::textAdIsRenderedAtTheGivenSize_data()
{
    QTest::addColumn<QSize>("given");
    QTest::addColumn<QSize>("rendered");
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
    QVERIFY(qGray(image.pixel(0, 49)) <= 22);
    QVERIFY(qGray(image.pixel(0, 25)) < qGray(image.pixel(0, 10)));
    const QRect ink = inkBox(image);
    QVERIFY(ink.isValid());
    // Centred both ways, within the 10 px side margins.
    QVERIFY(ink.left() >= 10 && ink.right() < 310);
    QVERIFY(qAbs(ink.center().x() - 160) <= 3);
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
    // Drawn at one point and clipped by the text rectangle: whatever differs
    // from the bare gradient lies inside x = 10 .. 109, and something does.
    const QImage bare = AdContainer(textRecord(QString()), 120, 30).pixmap().toImage();
    const QImage drawn = AdContainer(textRecord(QString(300, QLatin1Char('W'))), 120, 30).pixmap().toImage();
    QCOMPARE(drawn.size(), bare.size());
    QRect changed;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (drawn.pixel(x, y) != bare.pixel(x, y))
                changed |= QRect(x, y, 1, 1);
    QVERIFY(changed.isValid());
    QVERIFY2(changed.left() >= 10 && changed.right() < 110,
        qPrintable(QStringLiteral("%1..%2").arg(changed.left()).arg(changed.right())));
}

void tst_AdContainer::textBeyondWhatAnyBannerShowsIsCutBeforeFitting()
{
    // Two megabytes of text render as their first thousand characters would.
    const QString text = QStringLiteral("Brains ").repeated(300000);
    AdContainer whole(textRecord(text), 320, 50);
    AdContainer cut(textRecord(text.left(AdContainer::MaximumTextLength)), 320, 50);
    QCOMPARE(whole.adText(), text);
    QCOMPARE(whole.pixmap().toImage(), cut.pixmap().toImage());
}

void tst_AdContainer::imageAdPlaysItsOwnCopyOfTheBytes()
{
    std::unique_ptr<AdContainer> container;
    {
        // The record dies with its response right after the container is made.
        const AdRecord record = imageRecord(BannerTestServer::png(Qt::red, QSize(300, 50)));
        container = std::make_unique<AdContainer>(record, 320, 50);
    }
    QCOMPARE(container->adType(), int(AdAPI::AdUserData::AdTypeImage));
    QVERIFY(container->movie());
    QCOMPARE(container->link(), QStringLiteral("http://example.com/banner.png"));
    QCOMPARE(container->actionType(), QStringLiteral("url"));
    QCOMPARE(container->actionAcc(), QStringLiteral("browser"));
    QTRY_VERIFY(!container->pixmap().isNull());
    QCOMPARE(container->pixmap().size(), QSize(300, 50));
    QCOMPARE(container->pixmap().toImage().pixelColor(150, 25), QColor(Qt::red));
}

void tst_AdContainer::stillImageShowsWhatTheMovieShowed_data()
{
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QSize>("imageSize");
    QTest::addColumn<QSize>("shown");
    QTest::newRow("PNG banner") << QByteArray("png") << QSize(320, 50) << QSize(320, 50);
    QTest::newRow("PNG photo, scaled") << QByteArray("png") << QSize(640, 480) << QSize(160, 120);
    QTest::newRow("JPEG banner") << QByteArray("jpeg") << QSize(320, 50) << QSize(320, 50);
    QTest::newRow("JPEG photo, scaled") << QByteArray("jpeg") << QSize(640, 480) << QSize(160, 120);
    QTest::newRow("GIF of one frame") << QByteArray("gif") << QSize(300, 60) << QSize(300, 60);
    QTest::newRow("GIF of one frame, scaled") << QByteArray("gif") << QSize(400, 300) << QSize(160, 120);
}

void tst_AdContainer::stillImageShowsWhatTheMovieShowed()
{
    QFETCH(QByteArray, format);
    QFETCH(QSize, imageSize);
    QFETCH(QSize, shown);
    const QByteArray bytes = still(format, imageSize);
    QVERIFY(!bytes.isEmpty());
    AdContainer container(imageRecord(bytes), 320, 50);
    QSignalSpy changes(&container, &AdContainer::pixmapChanged);
    QVERIFY(container.isHeldAtFirstFrame());
    QCOMPARE(container.pixmap().size(), shown);
    QCOMPARE(container.pixmap().toImage(), shownByMovie(bytes, shown));
    // A caller that asks for the movie gets one, stopped at the frame shown.
    QMovie *movie = container.movie();
    QVERIFY(movie);
    QCOMPARE(container.movie(), movie);
    QCOMPARE(movie->state(), QMovie::NotRunning);
    QCOMPARE(movie->currentPixmap().toImage(), container.pixmap().toImage());
    // Nothing plays: no frame follows, and pausing or resuming changes nothing.
    // A timer set to twice the longest frame delay here (100 ms) has to fire
    // first: timers fire in the order they fall due, so any frame of a still
    // that played, and anything posted before, has been handled by then.
    container.setPlaying(false);
    container.setPlaying(true);
    QTimer beyondAFrame;
    beyondAFrame.setSingleShot(true);
    QSignalSpy looked(&beyondAFrame, &QTimer::timeout);
    beyondAFrame.start(200);
    QVERIFY(looked.wait(30000));
    QCOMPARE(movie->state(), QMovie::NotRunning);
    QCOMPARE(changes.count(), 0);
    QCOMPARE(container.pixmap().toImage(), shownByMovie(bytes, shown));
}

void tst_AdContainer::stillImageLoadsNoOtherImagePlugin_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("allowed");
    // PNG is read by Qt itself; the others only by their own plugin.
    QTest::newRow("PNG") << still("png", QSize(320, 50)) << QStringList();
    QTest::newRow("JPEG") << still("jpeg", QSize(320, 50)) << QStringList { QStringLiteral("libqjpeg.so") };
    QTest::newRow("GIF of one frame")
        << still("gif", QSize(320, 50)) << QStringList { QStringLiteral("libqgif.so") };
}

void tst_AdContainer::stillImageLoadsNoOtherImagePlugin()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, allowed);
    if (!QFile::exists(QStringLiteral("/proc/self/maps")))
        QSKIP("needs /proc/self/maps");
    // Writing the test images loaded plugins here: a fresh process shows it.
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("banner")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    QProcess child;
    child.start(
        QCoreApplication::applicationFilePath(), { QString::fromLatin1(ShowBannerOption), file.fileName() });
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.exitCode(), 0);
    const QString listed = QString::fromLocal8Bit(child.readAllStandardOutput());
    const QStringList mapped = listed.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &plugin : mapped)
        QVERIFY2(allowed.contains(plugin), qPrintable(mapped.join(QLatin1Char(' '))));
}

void tst_AdContainer::animatedImageReportsEveryFrameAndPauses()
{
    AdContainer container(imageRecord(BannerTestServer::animatedGif(4)), 320, 50);
    QSignalSpy frames(&container, &AdContainer::pixmapChanged);
    QVERIFY(frames.isValid());
    QTRY_VERIFY(frames.count() >= 3);
    QCOMPARE(container.movie()->state(), QMovie::Running);
    QVERIFY(!container.isHeldAtFirstFrame());

    container.setPlaying(false);
    QCOMPARE(container.movie()->state(), QMovie::Paused);
    container.setPlaying(true);
    QCOMPARE(container.movie()->state(), QMovie::Running);
    const int before = int(frames.count());
    QTRY_VERIFY(frames.count() > before);
}

void tst_AdContainer::hugeImageIsScaledToTheHeightLimit_data()
{
    QTest::addColumn<QSize>("imageSize");
    QTest::addColumn<QSize>("shown");
    QTest::newRow("standard banner unchanged") << QSize(320, 50) << QSize(320, 50);
    QTest::newRow("exactly at the limit") << QSize(240, 120) << QSize(240, 120);
    // 1024 x 768 scaled to 120 high keeps 4:3: 160 x 120.
    QTest::newRow("photo") << QSize(1024, 768) << QSize(160, 120);
    // 40 x 4000 gives 1.2 px wide: never narrower than one pixel.
    QTest::newRow("needle") << QSize(40, 4000) << QSize(1, 120);
}

void tst_AdContainer::hugeImageIsScaledToTheHeightLimit()
{
    QFETCH(QSize, imageSize);
    QFETCH(QSize, shown);
    AdContainer container(imageRecord(BannerTestServer::png(Qt::green, imageSize)), 320, 50);
    QTRY_VERIFY(!container.pixmap().isNull());
    QCOMPARE(container.pixmap().size(), shown);
}

void tst_AdContainer::canvasBeyondTheBoundsIsNeverDecoded_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("declared");
    QTest::newRow("two megapixels") << BannerTestServer::png(Qt::red, QSize(2048, 1024)) << QSize(2048, 1024);
    QTest::newRow("side beyond 4096") << BannerTestServer::png(Qt::red, QSize(20, 5000)) << QSize(20, 5000);
    QTest::newRow("animation of 1100 x 1000") << gif(QSize(1100, 1000), 2, 100) << QSize(1100, 1000);
    // The reader calls this 1 x 1, then decodes onto the whole 4000 x 4000 screen.
    QTest::newRow("GIF screen of 4000 x 4000 around a 1 x 1 frame")
        << ImageBytes::gifScreen(4000, 4000) << QSize(4000, 4000);
}

void tst_AdContainer::canvasBeyondTheBoundsIsNeverDecoded()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, declared);
    QCOMPARE(AdContainer::declaredImageSize(bytes), declared);
    QVERIFY(!AdContainer::isDecodableSize(declared));
    AdContainer container(imageRecord(bytes), 320, 50);
    QCOMPARE(container.adType(), int(AdAPI::AdUserData::AdTypeImage));
    QVERIFY(!container.movie());
    QVERIFY(container.pixmap().isNull());
    QCOMPARE(container.content(), bytes);
}

void tst_AdContainer::animationBeyondTheBoundsHoldsItsFirstFrame_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("shown");
    // Fifty frames a second; the reader itself slows 0 and 10 ms to 100 ms.
    QTest::newRow("frames of 20 ms") << gif(QSize(320, 50), 4, 20) << QSize(320, 50);
    // 700 x 500 is 0.35 megapixels a frame; shown 120 high: 168 x 120.
    QTest::newRow("large canvas") << gif(QSize(700, 500), 4, 100) << QSize(168, 120);
}

void tst_AdContainer::animationBeyondTheBoundsHoldsItsFirstFrame()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, shown);
    AdContainer container(imageRecord(bytes), 320, 50);
    QVERIFY(container.movie());
    QVERIFY(container.isHeldAtFirstFrame());
    QCOMPARE(container.movie()->state(), QMovie::NotRunning);
    const QPixmap first = container.pixmap();
    QCOMPARE(first.size(), shown);
    QCOMPARE(first.toImage().pixelColor(shown.width() / 2, shown.height() / 2), QColor(Qt::red));
    // Resuming does not restart it.
    container.setPlaying(true);
    QCOMPARE(container.movie()->state(), QMovie::NotRunning);
}

void tst_AdContainer::undecodableImageGivesNullPixmap()
{
    AdContainer container(imageRecord(QByteArray("<html>not an image</html>")), 320, 50);
    QCOMPARE(container.adType(), int(AdAPI::AdUserData::AdTypeImage));
    QCoreApplication::processEvents();
    QVERIFY(container.pixmap().isNull());
}

void tst_AdContainer::imageCutShortIsNeverDecoded_data()
{
    QTest::addColumn<QByteArray>("whole");
    QTest::addColumn<QByteArray>("cut");
    const QList<std::pair<const char *, QByteArray>> files = {
        { "animated GIF", gif(QSize(320, 50), 3, 100) },
        { "GIF of one frame", still("gif", QSize(320, 50)) },
        { "PNG", still("png", QSize(320, 50)) },
        { "JPEG", still("jpeg", QSize(320, 50)) },
    };
    for (const auto &[name, bytes] : files) {
        QTest::addRow("%s cut in half", name) << bytes << bytes.left(bytes.size() / 2);
        // The GIF's trailer, the PNG's IEND checksum, the JPEG's end marker.
        QTest::addRow("%s without its last two bytes", name) << bytes << bytes.chopped(2);
    }
}

void tst_AdContainer::imageCutShortIsNeverDecoded()
{
    QFETCH(QByteArray, whole);
    QFETCH(QByteArray, cut);
    AdContainer complete(imageRecord(whole), 320, 50);
    QTRY_VERIFY(!complete.pixmap().isNull());

    AdContainer container(imageRecord(cut), 320, 50);
    QCOMPARE(container.adType(), int(AdAPI::AdUserData::AdTypeImage));
    QCoreApplication::processEvents();
    QVERIFY(container.pixmap().isNull());
    QVERIFY(!container.movie());
}

int main(int argc, char **argv)
{
    if (argc == 3 && qstrcmp(argv[1], ShowBannerOption) == 0)
        return showBannerAndListPlugins(argc, argv);
    QGuiApplication app(argc, argv);
    tst_AdContainer test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_adcontainer.moc"
