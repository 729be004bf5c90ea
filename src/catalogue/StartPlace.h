#pragma once

#include <QString>
#include <QStringList>

// Where the program works and what it opens when it starts. Every folder is handed in: the
// program's arguments, the folder it was started from, the user's home and documents folders.
namespace Catalogue {

// The subfolder of the documents folder that holds the records of a program started from a
// menu.
inline const QString DocumentsSubfolder = QStringLiteral("Ссудограф");

struct StartPlace {
    // The working folder, an absolute path.
    QString folder;
    // The record to load once the catalogue is read; empty when none was named.
    QString recordName;
    // Whether the folder is the documents subfolder, which is created when it is missing.
    bool createFolder = false;

    bool operator==(const StartPlace&) const = default;
};

// arguments: the program's arguments after its own name (what a double click on a record file
// gives is that file's path). Relative paths count from currentFolder.
//  - A record file "<name>.sdg" as the first argument: its folder, and that record.
//  - A folder as the first argument: that folder.
//  - Nothing else given, started from the home folder or the root folder (as a menu starts
//    a program): the "Ссудограф" subfolder of the documents folder (of the home folder when no
//    documents folder is known).
//  - Otherwise: the folder it was started from.
StartPlace ChooseStartPlace(const QStringList& arguments, const QString& currentFolder,
                            const QString& homeFolder, const QString& documentsFolder);

// Creates the start place's folder when it asks for that. When the folder is missing and
// cannot be made, the program works in fallbackFolder (where it was started) instead.
StartPlace SettleStartPlace(StartPlace place, const QString& fallbackFolder);

} // namespace Catalogue
