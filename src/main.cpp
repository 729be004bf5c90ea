#include "app/TForm1.h"
#include "catalogue/StartPlace.h"
#include "widgets/QtTranslations.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QStandardPaths>
#include <QSystemSemaphore>

int main(int argc, char* argv[]) {
    // The start-up event: a named system-wide object held for the whole run. Nothing waits on
    // it, and it does not keep a second copy of the program from starting.
    QSystemSemaphore startupEvent(QStringLiteral("Ссудограф"), 1, QSystemSemaphore::Create);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ссудограф"));
    QApplication::setApplicationDisplayName(QStringLiteral("Ссудограф"));
    // The desktop entry and the icon installed with the program.
    QGuiApplication::setDesktopFileName(QStringLiteral(SUDOGRAF_APP_ID));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral(SUDOGRAF_APP_ID)));
    InstallRussianQtTexts(app);

    // The folder to work in and the record to open: a record file given as the argument (a
    // double click on it), else by the folder the program was started from.
    const Catalogue::StartPlace place = Catalogue::SettleStartPlace(
        Catalogue::ChooseStartPlace(
            QApplication::arguments().mid(1), QDir::currentPath(), QDir::homePath(),
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)),
        QDir::currentPath());

    TForm1 form;
    form.startIn(place);
    form.showMaximized();
    form.activateWindow();
    return QApplication::exec();
}
