// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#pragma once

#include <csignal>
#include <sys/resource.h>

// Lowers this process's file size limit for its lifetime, so that writing past
// `bytes` into any regular file fails with EFBIG. Unlike permission bits this
// also stops root. SIGXFSZ is ignored meanwhile (it would end the process).
// Keep the scope tight: test output redirected to a file is limited too.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();

    bool isActive() const { return active; }

    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    struct rlimit previous = {};
    void (*previousHandler)(int) = SIG_ERR;
    bool active = false;
};
