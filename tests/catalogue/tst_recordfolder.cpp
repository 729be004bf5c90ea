// The record files of a working folder: listing, putting a saved record in place without ever
// losing the old one, deleting.
#include "catalogue/RecordFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <filesystem>

namespace {

void writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<missing>";
    return file.readAll();
}

} // namespace

namespace Catalogue {
// An outcome in a failed comparison: "success", or the failure's message.
char* toString(const FileOutcome& outcome) {
    return QTest::toString(outcome.ok() ? QStringLiteral("success") : outcome.message());
}
} // namespace Catalogue

class RecordFolderTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_folder = m_dir->path();
        m_temporary = Catalogue::NewTemporaryFilePath(m_folder);
    }

    // Every entry ending in ".sdg" is listed, folders and hidden files too, in the order the
    // file system gives them; other names and other spellings of the extension are not.
    void listsEntriesInFileSystemOrder() {
        for (const char* name : {"Машина.sdg", "b.sdg", "a.sdg", ".hidden.sdg", "z.sdg.bak",
                                 "$base", "UPPER.SDG", "plain", "x.sdg2"})
            writeFile(m_folder + "/" + QString::fromUtf8(name), "x");
        QVERIFY(QDir(m_folder).mkdir("folder.sdg"));

        // The same folder read by another route, in its own order.
        QStringList expected;
        for (const auto& entry : std::filesystem::directory_iterator(
                 std::filesystem::path(QFile::encodeName(m_folder).toStdString()))) {
            const QString name = QString::fromStdString(entry.path().filename().string());
            if (name.endsWith(".sdg"))
                expected << name.chopped(4);
        }
        QCOMPARE(Catalogue::ListRecordNames(m_folder), expected);
        QStringList sorted = expected;
        sorted.sort();
        QCOMPARE(sorted, (QStringList{".hidden", "a", "b", "folder", "Машина"}));
    }

    void emptyFolderListsNothing() {
        QCOMPARE(Catalogue::ListRecordNames(m_folder), QStringList());
    }

    void newRecordTakesItsName() {
        writeFile(m_temporary, "new");
        QCOMPARE(Catalogue::MoveTemporaryToRecord(m_folder, m_temporary, "a", false),
                 Catalogue::FileOutcome());
        QCOMPARE(readFile(Catalogue::RecordFilePath(m_folder, "a")), QByteArray("new"));
        QVERIFY(!QFile::exists(m_temporary));
    }

    void replacingSwapsTheWholeFile() {
        writeFile(Catalogue::RecordFilePath(m_folder, "a"), "old content, longer");
        writeFile(m_temporary, "new");
        QCOMPARE(Catalogue::MoveTemporaryToRecord(m_folder, m_temporary, "a", true),
                 Catalogue::FileOutcome());
        QCOMPARE(readFile(Catalogue::RecordFilePath(m_folder, "a")), QByteArray("new"));
        QCOMPARE(QDir(m_folder).entryList(QDir::Files | QDir::Hidden), QStringList{"a.sdg"});
    }

    // A record that appeared meanwhile is never replaced without the user's consent.
    void newRecordNeverReplacesAnExistingOne() {
        writeFile(Catalogue::RecordFilePath(m_folder, "a"), "old");
        writeFile(m_temporary, "new");
        const Catalogue::FileOutcome outcome =
            Catalogue::MoveTemporaryToRecord(m_folder, m_temporary, "a", false);
        QVERIFY(outcome.failed());
        const QString& message = outcome.message();
        QVERIFY(message.contains("Не удалось переименовать временный файл \"" +
                                 QFileInfo(m_temporary).fileName() + "\" в \"a.sdg\""));
        QVERIFY2(message.contains("Файл уже существует"), qPrintable(message));
        QCOMPARE(readFile(Catalogue::RecordFilePath(m_folder, "a")), QByteArray("old"));
        QVERIFY(!QFile::exists(m_temporary));
    }

    // A rename that fails leaves what stood under the name untouched and no temporary file.
    void failedRenameKeepsTheOldEntry() {
        const QString target = Catalogue::RecordFilePath(m_folder, "a");
        QVERIFY(QDir(m_folder).mkdir("a.sdg"));
        writeFile(target + "/inside", "kept");
        writeFile(m_temporary, "new");
        const Catalogue::FileOutcome outcome =
            Catalogue::MoveTemporaryToRecord(m_folder, m_temporary, "a", true);
        QVERIFY(outcome.failed());
        const QString& message = outcome.message();
        QVERIFY2(message.startsWith("Не удалось переименовать временный файл"),
                 qPrintable(message));
        QVERIFY(message.contains("Запись не сохранена. Прежняя запись не изменена."));
        QCOMPARE(readFile(target + "/inside"), QByteArray("kept"));
        QVERIFY(!QFile::exists(m_temporary));
    }

    void removingTheTemporaryFile() {
        QCOMPARE(Catalogue::RemoveTemporary(m_temporary), Catalogue::FileOutcome()); // none there
        writeFile(m_temporary, "x");
        QCOMPARE(Catalogue::RemoveTemporary(m_temporary), Catalogue::FileOutcome());
        QVERIFY(!QFile::exists(m_temporary));
    }

    void deleting_data() {
        QTest::addColumn<int>("entry"); // 0 a file, 1 nothing, 2 a folder
        QTest::addColumn<QString>("message");
        QTest::newRow("record file") << 0 << "";
        QTest::newRow("missing") << 1 << "Не удалось удалить файл \"a.sdg\": Файл не найден";
        QTest::newRow("folder") << 2
                                << "Не удалось удалить файл \"a.sdg\": В доступе к файлу отказано";
    }
    void deleting() {
        QFETCH(int, entry);
        QFETCH(QString, message);
        const QString path = Catalogue::RecordFilePath(m_folder, "a");
        if (entry == 0)
            writeFile(path, "x");
        if (entry == 2)
            QVERIFY(QDir(m_folder).mkdir("a.sdg"));
        const Catalogue::FileOutcome outcome = Catalogue::DeleteRecord(m_folder, "a");
        QCOMPARE(outcome.ok(), message.isEmpty());
        QCOMPARE(outcome.message(), message);
        QCOMPARE(QFileInfo(path).isDir(), entry == 2);
        QVERIFY(!QFileInfo(path).isFile());
    }

    // Every save takes a temporary name of its own, starting with "$base" and without the
    // extension, so that the catalogue never lists one.
    void temporaryNamesAreTheSavesOwn() {
        QSet<QString> names;
        for (int k = 0; k < 200; ++k) {
            const QString path = Catalogue::NewTemporaryFilePath(m_folder);
            const QString name = QFileInfo(path).fileName();
            QVERIFY2(name.startsWith("$base.") && !name.endsWith(".sdg"), qPrintable(name));
            QCOMPARE(QFileInfo(path).absolutePath(), QFileInfo(m_folder).absoluteFilePath());
            names.insert(name);
        }
        QCOMPARE(names.size(), 200);
    }

    // A name that is not valid UTF-8 (code page 1251 "Проба.sdg" from an old archive) is no
    // record name but is never dropped: it is listed apart, as code page 1251 reads it.
    void namesThatAreNotUtf8() {
        const QByteArray cp1251 = "\xcf\xf0\xee\xe1\xe0.sdg";
        // Created by its bytes: a QString path would be made valid UTF-8 on the way.
        std::FILE* file = std::fopen((QFile::encodeName(m_folder) + "/" + cp1251).constData(), "w");
        QVERIFY(file);
        std::fclose(file);
        writeFile(m_folder + "/Годный.sdg", "x");
        QCOMPARE(Catalogue::ListRecordNames(m_folder), QStringList{"Годный"});
        const std::vector<Catalogue::UnusableName> unusable =
            Catalogue::ListUnusableNames(m_folder);
        QCOMPARE(unusable.size(), size_t(1));
        QVERIFY2(unusable[0].shown == "Проба" || unusable[0].shown.size() == 5,
                 qPrintable(unusable[0].shown));
        // The temporary folder's removal cannot name it.
        QCOMPARE(std::remove((QFile::encodeName(m_folder) + "/" + cp1251).constData()), 0);
    }

    // A stamp tells every change of what stands under a record's name.
    void stampsTellChanges() {
        const QString path = Catalogue::RecordFilePath(m_folder, "a");
        const Catalogue::RecordStamp none = Catalogue::StampRecord(m_folder, "a");
        QVERIFY(!none.exists);
        writeFile(path, "one");
        const Catalogue::RecordStamp created = Catalogue::StampRecord(m_folder, "a");
        QVERIFY(created.exists);
        QVERIFY(created != none);
        QCOMPARE(Catalogue::StampRecord(m_folder, "a"), created);
        writeFile(m_temporary, "two");
        QCOMPARE(Catalogue::MoveTemporaryToRecord(m_folder, m_temporary, "a", true),
                 Catalogue::FileOutcome());
        const Catalogue::RecordStamp replaced = Catalogue::StampRecord(m_folder, "a");
        QVERIFY(replaced != created);
        writeFile(path, "sixty");
        QVERIFY(Catalogue::StampRecord(m_folder, "a") != replaced);
        QVERIFY(QFile::remove(path));
        QCOMPARE(Catalogue::StampRecord(m_folder, "a"), none);
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_folder;
    QString m_temporary;
};

QTEST_APPLESS_MAIN(RecordFolderTest)
#include "tst_recordfolder.moc"
