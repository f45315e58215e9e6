// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QLabel>

// What a screen reader must hear without the focus moving: a notification
// (the role screen readers speak as it appears) that appears anew for each
// notice. It takes no room on screen; the same words are on screen elsewhere.
class ScreenReaderNotice : public QLabel
{
    Q_OBJECT

public:
    explicit ScreenReaderNotice(QWidget *parent);

    void announce(const QString &text);
};
