// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>

// `data` as a gzip file (RFC 1952), as a server sends it with
// "Content-Encoding: gzip".
QByteArray gzipped(const QByteArray &data);
