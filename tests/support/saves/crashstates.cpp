// SPDX-FileCopyrightText: 2026 The Plaguetrade developers
// SPDX-License-Identifier: MIT

#include "crashstates.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace {

// What became of an unsynced write.
enum WriteOutcome { Whole, Missing, FirstHalf, SizeOnly, HalfThenZeros, WriteOutcomes };

// One operation with its paths made relative to root and its file resolved to an inode, which is
// an index into the contents replayed by build().
struct Step
{
    FileOperation::Kind kind;
    QString path; // relative
    QString target; // relative, Rename
    // Stays -1 when a Rename or Unlink names a path with no live file at that point in the
    // sequence.
    int inode = -1; // the file a Create, Write, SyncFile, Rename or Unlink concerns
    qint64 offset = 0;
    QByteArray bytes;
    // Holds the parent of path, and for a Rename also the parent of target; a directory change
    // persists only when each of them is synced.
    QStringList directories; // whose sync makes a Create, Rename or Unlink stay
};

QString directoryOf(const QString &relative)
{
    const int slash = relative.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : relative.left(slash);
}

// Only these kinds change directory entries, so only they depend on a directory sync.
bool changesDirectory(FileOperation::Kind kind)
{
    return kind == FileOperation::Kind::Create || kind == FileOperation::Kind::Rename
        || kind == FileOperation::Kind::Unlink;
}

// Grows the content with zeros when the write reaches past its end. For example, 4 bytes of
// content with 2 bytes written at offset 6 gives 8 bytes, with bytes 4 and 5 zero.
void place(QByteArray &content, qint64 offset, const QByteArray &bytes)
{
    if (content.size() < offset + bytes.size())
        content.resize(offset + bytes.size(), '\0');
    std::copy(bytes.cbegin(), bytes.cend(), content.begin() + offset);
}

// Applies one possible fate of a write. For "hello", half is 2: FirstHalf places "he", SizeOnly
// places five zeros, and HalfThenZeros places "he" and three zeros. In each case the file grows to
// offset + 5 except after Missing or FirstHalf.
void applyWrite(QByteArray &content, const Step &step, int outcome)
{
    const qint64 half = step.bytes.size() / 2;
    switch (outcome) {
    case Whole:
        place(content, step.offset, step.bytes);
        break;
    case Missing:
        break;
    case FirstHalf:
        place(content, step.offset, step.bytes.left(half));
        break;
    case SizeOnly:
        place(content, step.offset, QByteArray(step.bytes.size(), '\0'));
        break;
    case HalfThenZeros:
        place(content, step.offset, step.bytes.left(half) + QByteArray(step.bytes.size() - half, '\0'));
        break;
    }
}

// The SHA-256 of the serialised disk, used to recognise a disk state already collected.
QByteArray keyOf(const CrashStates::Disk &disk)
{
    QByteArray serialised;
    QDataStream out(&serialised, QIODevice::WriteOnly);
    out << disk;
    return QCryptographicHash::hash(serialised, QCryptographicHash::Sha256);
}

} // namespace

