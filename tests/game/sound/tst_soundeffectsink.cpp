// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "soundeffectsink.h"
#include "strictwarnings.h"

#include <QDir>
#include <QFile>
#include <QLibrary>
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

bool multimediaLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6Multimedia");
}

// Set by every test function that loads the module or plays: from then on
// the process has the sound libraries, whatever a later sink does.
bool soundLoaded = false;

void playEveryEffect(SoundSink &sink, int rounds)
{
    soundLoaded = true;
    for (int round = 0; round < rounds; ++round) {
        for (int i = 0; i < SoundSink::EffectCount; ++i)
            sink.play(SoundSink::Effect(i));
    }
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
    // First: the process has loaded no sound library yet.
    void unusedSinkLoadsNothing();
    void everyEffectIsInTheModule();
    void playsOnSilentlyWithOneLogLine();
    void missingModuleIsOneLogLine();
};

void TestSoundEffectSink::unusedSinkLoadsNothing()
{
    SoundEffectSink sink;
    QVERIFY(!sink.started());
    QVERIFY(QFile::exists(SoundEffectSink::defaultModulePath()));
    if (!soundLoaded)
        QVERIFY(!multimediaLoaded());
    QVERIFY(takeSoundLines().isEmpty());
}

void TestSoundEffectSink::everyEffectIsInTheModule()
{
    soundLoaded = true;
    QLibrary module(SoundEffectSink::defaultModulePath());
    QVERIFY2(module.load(), qPrintable(module.errorString()));
    for (int i = 0; i < SoundSink::EffectCount; ++i) {
        QFile file(QStringLiteral(":/sounds/%1.wav").arg(SoundSink::effectName(SoundSink::Effect(i))));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        QVERIFY(file.read(4) == "RIFF");
    }
}

void TestSoundEffectSink::playsOnSilentlyWithOneLogLine()
{
    {
        SoundEffectSink sink;
        playEveryEffect(sink, 3);
        QVERIFY(sink.started());
        // The sound thread says it once, whatever the number of effects.
        QTRY_VERIFY(soundLineCount() > 0);
    }
    // The sink is gone: its thread has ended and nothing more was said.
    const QStringList lines = takeSoundLines();
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().startsWith("no audio output")
            && lines.first().endsWith(": the game plays without sound"),
        qPrintable(lines.first()));
}

void TestSoundEffectSink::missingModuleIsOneLogLine()
{
    {
        SoundEffectSink sink(QDir::currentPath() + QStringLiteral("/no-such-sound-module.so"));
        playEveryEffect(sink, 2);
        QTRY_VERIFY(soundLineCount() > 0);
    }
    const QStringList lines = takeSoundLines();
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().contains("no-such-sound-module")
            && lines.first().endsWith(": the game plays without sound"),
        qPrintable(lines.first()));
}

QTEST_GUILESS_MAIN(TestSoundEffectSink)
#include "tst_soundeffectsink.moc"
