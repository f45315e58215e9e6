// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "soundswitch.h"

#include "gamedialogs.h"
#include "gamepreferences.h"

#include <QKeySequence>
#include <QPushButton>
#include <QStyle>

SoundSwitch::SoundSwitch(SoundSink *sink, QObject *parent)
    : QObject(parent)
    , sink(sink)
    , muted(GamePreferences::soundMuted())
{
}

void SoundSwitch::setMuted(bool mute)
{
    // The same state returns at once: the preference is not rewritten and no signal is emitted.
    if (mute == muted)
        return;
    muted = mute;
    GamePreferences::setSoundMuted(muted);
    // Every button made by createButton and not yet destroyed shows the new state, so the screens'
    // buttons agree.
    for (QPushButton *button : std::as_const(buttons))
        showState(button);
    emit mutedChanged(muted);
}

void SoundSwitch::play(SoundSink::Effect effect)
{
    // Counted before the mute and null sink checks, so requestCount rises while muted or without
    // sound too.
    ++requests;
    if (sink && !muted)
        sink->play(effect);
}

QPushButton *SoundSwitch::createButton(QWidget *parent, const QString &objectName)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(objectName);
    button->setCheckable(true);
    // As tall as the buttons beside it, and no wider than its icon needs.
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    button->setAccessibleName(tr("Mute"));
    GameDialogs::setShortcut(button, QKeySequence(Qt::Key_M), QString());
    // clicked, not toggled: setChecked() from showState() must not loop back.
    connect(button, &QPushButton::clicked, this, [this](bool checked) { setMuted(checked); });
    // A destroyed button leaves the list, so a later setMuted never touches it.
    connect(button, &QObject::destroyed, this, [this, button] { buttons.removeOne(button); });
    buttons << button;
    // The button starts out showing the current state, read from the preference or set since.
    showState(button);
    return button;
}

void SoundSwitch::showState(QPushButton *button) const
{
    button->setChecked(muted);
    button->setIcon(
        button->style()->standardIcon(muted ? QStyle::SP_MediaVolumeMuted : QStyle::SP_MediaVolume));
    // The tooltip names what a click would do, with the key M added to it.
    button->setToolTip(GameDialogs::withKeys(
        muted ? tr("The sound is off: turn it on") : tr("Turn the sound off"), QKeySequence(Qt::Key_M)));
}
