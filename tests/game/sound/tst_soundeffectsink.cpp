// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "soundeffectbank.h"
#include "soundeffectsink.h"
#include "strictwarnings.h"

#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QTest>

namespace {
// Every message of the sound's category, from whichever thread; the others
// go on to the handler before (which fails the test on a warning).
QMutex soundLinesLock;
QStringList soundLines;
QtMessageHandler previousHandler = nullptr;

void collectSoundLines(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (context.category && qstrcmp(context.category, "plaguetrade.sound") == 0) {
        QMutexLocker locker(&soundLinesLock);
        soundLines << message;
        return;
    }
    previousHandler(type, context, message);
}

int soundLineCount()
{
    QMutexLocker locker(&soundLinesLock);
    return int(soundLines.size());
}

QStringList takeSoundLines()
{
    QMutexLocker locker(&soundLinesLock);
    QStringList lines;
    lines.swap(soundLines);
    return lines;
}
} // namespace

// The sink the program plays through, on a machine with no sound device (the
// test's environment points the sound server at nothing).
class TestSoundEffectSink : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        StrictWarnings::enable();
        previousHandler = qInstallMessageHandler(collectSoundLines);
        takeSoundLines();
    }
    void cleanup() { qInstallMessageHandler(previousHandler); }
    void everyEffectIsCompiledIn();
    void bankWithoutADeviceFallsSilentOnce();
    void sinkPlaysOnSilentlyWithOneLogLine();
    void unusedSinkStartsNothing();
};

void TestSoundEffectSink::everyEffectIsCompiledIn()
{
    for (int i = 0; i < SoundSink::EffectCount; ++i) {
        const QUrl source = SoundEffectSink::source(SoundSink::Effect(i));
        QCOMPARE(source.scheme(), QStringLiteral("qrc"));
        QFile file(QLatin1Char(':') + source.path());
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        QVERIFY(file.read(4) == "RIFF");
    }
}

void TestSoundEffectSink::bankWithoutADeviceFallsSilentOnce()
{
    SoundEffectBank bank;
    QCOMPARE(bank.state(), SoundEffectBank::State::Unchecked);
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < SoundSink::EffectCount; ++i)
            bank.play(SoundSink::Effect(i));
    }
    QCOMPARE(bank.state(), SoundEffectBank::State::Silent);
    const QStringList lines = takeSoundLines();
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().startsWith("no audio output")
            && lines.first().endsWith(": the game plays without sound"),
        qPrintable(lines.first()));
}

void TestSoundEffectSink::sinkPlaysOnSilentlyWithOneLogLine()
{
    {
        SoundEffectSink sink;
        for (int round = 0; round < 3; ++round) {
            for (int i = 0; i < SoundSink::EffectCount; ++i)
                sink.play(SoundSink::Effect(i));
        }
        QVERIFY(sink.bank());
        // The sound thread says it once, whatever the number of effects.
        QTRY_VERIFY(soundLineCount() > 0);
    }
    // The sink is gone: its thread has ended and nothing more is said.
    const QStringList lines = takeSoundLines();
    QCOMPARE(lines.size(), 1);
    QVERIFY(lines.first().startsWith("no audio output"));
}

void TestSoundEffectSink::unusedSinkStartsNothing()
{
    SoundEffectSink sink;
    QVERIFY(!sink.bank());
    QVERIFY(takeSoundLines().isEmpty());
}

QTEST_GUILESS_MAIN(TestSoundEffectSink)
#include "tst_soundeffectsink.moc"
