#include "catalogue/RecordSave.h"

#include "catalogue/RecordName.h"
#include "core/Exceptions.h"
#include "core/MessageService.h"
#include "errors/ErrorCodeTable.h"
#include "storage/RecordWriter.h"
#include "storage/SharedTextFile.h"

#include <QFileInfo>

namespace Catalogue {
namespace {

// Tries a few fresh names: another save that took the same one is all but impossible.
constexpr int TemporaryNameAttempts = 100;

// Writes the lines whole into a new temporary file of the folder and puts them on the disk.
// The temporary file's path, or a failure (and no temporary file left behind).
FileOutcome writeTemporary(const QString& folder, const QStringList& plainLines,
                           SharedTextFile& file, const std::function<void(int)>& afterLine,
                           QString& temporaryPath) {
    temporaryPath.clear();
    try {
        for (int attempt = 0; attempt < TemporaryNameAttempts && temporaryPath.isEmpty();
             ++attempt) {
            const QString path = NewTemporaryFilePath(folder);
            if (file.createNew(path))
                temporaryPath = path;
        }
        if (temporaryPath.isEmpty())
            InOut::raise(InOut::FileExists);
        Storage::WriteLines(file, plainLines, 0, plainLines.size(), afterLine);
        file.sync();
        file.close();
    } catch (const EInOutError& error) {
        file.closeQuietly();
        QString message =
            QStringLiteral("Не удалось записать временный файл \"") +
            QFileInfo(temporaryPath.isEmpty() ? TemporaryFilePrefix : temporaryPath).fileName() +
            QStringLiteral("\": ") + ErrorCodeText(static_cast<unsigned>(error.errorCode()));
        if (!temporaryPath.isEmpty())
            if (const FileOutcome removed = RemoveTemporary(temporaryPath); removed.failed())
                message += MessageLineBreak + removed.message();
        temporaryPath.clear();
        return FileOutcome::Failure(message);
    }
    return {};
}

} // namespace

QString OverwriteQuestion(const QString& name) {
    return QStringLiteral("Запись \"") + name + QStringLiteral(" \"уже существует.") +
           MessageLineBreak + MessageLineBreak + QStringLiteral("Перезаписать???");
}

QString ChangedMeanwhileMessage(const QString& name) {
    return QStringLiteral("Файл записи «") + name + RecordExtension +
           QStringLiteral("» только что создан, изменён или удалён другой программой.") +
           MessageLineBreak + QStringLiteral("Запись ещё не сохранена.");
}

SaveResult SaveRecordFile(const QString& folder, const QString& name, const QStringList& plainLines,
                          SharedTextFile& file, MessageService& messages,
                          const std::function<void(int)>& afterLine,
                          const std::optional<RecordStamp>& loaded) {
    QString temporary;
    if (const FileOutcome written = writeTemporary(folder, plainLines, file, afterLine, temporary);
        written.failed()) {
        messages.showMessage(written.message() + NotSavedNote(RecordExists(folder, name)));
        return SaveResult::Failed;
    }
    const auto fail = [&](const QString& message) {
        messages.showMessage(message);
        return SaveResult::Failed;
    };
    // The record the loan came from may have been saved or deleted by another copy since.
    std::optional<RecordStamp> expected = loaded;
    for (;;) {
        // What the user decides on: the record as it stands now.
        const RecordStamp seen = StampRecord(folder, name);
        if (expected && seen != *expected)
            messages.showMessage(ChangedMeanwhileMessage(name));
        expected.reset();
        if (seen.exists && !messages.askYesNo(OverwriteQuestion(name))) {
            if (const FileOutcome removed = RemoveTemporary(temporary); removed.failed())
                messages.showMessage(removed.message());
            return SaveResult::Declined;
        }
        bool changed = false;
        FileOutcome moved;
        {
            const FolderLock lock(folder);
            if (lock.outcome().failed()) {
                QString message = lock.outcome().message() + NotSavedNote(seen.exists);
                if (const FileOutcome removed = RemoveTemporary(temporary); removed.failed())
                    message += MessageLineBreak + removed.message();
                return fail(message);
            }
            // Another copy may have saved or deleted the record since: then the user decides
            // again, on what is there now.
            changed = StampRecord(folder, name) != seen;
            if (!changed)
                moved = MoveTemporaryToRecord(folder, temporary, name, seen.exists);
        }
        if (!changed)
            return moved.ok() ? SaveResult::Saved : fail(moved.message());
        messages.showMessage(ChangedMeanwhileMessage(name));
    }
}

} // namespace Catalogue
