// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QString>

// Whole-file access for the save tests, outside the code under test.
class TestFiles
{
public:
    // The file's bytes, or "<unreadable>" so that a comparison fails visibly.
    static QByteArray bytes(const QString &path);
    static bool put(const QString &path, const QByteArray &bytes);
};
