// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "filesizelimit.h"

#include <csignal>

// Nothing changes if the current limits cannot be read: active stays false and previousHandler
// stays SIG_ERR, so the destructor restores nothing.
FileSizeLimit::FileSizeLimit(rlim_t bytes)
{
    if (getrlimit(RLIMIT_FSIZE, &previous) != 0)
        return;
    // SIGXFSZ is ignored before the limit is lowered, so a write past it fails with EFBIG instead
    // of ending the process.
    previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit lowered = previous;
    lowered.rlim_cur = bytes;
    active = setrlimit(RLIMIT_FSIZE, &lowered) == 0;
}

FileSizeLimit::~FileSizeLimit()
{
    if (active)
        setrlimit(RLIMIT_FSIZE, &previous);
    if (previousHandler != SIG_ERR)
        std::signal(SIGXFSZ, previousHandler);
}
