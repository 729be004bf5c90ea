// Where the program works and what it opens when it starts: by its argument, and without one
// by the folder it was started from. Every folder is a temporary one.
#include "catalogue/StartPlace.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace Catalogue {
// Lets QCOMPARE print a StartPlace when a comparison fails: its folder, its record name in
// guillemets, and whether the folder is to be created.
char* toString(const StartPlace& place) {
    return QTest::toString(
        QStringLiteral("{%1, «%2», %3}")
            .arg(place.folder, place.recordName,
                 place.createFolder ? QStringLiteral("create") : QStringLiteral("exists")));
}
} // namespace Catalogue

class StartPlaceTest : public QObject {
    Q_OBJECT

private slots:
    // One folder tree for the whole run: the data tables name its paths.
    void initTestCase() {
        // The tree lives for the whole run, so every row's paths refer to the same folders;
        // QTemporaryDir removes it when the pointer is destroyed with the test object.
        m_root = std::make_unique<QTemporaryDir>();
        QVERIFY(m_root->isValid());
        // <root>/home/user with its documents folder, a folder of records beside it.
        for (const char* folder : {"home/user/Документы", "Кредиты/2025", "work"})
            QVERIFY(QDir(m_root->path()).mkpath(QString::fromUtf8(folder)));
        // Opening the file for writing creates it empty, and its content is never read.
        QFile record(path("Кредиты/2025/Ипотека 2.5.sdg"));
        QVERIFY(record.open(QIODevice::WriteOnly));
    }

    // The current, documents and expected folder columns are root-relative and turned into full
    // paths in the test, while the arguments are already full paths, except in one row.
    void choosesFolderAndRecord_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("documents");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("record");
        QTest::addColumn<bool>("create");

