// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "soundeffectsink.h"

#include "soundeffectbank.h"

#include <QMetaObject>
#include <QThread>

SoundEffectSink::SoundEffectSink() = default;

SoundEffectSink::~SoundEffectSink()
{
    if (!thread)
        return;
    // The bank and its effects go with the thread's last events, in the
    // thread that made them.
    thread->quit();
    thread->wait();
}

void SoundEffectSink::play(Effect effect)
{
    if (!thread) {
        // Opening the audio system and decoding may take a moment (more with
        // a busy sound server): none of it in the GUI thread.
        thread = std::make_unique<QThread>();
        thread->setObjectName(QStringLiteral("sound"));
        m_bank = new SoundEffectBank;
        m_bank->moveToThread(thread.get());
        QObject::connect(thread.get(), &QThread::finished, m_bank, &QObject::deleteLater);
        thread->start(QThread::LowPriority);
    }
    QMetaObject::invokeMethod(
        m_bank, [bank = m_bank, effect] { bank->play(effect); }, Qt::QueuedConnection);
}

QUrl SoundEffectSink::source(Effect effect)
{
    return QUrl(QStringLiteral("qrc:/sounds/%1.wav").arg(effectName(effect)));
}
