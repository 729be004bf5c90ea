#pragma once

#include <QLockFile>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <utility>
#include <vector>

// The record files of the working folder: every saved loan is the file "<name>.sdg" there. The
// folder is always handed in; nothing here reads the process's current directory.
namespace Catalogue {

// Every temporary file a save writes completely before it becomes the record file starts with
// this; each save takes a name of its own after it ("$base.k3x9q2za"), so that two copies of
// the program never write into one file. Without the extension the catalogue never lists one.
inline const QString TemporaryFilePrefix = QStringLiteral("$base");
// The lock file that two copies of the program take, one at a time, for a rename or a deletion
// in the folder.
inline const QString FolderLockFileName = QStringLiteral("$lock");

// The path of the record file of a name.
QString RecordFilePath(const QString& folder, const QString& name);
// A fresh temporary file path of the folder, unique with all likelihood; whoever creates it
// must still create it new (SharedTextFile::createNew) and take another when it is taken.
QString NewTemporaryFilePath(const QString& folder);

// The names of every entry of the folder whose name ends in ".sdg" (the extension cut off),
// in the order the file system gives them: directories and hidden entries included, the
// extension matched exactly as it is written.
QStringList ListRecordNames(const QString& folder);

// An entry of the folder whose name ends in ".sdg" but is not valid UTF-8 (written by an older
// system in another code page): it cannot be named as a record, so it is only shown, under
// its name as the code page 1251 reads it.
struct UnusableName {
    QString shown;
};
// Every such entry of the folder.
std::vector<UnusableName> ListUnusableNames(const QString& folder);

// Both lists from one reading of the folder, as a scan of the catalogue takes them.
struct RecordEntries {
    QStringList names;
    std::vector<UnusableName> unusable;
};
RecordEntries ListRecordEntries(const QString& folder);

// Whether anything (a file or a folder) stands under the name.
bool RecordExists(const QString& folder, const QString& name);

// What stands under a record's name, as far as telling a change goes: nothing, or an entry
// with its identity, size and times. Two stamps differ when the record has been replaced,
// rewritten, created or deleted between them.
struct RecordStamp {
    bool exists = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modified = 0; // nanoseconds
    std::int64_t changed = 0;  // nanoseconds
    bool operator==(const RecordStamp&) const = default;
};
RecordStamp StampRecord(const QString& folder, const QString& name);

// The outcome of a file operation: success, or a failure with the Russian message that tells
// the user what failed and why.
class FileOutcome {
public:
    // Success.
    FileOutcome() = default;
    static FileOutcome Failure(QString message) { return FileOutcome(std::move(message)); }

    bool ok() const { return !m_failed; }
    bool failed() const { return m_failed; }
    // The failure's message; empty on success.
    const QString& message() const { return m_message; }

    bool operator==(const FileOutcome&) const = default;

private:
    explicit FileOutcome(QString message)
        : m_failed(true)
        , m_message(std::move(message)) {}

    bool m_failed = false;
    QString m_message;
};

// Renames and deletions in a folder, one copy of the program at a time: the lock file of the
// folder is taken for as long as the object lives (never while a question is open). A lock
// left by a copy that ended without letting it go is taken over.
class FolderLock {
public:
    explicit FolderLock(const QString& folder);
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    // Success when the lock is held; otherwise why it could not be taken.
    const FileOutcome& outcome() const { return m_outcome; }

private:
    QLockFile m_lock;
    FileOutcome m_outcome;
};

// The end of every message of a save that failed: the record is not saved, and a record of
// that name that existed is unchanged.
QString NotSavedNote(bool recordKept);

// Puts the completely written temporary file in place of the record file, in one atomic
// rename: at every moment the record file is either the old one whole or the new one whole.
// replace false: the record must not exist yet, and an existing one is never replaced.
// On failure the temporary file is removed and the record file stays as it was. The caller
// holds the folder's lock.
FileOutcome MoveTemporaryToRecord(const QString& folder, const QString& temporaryPath,
                                  const QString& name, bool replace);

// Removes a temporary file, if it is there.
FileOutcome RemoveTemporary(const QString& temporaryPath);

// Deletes the record file of a name, under the folder's lock.
FileOutcome DeleteRecord(const QString& folder, const QString& name);

} // namespace Catalogue
