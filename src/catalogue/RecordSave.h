#pragma once

#include "catalogue/RecordFolder.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class MessageService;
class SharedTextFile;

// Saving a record file into a folder that another copy of the program may be using at the same
// moment. The lines are written whole into a temporary file of the save's own, created new
// (never through a link, never into an existing file) and synced to the disk; then, under the
// folder's lock, the record file is checked once more and the temporary file renamed onto it.
// A record that another copy created, replaced, rewrote or deleted since the user was asked is
// never overwritten unnoticed: the user is told and asked again. Nothing is ever asked while
// the lock is held.
namespace Catalogue {

enum class SaveResult {
    Saved,    // the record file holds the new record
    Declined, // the user kept the existing record
    Failed,   // the record was not saved; the user has been told why
};

// The question before an existing record is replaced.
QString OverwriteQuestion(const QString& name);
// What the user is told when the record changed on the disk after the question was answered.
QString ChangedMeanwhileMessage(const QString& name);

// Saves the plain lines as the record file of the name, asking through messages before an
// existing record is replaced; every failure is told through messages. afterLine is called
// with the number of each line written. loaded is the record file as it stood when the loan
// being saved was loaded from it: when the record has changed on the disk since, the user is
// told before being asked.
SaveResult SaveRecordFile(const QString& folder, const QString& name, const QStringList& plainLines,
                          SharedTextFile& file, MessageService& messages,
                          const std::function<void(int)>& afterLine = {},
                          const std::optional<RecordStamp>& loaded = std::nullopt);

} // namespace Catalogue
