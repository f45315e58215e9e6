// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "soundeffectsink.h"

#include "soundlogging.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <QMetaObject>
#include <QThread>

SoundEffectSink::SoundEffectSink(const QString &path)
    : modulePath(path.isEmpty() ? defaultModulePath() : path)
{
}

SoundEffectSink::~SoundEffectSink()
{
    if (!thread)
        return;
    // The bank and its effects go with the thread's last events, in the
    // thread that made them. The module stays loaded until the process ends.
    thread->quit();
    thread->wait();
}

QString SoundEffectSink::defaultModulePath()
{
    const QString installed
        = QCoreApplication::applicationDirPath() + QStringLiteral("/" PLAGUETRADE_SOUND_MODULE_FROM_PROGRAM);
    return QFileInfo::exists(installed) ? installed : QStringLiteral(PLAGUETRADE_SOUND_MODULE_BUILT);
}

void SoundEffectSink::play(Effect effect)
{
    if (!thread) {
        // Loading the libraries, opening the audio system and decoding take
        // a moment (more with a busy sound server): none of it in the GUI thread.
        thread = std::make_unique<QThread>();
        thread->setObjectName(QStringLiteral("sound"));
        relay = new QObject;
        relay->moveToThread(thread.get());
        QObject::connect(thread.get(), &QThread::finished, relay, &QObject::deleteLater);
        thread->start(QThread::LowPriority);
    }
    QMetaObject::invokeMethod(
        relay, [this, name = effectName(effect)] { playThere(name); }, Qt::QueuedConnection);
}

void SoundEffectSink::playThere(const QString &name)
{
    if (!loadTried) {
        loadTried = true;
        module = std::make_unique<QLibrary>(modulePath);
        using Create = QObject *(*)(QObject *);
        const auto create = reinterpret_cast<Create>(module->resolve("plaguetradeCreateSoundBank"));
        if (create)
            bank = create(relay);
        else
            qCInfo(lcSound).noquote()
                << module->errorString() + QStringLiteral(": the game plays without sound");
    }
    if (bank)
        QMetaObject::invokeMethod(bank, "play", Qt::DirectConnection, Q_ARG(QString, name));
}
