#include "atomicwriter.h"

#include "savelogging.h"

#include <QSaveFile>

bool AtomicWriter::write(const QString &path, const std::function<bool(QIODevice &)> &fill)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qCWarning(lcSaves) << "cannot write" << path << file.errorString();
        return false;
    }
    if (!fill(file)) {
        qCWarning(lcSaves) << "writing" << path << "failed:" << file.errorString();
        file.cancelWriting();
        return false;
    }
    // Buffered data is only flushed here, so a full disk often shows up at commit.
    if (!file.commit()) {
        qCWarning(lcSaves) << "cannot complete" << path << file.errorString();
        return false;
    }
    return true;
}
