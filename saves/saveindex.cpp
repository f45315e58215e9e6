#include "saveindex.h"

#include "atomicwriter.h"
#include "boundedfile.h"
#include "savelogging.h"
#include "savestreamreader.h"

#include <QDataStream>
#include <QFileInfo>
#include <QIODevice>

bool SaveIndex::exists(const QString &path) { return QFileInfo::exists(path); }

QStringList SaveIndex::read(const QString &path)
{
    QByteArray bytes;
    const BoundedFile::Result result = BoundedFile::read(path, MaxFileSize, &bytes);
    if (result == BoundedFile::Result::TooLarge)
        qCWarning(lcSaves) << path << "is too large; only the names in its first" << MaxFileSize
                           << "bytes are listed";
    else if (result != BoundedFile::Result::Ok)
        return {};

    SaveStreamReader in(bytes);
    qint32 count = 0;
    if (!in.readInt(&count))
        return {};
    QStringList names;
    for (qint32 i = 0; i < count; ++i) {
        QString name;
        if (!in.readString(&name)) {
            qCWarning(lcSaves) << path << "claims" << count << "games but holds" << names.size();
            break;
        }
        names.append(name);
    }
    return names;
}

bool SaveIndex::write(const QString &path, const QStringList &names)
{
    return AtomicWriter::write(path, [&names](QIODevice &device) {
        QDataStream out(&device);
        out.setVersion(QDataStream::Qt_4_7);
        out.setByteOrder(QDataStream::BigEndian);
        out << qint32(names.size());
        for (const QString &name : names)
            out << name;
        return out.status() == QDataStream::Ok;
    });
}