        const QString docs = QStringLiteral("home/user/Документы");
        const QString docsFolder = QStringLiteral("home/user/Документы/Ссудограф");
        QTest::newRow("a record file: its folder and its record, wherever started")
            << QStringList{path("Кредиты/2025/Ипотека 2.5.sdg")} << QStringLiteral("home/user")
            << docs << QStringLiteral("Кредиты/2025") << QStringLiteral("Ипотека 2.5") << false;
        // From <root>/work, "../Кредиты/2025" leads to <root>/Кредиты/2025, so a relative argument
        // is resolved against the given starting folder, not the process's working folder.
        QTest::newRow("a relative record file counts from the starting folder")
            << QStringList{QStringLiteral("../Кредиты/2025/Ипотека 2.5.sdg")}
            << QStringLiteral("work") << docs << QStringLiteral("Кредиты/2025")
            << QStringLiteral("Ипотека 2.5") << false;
        // The file does not exist, yet its extension alone makes it a record, and its folder
        // exists, so create stays false.
        QTest::newRow("a record file not there yet still names its folder and record")
            << QStringList{path("work/Новый.sdg")} << QStringLiteral("home/user") << docs
            << QStringLiteral("work") << QStringLiteral("Новый") << false;
        // A folder as argument gives that folder and no record name.
        QTest::newRow("a folder: that folder")
            << QStringList{path("Кредиты/2025")} << QStringLiteral("home/user") << docs
            << QStringLiteral("Кредиты/2025") << QString() << false;
        QTest::newRow("no argument from home: the documents subfolder, made when missing")
            << QStringList{} << QStringLiteral("home/user") << docs << docsFolder << QString()
            << true;
        QTest::newRow("no argument from home written with a trailing slash")
            << QStringList{} << QStringLiteral("home/user/") << docs << docsFolder << QString()
            << true;
        // The empty documents column is passed as a null string, and the subfolder then goes under
        // home instead.
        QTest::newRow("no documents folder known: the subfolder of home")
            << QStringList{} << QStringLiteral("home/user") << QString()
            << QStringLiteral("home/user/Ссудограф") << QString() << true;
        QTest::newRow("no argument from another folder: that folder")
            << QStringList{} << QStringLiteral("work") << docs << QStringLiteral("work")
            << QString() << false;
        // An argument that is neither a record nor a folder leads to the same choice as no
        // argument: here the starting folder.
        QTest::newRow("an argument that is neither record nor folder is passed over")
            << QStringList{path("work/заметки.txt")} << QStringLiteral("work") << docs
            << QStringLiteral("work") << QString() << false;
        // Upper-case ".SDG" is not a record extension, just as the catalogue listing skips
        // "UPPER.SDG".
        QTest::newRow("the extension is matched as the catalogue matches it")
            << QStringList{path("work/КРЕДИТ.SDG")} << QStringLiteral("work") << docs
            << QStringLiteral("work") << QString() << false;
    }

    void choosesFolderAndRecord() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, current);
        QFETCH(QString, documents);
        QFETCH(QString, folder);
        QFETCH(QString, record);
        QFETCH(bool, create);
        // An empty column stays a null string, because path("") would clean to the root folder
        // itself.
        const QString documentsFolder = documents.isEmpty() ? QString() : path(documents);
        const Catalogue::StartPlace expected{path(folder), record, create};
        QCOMPARE(Catalogue::ChooseStartPlace(arguments, path(current), path("home/user"),
                                             documentsFolder),
                 expected);
    }

    void fromTheRootFolderAsFromHome() {
        // Starting from the file system's root is treated like starting from home: the documents
        // subfolder, to be made.
        const Catalogue::StartPlace place = Catalogue::ChooseStartPlace(
            {}, QDir::rootPath(), path("home/user"), path("home/user/Документы"));
        QCOMPARE(place.folder, path("home/user/Документы/Ссудограф"));
        QVERIFY(place.createFolder);
    }

    // The documents subfolder is made, parents and all; a folder that cannot be made leaves
    // the program where it was started.
    void settlesTheFolder_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("create");
        QTest::addColumn<QString>("settled");
        // The tree holds "Документы", not "Documents", so both the parent and the subfolder have
        // to be made.
        QTest::newRow("made with its missing parent")
            << QStringLiteral("home/user/Documents/Ссудограф") << true
            << QStringLiteral("home/user/Documents/Ссудограф");
        QTest::newRow("already there") << QStringLiteral("home/user/Документы") << true
                                       << QStringLiteral("home/user/Документы");
        // The path passes through the record file, so the folder cannot be made and the home
        // folder passed below is chosen.
        QTest::newRow("under a file: the starting folder")
            << QStringLiteral("Кредиты/2025/Ипотека 2.5.sdg/Ссудограф") << true
            << QStringLiteral("home/user");
        // With create false the folder is returned as given, although it does not exist.
        QTest::newRow("a folder not to be made is left alone")
            << QStringLiteral("work/нет такой") << false << QStringLiteral("work/нет такой");
    }

    void settlesTheFolder() {
        QFETCH(QString, folder);
        QFETCH(bool, create);
        QFETCH(QString, settled);
        // The second argument is the folder to fall back on, and the record name must pass through
        // unchanged.
        const Catalogue::StartPlace place = Catalogue::SettleStartPlace(
            {path(folder), QStringLiteral("Кредит"), create}, path("home/user"));
        QCOMPARE(place.folder, path(settled));
        QCOMPARE(place.recordName, QStringLiteral("Кредит"));
        // The chosen folder exists when creation was asked for or the fallback was taken; only the
        // row without creation leaves it missing.
        QCOMPARE(QFileInfo(place.folder).isDir(), create || settled != folder);
    }

private:
    // The literal is read as UTF-8 so the Cyrillic folder names keep their letters.
    QString path(const char* relative) const { return path(QString::fromUtf8(relative)); }
    QString path(const QString& relative) const {
        // cleanPath removes ".." steps, doubled separators and a trailing slash, so the paths
        // built here match the cleaned ones the code returns.
        return QDir::cleanPath(m_root->path() + u'/' + relative);
    }

    std::unique_ptr<QTemporaryDir> m_root;
};

// Creates a QCoreApplication but no GUI application before running the slots.
QTEST_GUILESS_MAIN(StartPlaceTest)
#include "tst_startplace.moc"
