// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "effectrecipes.h"
#include "soundsink.h"
#include "strictwarnings.h"

#include <QFile>
#include <QTest>
#include <QtEndian>

#include <cmath>

namespace {
// The rendered files the build compiled into the game.
QString effectPath(const QString &name)
{
    return QStringLiteral(SOUND_DIR "/") + name + QStringLiteral(".wav");
}

// A plain reading of the canonical 44-byte header, written apart from the
// generator's own writer.
struct Wav
{
    bool valid = false;
    quint16 format = 0;
    quint16 channels = 0;
    quint32 sampleRate = 0;
    quint16 bitsPerSample = 0;
    QList<qint16> samples;
};

Wav readWav(const QByteArray &bytes)
{
    Wav wav;
    if (bytes.size() < 44 || !bytes.startsWith("RIFF") || bytes.mid(8, 8) != "WAVEfmt "
        || bytes.mid(36, 4) != "data")
        return wav;
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    if (qFromLittleEndian<quint32>(data + 4) != quint32(bytes.size() - 8))
        return wav;
    wav.format = qFromLittleEndian<quint16>(data + 20);
    wav.channels = qFromLittleEndian<quint16>(data + 22);
    wav.sampleRate = qFromLittleEndian<quint32>(data + 24);
    wav.bitsPerSample = qFromLittleEndian<quint16>(data + 34);
    const quint32 dataBytes = qFromLittleEndian<quint32>(data + 40);
    if (dataBytes != quint32(bytes.size() - 44) || dataBytes % 2 != 0)
        return wav;
    for (quint32 offset = 44; offset < quint32(bytes.size()); offset += 2)
        wav.samples << qFromLittleEndian<qint16>(data + offset);
    wav.valid = true;
    return wav;
}
} // namespace

// The sound effects as the build rendered them: well-formed, short, quiet,
// centred and click-free, and exactly what their recipes make.
class TestSfxgen : public QObject
{
    Q_OBJECT

private slots:
    void init() { StrictWarnings::enable(); }
    void everyEffectHasARecipe();
    void effectsAreShortQuietAndCentred_data();
    void effectsAreShortQuietAndCentred();
    void filesAreWhatTheRecipesMake();
};

void TestSfxgen::everyEffectHasARecipe()
{
    QStringList names;
    for (const auto &recipe : EffectRecipes::all())
        names << QString::fromStdString(recipe.name);
    QStringList effects;
    for (int i = 0; i < SoundSink::EffectCount; ++i)
        effects << SoundSink::effectName(SoundSink::Effect(i));
    QCOMPARE(names, effects);
}

void TestSfxgen::effectsAreShortQuietAndCentred_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("longest");
    for (int i = 0; i < SoundSink::EffectCount; ++i) {
        const auto effect = SoundSink::Effect(i);
        // Only the end of the game may take its time.
        const double longest = effect == SoundSink::Effect::GameEnd ? 2.0 : 1.0;
        QTest::newRow(qPrintable(SoundSink::effectName(effect))) << SoundSink::effectName(effect) << longest;
    }
}

void TestSfxgen::effectsAreShortQuietAndCentred()
{
    QFETCH(QString, name);
    QFETCH(double, longest);

    QFile file(effectPath(name));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    const Wav wav = readWav(file.readAll());
    QVERIFY(wav.valid);
    QCOMPARE(wav.format, quint16(1)); // PCM
    QCOMPARE(wav.channels, quint16(1));
    QCOMPARE(wav.sampleRate, quint32(22050));
    QCOMPARE(wav.bitsPerSample, quint16(16));

    const double seconds = double(wav.samples.size()) / wav.sampleRate;
    QVERIFY2(seconds >= 0.1 && seconds < longest, qPrintable(QString::number(seconds)));

    double sum = 0.0;
    int peak = 0;
    for (qint16 sample : wav.samples) {
        sum += sample;
        peak = qMax(peak, std::abs(int(sample)));
    }
    const double fullScale = 32768.0;
    // Quiet: a peak at most half of full scale (-6 dBFS), far from clipping,
    // yet loud enough to be heard.
    QVERIFY2(peak <= fullScale / 2 && peak >= fullScale / 10, qPrintable(QString::number(peak)));
    // No DC offset: the mean within 0.1 % of full scale.
    const double mean = sum / wav.samples.size();
    QVERIFY2(std::abs(mean) < fullScale / 1000, qPrintable(QString::number(mean)));
    // No click where it starts or stops.
    QVERIFY(std::abs(wav.samples.first()) < 64);
    QVERIFY(std::abs(wav.samples.last()) < 64);
}

void TestSfxgen::filesAreWhatTheRecipesMake()
{
    for (const auto &recipe : EffectRecipes::all()) {
        QFile file(effectPath(QString::fromStdString(recipe.name)));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const Wav wav = readWav(file.readAll());
        const std::vector<std::int16_t> rendered = Synthesizer::render(recipe);
        QCOMPARE(std::size_t(wav.samples.size()), rendered.size());
        QVERIFY(std::equal(rendered.begin(), rendered.end(), wav.samples.begin()));
    }
}

QTEST_GUILESS_MAIN(TestSfxgen)
#include "tst_sfxgen.moc"
