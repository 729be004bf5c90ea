#include "catalogue/RecordFolder.h"

#include "catalogue/RecordName.h"
#include "core/Exceptions.h"
#include "core/MessageService.h"
#include "errors/ErrorCodeTable.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringDecoder>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#if defined(Q_OS_UNIX)
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#if defined(Q_OS_WIN)
#include <io.h>
#endif

namespace Catalogue {
namespace {

// Whether the folder holds an entry of that path, a dangling symbolic link included.
bool entryExists(const QString& path) {
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

std::filesystem::path nativePath(const QString& path) {
    return std::filesystem::path(QDir::toNativeSeparators(path).toStdU16String());
}

// The Russian description of a failed file operation.
QString reason(InOut::Operation operation, int osError, QFileDevice::FileError error,
               const QString& path) {
    return ErrorCodeText(static_cast<unsigned>(InOut::numberFor(operation, osError, error, path)));
}

QString quoted(const QString& text) {
    return u'"' + text + u'"';
}

// Makes a finished rename in the folder last through a power loss. Where the folder cannot be
// synchronised the rename has still happened; nothing is reported.
void syncFolder([[maybe_unused]] const QString& folder) {
#if defined(Q_OS_UNIX)
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#endif
}

// Renames without replacing: fails with EEXIST when the target exists. Returns errno, or 0.
int renameNoReplace(const QString& from, const QString& to) {
#if defined(Q_OS_LINUX)
    if (::renameat2(AT_FDCWD, QFile::encodeName(from).constData(), AT_FDCWD,
                    QFile::encodeName(to).constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // The file system cannot rename without replacing: a hard link can only be new.
    if (::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0) {
        ::unlink(QFile::encodeName(from).constData());
        return 0;
    }
    if (errno != EPERM && errno != ENOTSUP)
        return errno;
#endif
    if (entryExists(to))
        return EEXIST;
    std::error_code ec;
    std::filesystem::rename(nativePath(from), nativePath(to), ec);
    return ec.value();
}

} // namespace

QString RecordFilePath(const QString& folder, const QString& name) {
    return QDir(folder).filePath(name + RecordExtension);
}

QString NewTemporaryFilePath(const QString& folder) {
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString name = TemporaryFilePrefix + u'.';
    for (int k = 0; k < 10; ++k)
        name += QLatin1Char(letters[QRandomGenerator::system()->bounded(36)]);
    return QDir(folder).filePath(name);
}

namespace {

// The folder's entries ending in ".sdg", in the file system's order: each name as text when it
// is valid UTF-8 (into names), shown as code page 1251 reads it otherwise (into unusable).
void listEntries(const QString& folder, QStringList* names, std::vector<UnusableName>* unusable) {
#if defined(Q_OS_UNIX)
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return;
    const QByteArray extension = RecordExtension.toUtf8();
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray bytes(entry->d_name);
        if (!bytes.endsWith(extension))
            continue;
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString decoded = QString(utf8(bytes)).chopped(RecordExtension.size());
        if (!utf8.hasError()) {
            if (names)
                *names << decoded;
            continue;
        }
        if (!unusable)
            continue;
        QStringDecoder cp1251("windows-1251");
        QString shown = decoded;
        if (cp1251.isValid()) {
            const QString read = cp1251(bytes);
            if (!cp1251.hasError())
                shown = read.chopped(RecordExtension.size());
        }
        unusable->push_back({shown});
    }
    ::closedir(dir);
#else
    if (!names)
        return;
    QDirIterator it(folder, {QStringLiteral("*") + RecordExtension},
                    QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot |
                        QDir::CaseSensitive);
    while (it.hasNext()) {
        const QString fileName = it.nextFileInfo().fileName();
        *names << fileName.left(fileName.size() - RecordExtension.size());
    }
#endif
}

} // namespace

QStringList ListRecordNames(const QString& folder) {
    QStringList names;
    listEntries(folder, &names, nullptr);
    return names;
}

std::vector<UnusableName> ListUnusableNames(const QString& folder) {
    std::vector<UnusableName> unusable;
    listEntries(folder, nullptr, &unusable);
    return unusable;
}

RecordEntries ListRecordEntries(const QString& folder) {
    RecordEntries entries;
    listEntries(folder, &entries.names, &entries.unusable);
    return entries;
}

bool RecordExists(const QString& folder, const QString& name) {
    return entryExists(RecordFilePath(folder, name));
}

RecordStamp StampRecord(const QString& folder, const QString& name) {
    RecordStamp stamp;
#if defined(Q_OS_UNIX)
    struct stat info {};
    if (::lstat(QFile::encodeName(RecordFilePath(folder, name)).constData(), &info) != 0)
        return stamp;
    stamp.exists = true;
    stamp.device = static_cast<std::uint64_t>(info.st_dev);
    stamp.inode = static_cast<std::uint64_t>(info.st_ino);
    stamp.size = static_cast<std::int64_t>(info.st_size);
    stamp.modified = std::int64_t(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
    stamp.changed = std::int64_t(info.st_ctim.tv_sec) * 1'000'000'000 + info.st_ctim.tv_nsec;
#else
    const QFileInfo info(RecordFilePath(folder, name));
    if (!entryExists(info.filePath()))
        return stamp;
    stamp.exists = true;
    stamp.size = info.size();
    stamp.modified = info.lastModified().toMSecsSinceEpoch() * 1'000'000;
    stamp.changed = info.metadataChangeTime().toMSecsSinceEpoch() * 1'000'000;
#endif
    return stamp;
}

FolderLock::FolderLock(const QString& folder)
    : m_lock(QDir(folder).filePath(FolderLockFileName)) {
    // A rename or a deletion takes a moment: a lock held for longer than this belongs to a
    // copy that hangs or has gone.
    m_lock.setStaleLockTime(10'000);
    if (m_lock.tryLock(15'000))
        return;
    QString why;
    switch (m_lock.error()) {
    case QLockFile::LockFailedError:
        why = QStringLiteral("папку записей занимает другая копия программы");
        break;
    case QLockFile::PermissionError:
        why = ErrorCodeText(InOut::AccessDenied);
        break;
    default:
        why = QStringLiteral("неизвестная ошибка");
        break;
    }
    m_outcome = FileOutcome::Failure(QStringLiteral("Не удалось занять файл блокировки ") +
                                     quoted(FolderLockFileName) + QStringLiteral(": ") + why);
}

QString NotSavedNote(bool recordKept) {
    QString note = MessageLineBreak + QStringLiteral("Запись не сохранена.");
    if (recordKept)
        note += QStringLiteral(" Прежняя запись не изменена.");
    return note;
}

FileOutcome MoveTemporaryToRecord(const QString& folder, const QString& temporaryPath,
                                  const QString& name, bool replace) {
    const QString& from = temporaryPath;
    const QString to = RecordFilePath(folder, name);
    int osError = 0;
    if (replace) {
        // One rename replaces the old record: there is no moment without a record file.
        std::error_code ec;
        std::filesystem::rename(nativePath(from), nativePath(to), ec);
        osError = ec.value();
    } else {
        osError = renameNoReplace(from, to);
    }
    if (osError == 0) {
        syncFolder(folder);
        return {};
    }
    QString message = QStringLiteral("Не удалось переименовать временный файл ") +
                      quoted(QFileInfo(from).fileName()) + QStringLiteral(" в ") +
                      quoted(name + RecordExtension) + QStringLiteral(": ") +
                      reason(InOut::Operation::Rename, osError, QFileDevice::RenameError, to) +
                      NotSavedNote(replace);
    if (const FileOutcome removed = RemoveTemporary(from); removed.failed())
        message += MessageLineBreak + removed.message();
    return FileOutcome::Failure(message);
}

FileOutcome RemoveTemporary(const QString& path) {
    if (!entryExists(path))
        return {};
    QFile file(path);
    if (file.remove())
        return {};
    return FileOutcome::Failure(QStringLiteral("Не удалось удалить временный файл ") +
                                quoted(QFileInfo(path).fileName()) + QStringLiteral(": ") +
                                reason(InOut::Operation::Remove, 0, file.error(), path));
}

FileOutcome DeleteRecord(const QString& folder, const QString& name) {
    const QString path = RecordFilePath(folder, name);
    const FolderLock lock(folder);
    if (lock.outcome().failed())
        return FileOutcome::Failure(QStringLiteral("Не удалось удалить файл ") +
                                    quoted(name + RecordExtension) + QStringLiteral(". ") +
                                    lock.outcome().message());
    QFile file(path);
    if (file.remove())
        return {};
    // A folder under the record's name is not a record file, and is never removed.
    const QFileInfo info(path);
    const QString why = info.isDir() ? ErrorCodeText(InOut::AccessDenied)
                                     : reason(InOut::Operation::Remove, 0, file.error(), path);
    return FileOutcome::Failure(QStringLiteral("Не удалось удалить файл ") +
                                quoted(name + RecordExtension) + QStringLiteral(": ") + why);
}

} // namespace Catalogue