// First resolves every operation to a Step. Then, for each cut from firstCut to the last step, it
// enumerates every choice of fate for the steps before the cut that were never synced. It replays
// each choice from the initial disk and keeps each distinct result. limitPerCut bounds the number
// of choices at any one cut.
CrashStates::Result CrashStates::build(const QString &root, const Disk &before,
    const QVector<FileOperation> &operations, qint64 limitPerCut, int firstCut)
{
    Result result;
    const QDir rootDirectory(root);

    // The files before the sequence are inodes 0..n-1, created ones follow.
    QVector<QByteArray> initialContents;
    // Maps each initial path to its inode, i.e. its position in initialContents.
    QMap<QString, int> initialNames;
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        initialNames.insert(it.key(), int(initialContents.size()));
        initialContents.append(it.value());
    }
    // A created file's inode is its operation.file index offset by this, so created file 0 is
    // inode firstCreated.
    const int firstCreated = int(initialContents.size());

    // Which file each step concerns, from the names as the sequence left them
    // step by step: a rename that persists without the create before it still
    // moves that file.
    QVector<Step> steps;
    // Tracks the names as they would be if every step so far persisted; only rename and unlink
    // read it to find their inode.
    QMap<QString, int> live = initialNames;
    for (const FileOperation &operation : operations) {
        Step step;
        step.kind = operation.kind;
        step.path = rootDirectory.relativeFilePath(operation.path);
        // A relative path starting with ".." lies outside root. The build then stops with an error
        // and no states.
        if (step.path.startsWith(QLatin1String(".."))) {
            result.error = QStringLiteral("%1 is outside %2").arg(operation.path, root);
            return result;
        }
        // For a SyncDirectory, path is itself the directory, which the persistence checks compare
        // against.
        step.directories << directoryOf(step.path);
        step.offset = operation.offset;
        step.bytes = operation.bytes;
        switch (operation.kind) {
        case FileOperation::Kind::Create:
            step.inode = firstCreated + operation.file;
            live.insert(step.path, step.inode);
            break;
        case FileOperation::Kind::Write:
        case FileOperation::Kind::SyncFile:
        case FileOperation::Kind::Close:
            step.inode = firstCreated + operation.file;
            break;
        case FileOperation::Kind::Rename:
            step.target = rootDirectory.relativeFilePath(operation.target);
            step.directories << directoryOf(step.target);
            // Looked up before the old name is removed; -1 if no live file has this name.
            step.inode = live.value(step.path, -1);
            live.remove(step.path);
            live.insert(step.target, step.inode);
            break;
        case FileOperation::Kind::Unlink:
            step.inode = live.value(step.path, -1);
            live.remove(step.path);
            break;
        case FileOperation::Kind::SyncDirectory:
            // The root, given as ".", becomes a null string, so it matches directoryOf() for files
            // directly under root.
            step.path = step.path == QLatin1String(".") ? QString() : step.path;
            break;
        }
        steps.append(step);
    }

    // Shared across all cuts, so a state reachable at several cuts is listed once.
    QSet<QByteArray> seen;
    // cut is the number of steps that happened before the crash; cut == steps.size() is a crash
    // after the last step.
    for (int cut = firstCut; cut <= steps.size(); ++cut) {
        ++result.cuts;
        // Each step before the cut is on the disk for sure, or may be lost.
        QVector<int> optional;
        QVector<int> radix;
        qint64 possible = 1;
        for (int i = 0; i < cut; ++i) {
            const Step &step = steps[i];
            bool stays = true;
            // A write stays only if a SyncFile of the same inode follows it before the cut.
            if (step.kind == FileOperation::Kind::Write) {
                stays = false;
                for (int j = i + 1; j < cut && !stays; ++j)
                    stays = steps[j].kind == FileOperation::Kind::SyncFile && steps[j].inode == step.inode;
            } else if (changesDirectory(step.kind)) {
                // A directory change stays only if every directory it touches is synced afterwards
                // before the cut, so a rename across directories needs both synced.
                for (const QString &directory : step.directories) {
                    bool synced = false;
                    for (int j = i + 1; j < cut && !synced; ++j)
                        synced = steps[j].kind == FileOperation::Kind::SyncDirectory
                            && steps[j].path == directory;
                    stays = stays && synced;
                }
            }
            // Steps that stay, and every SyncFile, Close and SyncDirectory, are fixed; only
            // unsynced writes and directory changes become optional.
            if (stays || !(step.kind == FileOperation::Kind::Write || changesDirectory(step.kind)))
                continue;
            optional.append(i);
            // A write has five fates and a directory change two. possible is their product: two
            // unsynced writes and an unsynced rename give 5 * 5 * 2 = 50.
            radix.append(step.kind == FileOperation::Kind::Write ? WriteOutcomes : 2);
            possible *= radix.last();
            // Checked as the product grows, so an oversized cut fails before any disk is built.
            if (possible > limitPerCut) {
                result.error = QStringLiteral("the cut before step %1 leaves more than %2 possible disks")
                                   .arg(cut)
                                   .arg(limitPerCut);
                return result;
            }
        }
        result.largestCut = qMax(result.largestCut, possible);

        // Counts through every choice of what became of the optional steps.
        QVector<int> choice(optional.size(), 0);
        for (qint64 n = 0; n < possible; ++n) {
            // Every choice is replayed from the initial contents and names.
            QVector<QByteArray> contents = initialContents;
            // Sized for the initial files plus one slot per operation, for the created inodes.
            contents.resize(firstCreated + operations.size());
            QMap<QString, int> names = initialNames;
            int next = 0;
            for (int i = 0; i < cut; ++i) {
                const Step &step = steps[i];
                // A step that is not optional takes 0, which is Whole for a write and "stays" for
                // a directory change.
                int outcome = Whole; // for a directory change: 0 stays, 1 lost
                // optional is in ascending step order, so next walks it alongside i.
                if (next < optional.size() && optional[next] == i)
                    outcome = choice[next++];
                switch (step.kind) {
                // If the create is lost, the file has no name, but writes still reach its inode.
                // It shows on disk only if a kept rename names it later.
                case FileOperation::Kind::Create:
                    if (outcome == 0)
                        names.insert(step.path, step.inode);
                    break;
                case FileOperation::Kind::Write:
                    applyWrite(contents[step.inode], step, outcome);
                    break;
                case FileOperation::Kind::Rename:
                    // A rename with no known file does nothing. The old name is removed only if it
                    // still refers to this file, so the target appears even when the create before
                    // it was lost.
                    if (outcome == 0 && step.inode >= 0) {
                        if (names.value(step.path, -1) == step.inode)
                            names.remove(step.path);
                        names.insert(step.target, step.inode);
                    }
                    break;
                case FileOperation::Kind::Unlink:
                    // Removes the name only if it still refers to the file this unlink concerned.
                    if (outcome == 0 && names.value(step.path, -1) == step.inode)
                        names.remove(step.path);
                    break;
                case FileOperation::Kind::SyncFile:
                case FileOperation::Kind::Close:
                case FileOperation::Kind::SyncDirectory:
                    break;
                }
            }
            // Only named files go into the disk; contents of inodes with no name are dropped.
            Disk disk;
            for (auto it = names.cbegin(); it != names.cend(); ++it)
                disk.insert(it.key(), contents[it.value()]);
            // built counts every choice, while states holds only the distinct disks.
            ++result.built;
            if (!seen.contains(keyOf(disk))) {
                seen.insert(keyOf(disk));
                result.states.append(disk);
            }
            // Advances like an odometer, with digit 0 first and a carry when a digit reaches its
            // radix. With radices {5, 2}, {4, 0} becomes {0, 1}.
            for (int digit = 0; digit < choice.size(); ++digit) {
                if (++choice[digit] < radix[digit])
                    break;
                choice[digit] = 0;
            }
        }
    }
    return result;
}

// Records every file under root recursively, hidden and system files included, keyed by path
// relative to root. Unreadable files and directories without files are left out.
CrashStates::Disk CrashStates::snapshot(const QString &root)
{
    Disk disk;
    const QDir rootDirectory(root);
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            disk.insert(rootDirectory.relativeFilePath(path), file.readAll());
    }
    return disk;
}

// Creates parent directories as needed and overwrites each file. It stops at the first failure and
// returns false, keeping the files already written. Files under root that are not in disk are left
// untouched.
bool CrashStates::materialise(const Disk &disk, const QString &root)
{
    for (auto it = disk.cbegin(); it != disk.cend(); ++it) {
        const QString path = root + QLatin1Char('/') + it.key();
        QFile file(path);
        if (!QDir().mkpath(QFileInfo(path).path()) || !file.open(QIODevice::WriteOnly)
            || file.write(it.value()) != it.value().size())
            return false;
    }
    return true;
}
