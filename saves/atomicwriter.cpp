#include "atomicwriter.h"

#include "savelogging.h"

#include <QBuffer>
#include <QSaveFile>

bool AtomicWriter::write(const QString &path, const std::function<bool(QIODevice &)> &fill)
{
    // The files are small: build them in memory, so the only writes to the disk are ours to check.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!fill(buffer)) {
        qCWarning(lcSaves) << "cannot encode" << path;
        return false;
    }
    const QByteArray bytes = buffer.data();

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qCWarning(lcSaves) << "cannot write" << path << file.errorString();
        return false;
    }
    // QSaveFile (Qt 6.4) renames the temporary file into place even when flushing its
    // buffer failed (a full disk, EFBIG), so the flush is checked here before committing.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        qCWarning(lcSaves) << "writing" << path << "failed:" << file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        qCWarning(lcSaves) << "cannot complete" << path << file.errorString();
        return false;
    }
    return true;
}
