// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

// libFuzzer target for the whole way of an answer from bytes to a banner: the
// answer is cut and decoded as the transport does, parsed, and its first ad
// becomes a container; an image ad takes the bytes after the first
// "--image--" marker as its downloaded file, checked by its declared size as
// the transport checks it, and a few frames are decoded.
#include "adcontainer.h"
#include "adresponse.h"
#include "adresponseparser.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QMovie>

#include <cstddef>
#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Decoding and text layout need a GUI application. It lives for the whole
    // run and is never destroyed: torn down at exit, it would leave Qt's font
    // caches behind, which the leak checker would report as the run's leak.
    static QGuiApplication *app = new QGuiApplication(*argc, *argv);
    Q_UNUSED(app);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype marker = input.indexOf("--image--");
    const QByteArray answer = marker < 0 ? input : input.left(marker);
    const QByteArray image = marker < 0 ? QByteArray() : input.mid(marker + 9);

    AdAPI::AdResponseParser parser;
    AdAPI::AdResponse response;
    if (!parser.parseAnswer(answer, &response) || response.ads().isEmpty())
        return 0;
    AdAPI::AdRecord *first = response.ads().first();
    if (first->type != QLatin1String("TXT")) {
        const QSize declared = AdAPI::AdContainer::declaredImageSize(image);
        if (declared.isValid() && !AdAPI::AdContainer::isDecodableSize(declared))
            return 0;
        first->content = image;
    }
    const std::unique_ptr<AdAPI::AdContainer> container(response.createAdContainer(320, 50));
    container->pixmap();
    if (QMovie *movie = container->movie()) {
        for (int frame = 0; frame < 8 && movie->jumpToNextFrame(); ++frame)
            container->pixmap();
    }
    return 0;
}
