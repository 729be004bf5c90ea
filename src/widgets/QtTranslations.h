#pragma once

#include <QString>

class QCoreApplication;

// Qt's own texts (the standard buttons "Да", "Нет", "Отмена", the file and print dialogs, the
// edit menus of text fields) in Russian, whatever the system's language: the program speaks
// Russian only.
//
// Loads Qt's Russian translation from the folder (Qt's translations folder unless another is
// given) and installs it in the application, which owns it. False when it is not there; the
// standard texts then stay English.
bool InstallRussianQtTexts(QCoreApplication& app, const QString& folder = QString());
