#include "catalogue/StartPlace.h"

#include "catalogue/RecordName.h"

#include <QDir>
#include <QFileInfo>

namespace Catalogue {
namespace {

QString absoluteFrom(const QString& base, const QString& path) {
    return QDir::cleanPath(QDir(base).absoluteFilePath(path));
}

} // namespace

StartPlace ChooseStartPlace(const QStringList& arguments, const QString& currentFolder,
                            const QString& homeFolder, const QString& documentsFolder) {
    const QString current = QDir::cleanPath(currentFolder);
    if (!arguments.isEmpty() && !arguments.first().isEmpty()) {
        const QString path = absoluteFrom(current, arguments.first());
        const QFileInfo info(path);
        // The record's name is the file name without its extension, written exactly as the
        // catalogue lists it.
        if (info.fileName().endsWith(RecordExtension) && !info.isDir())
            return {info.absolutePath(), info.fileName().chopped(RecordExtension.size()), false};
        if (info.isDir())
            return {path, QString(), false};
    }
    const bool fromMenu = current == QDir::cleanPath(homeFolder) || QDir(current).isRoot();
    if (!fromMenu)
        return {current, QString(), false};
    const QString documents =
        documentsFolder.isEmpty() ? QDir::cleanPath(homeFolder) : QDir::cleanPath(documentsFolder);
    return {absoluteFrom(documents, DocumentsSubfolder), QString(), true};
}

StartPlace SettleStartPlace(StartPlace place, const QString& fallbackFolder) {
    if (place.createFolder && !QDir().mkpath(place.folder))
        place.folder = QDir::cleanPath(fallbackFolder);
    return place;
}

} // namespace Catalogue
