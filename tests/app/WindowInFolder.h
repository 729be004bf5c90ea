#pragma once

#include "app/TForm1.h"
#include "support/ScriptedMessages.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// A window with scripted message boxes that works in a folder of its own inside a temporary
// one, for the tests of what the window does with the working folder. A test class derives
// from it beside QObject, opens it in its init() and closes it in its cleanup().
class WindowInFolder {
protected:
    // The temporary folder; the working folder is its subfolder `subfolder`, or the temporary
    // folder itself when that is empty. A working folder inside the temporary one lets a test
    // see whatever is written or deleted beside it.
    bool openWindow(const QString& subfolder = QString()) {
        m_dir = std::make_unique<QTemporaryDir>();
        if (!m_dir->isValid() || (!subfolder.isEmpty() && !QDir(m_dir->path()).mkdir(subfolder)))
            return false;
        m_folder = subfolder.isEmpty() ? m_dir->path() : m_dir->path() + u'/' + subfolder;
        m_messages = std::make_unique<ScriptedMessages>();
        m_form = std::make_unique<TForm1>(*m_messages);
        m_form->setWorkingFolder(m_folder);
        return true;
    }
    void closeWindow() {
        m_form.reset();
        m_messages.reset();
        m_dir.reset();
    }

    TForm1& f() { return *m_form; }

    // Shows the window and lets its first activation run.
    void start() {
        f().show();
        f().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
        QCoreApplication::processEvents();
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_folder;
    std::unique_ptr<ScriptedMessages> m_messages;
    std::unique_ptr<TForm1> m_form;
};
