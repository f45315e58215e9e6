// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "soundeffectbank.h"

#include "soundlogging.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QMutex>
#include <QMutexLocker>
#include <QSoundEffect>
#include <QUrl>

namespace {
// Qt Multimedia warns by itself when it finds no sound server. While the
// bank looks for an output, those words are kept back and become part of the
// bank's one line; every other message goes on as before.
QMutex heldLock;
QtMessageHandler passOn = nullptr;
QString heldMessage;

void holdSoundSystemMessages(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.startsWith(QLatin1String("PulseAudioService:"))) {
        QMutexLocker locker(&heldLock);
        if (heldMessage.isEmpty())
            heldMessage = message;
        return;
    }
    passOn(type, context, message);
}

QAudioDevice defaultOutputQuietly(QString *held)
{
    QMutexLocker locker(&heldLock);
    heldMessage.clear();
    passOn = qInstallMessageHandler(holdSoundSystemMessages);
    locker.unlock();
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    locker.relock();
    qInstallMessageHandler(passOn);
    *held = heldMessage;
    return device;
}
} // namespace

SoundEffectBank::SoundEffectBank(QObject *parent)
    : QObject(parent)
{
}

SoundEffectBank::~SoundEffectBank() = default; // the effects are children

void SoundEffectBank::play(const QString &name)
{
    if (m_state == State::Unchecked) {
        // Asked once: a server, CI or a phone with its sound system gone has
        // no output, and every effect would fail the same way.
        QString held;
        if (defaultOutputQuietly(&held).isNull())
            fallSilent(held.isEmpty() ? QStringLiteral("no audio output")
                                      : QStringLiteral("no audio output (%1)").arg(held));
        else
            m_state = State::Playing;
    }
    if (m_state == State::Silent)
        return;

    QSoundEffect *&sound = effects[name];
    if (!sound) {
        sound = new QSoundEffect(this);
        connect(sound, &QSoundEffect::statusChanged, this, [this, sound] {
            if (sound->status() == QSoundEffect::Error)
                fallSilent(QStringLiteral("an effect could not be loaded"));
        });
        // Loading happens in Qt's own loader thread; a play() meanwhile is
        // kept and starts once the effect is ready.
        sound->setSource(QUrl(QStringLiteral("qrc:/sounds/%1.wav").arg(name)));
    }
    // Played again while it sounds, an effect starts over rather than piling
    // up: a burst of trades stays one sound.
    sound->play();
}

void SoundEffectBank::fallSilent(const QString &reason)
{
    if (m_state == State::Silent)
        return;
    m_state = State::Silent;
    qCInfo(lcSound).noquote() << reason + QStringLiteral(": the game plays without sound");
}
