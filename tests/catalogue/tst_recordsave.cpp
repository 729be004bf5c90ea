// Saving a record file: the temporary file is the save's own, whatever stands in the folder,
// and a record changed by another program after the question is never overwritten unnoticed.
#include "catalogue/RecordSave.h"
#include "storage/SharedTextFile.h"
#include "support/RecordFiles.h"
#include "support/ScriptedMessages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <functional>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

QStringList loanLines(const QString& name, const QString& amount) {
    Storage::Record loan =
        RecordFiles::Loan(name, QDate(2020, 1, 1), RecordFiles::Monthly(QDate(2021, 1, 1), 3));
    loan[Loan::Field::ESummCred] = amount;
    return RecordFiles::PlainLines(loan);
}

// Scripted answers that also act while a question is open, as another program might.
class Meddling : public ScriptedMessages {
public:
    std::function<void()> whileAsking;
    bool askYesNo(const QString& text) override {
        if (whileAsking)
            std::exchange(whileAsking, {})();
        return ScriptedMessages::askYesNo(text);
    }
};

} // namespace

class RecordSaveTest : public QObject {
    Q_OBJECT

private slots:
    // The working folder inside a temporary one, beside which a file outside it can lie.
    void init() {
        m_dir.emplace();
        m_folder = QDir(m_dir->path()).filePath("work");
        QVERIFY(m_dir->isValid() && QDir().mkpath(m_folder));
    }

    // Whatever was planted under the old temporary name "$base" (a link to a file outside
    // the folder, a hard link to another record, a pipe) is neither written nor waited on,
    // and the record saved is a file of its own.
    void plantedTemporaryNames_data() {
        QTest::addColumn<QString>("planted");
        QTest::newRow("symbolic link out of the folder") << "symlink";
        QTest::newRow("hard link to a record") << "hardlink";
        QTest::newRow("pipe") << "fifo";
    }
    void plantedTemporaryNames() {
        QFETCH(QString, planted);
        const QString outside = m_dir->path() + "/outside";
        RecordFiles::WriteLines(m_dir->path(), "outside", {"untouched"});
        RecordFiles::WriteLines(m_folder, "Другой.sdg", loanLines("Другой", "5"));
        const QByteArray outsideBefore = fileBytes(outside);
        const QByteArray otherBefore = fileBytes(m_folder + "/Другой.sdg");
        const QByteArray base = QFile::encodeName(m_folder + "/$base");
        if (planted == "symlink")
            QVERIFY(::symlink(QFile::encodeName(outside).constData(), base.constData()) == 0);
        else if (planted == "hardlink")
            QVERIFY(::link(QFile::encodeName(m_folder + "/Другой.sdg").constData(),
                           base.constData()) == 0);
        else
            QVERIFY(::mkfifo(base.constData(), 0600) == 0);

        ScriptedMessages messages;
        SharedTextFile file;
        const QStringList lines = loanLines("Новый", "100");
        QCOMPARE(Catalogue::SaveRecordFile(m_folder, "Новый", lines, file, messages),
                 Catalogue::SaveResult::Saved);
        QCOMPARE(messages.takeMessages(), QStringList());
        QCOMPARE(fileBytes(outside), outsideBefore);
        QCOMPARE(fileBytes(m_folder + "/Другой.sdg"), otherBefore);
        const QFileInfo saved(m_folder + "/Новый.sdg");
        QVERIFY(saved.isFile() && !saved.isSymLink());
        QCOMPARE(saved.size(), fileBytes(m_folder + "/Новый.sdg").size());
        struct stat info {};
        QVERIFY(::stat(QFile::encodeName(saved.filePath()).constData(), &info) == 0);
        QCOMPARE(info.st_nlink, nlink_t(1));
        // Only the planted entry and the two records: no temporary file, no lock left.
        QStringList entries =
            QDir(m_folder).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
        entries.sort();
        QCOMPARE(entries, (QStringList{"$base", "Другой.sdg", "Новый.sdg"}));
    }

    // A record created, replaced or deleted by another program while the overwrite question is
    // open: the user is told and asked again about what is there now.
    void changedWhileAsking_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<int>("questions");
        QTest::addColumn<Catalogue::SaveResult>("result");
        QTest::addColumn<QString>("amount"); // what the record holds in the end
        QTest::newRow("replaced, then yes")
            << "replace" << QList<bool>{true, true} << 2 << Catalogue::SaveResult::Saved << "300";
        QTest::newRow("replaced, then no") << "replace" << QList<bool>{true, false} << 2
                                           << Catalogue::SaveResult::Declined << "200";
        QTest::newRow("deleted") << "delete" << QList<bool>{true} << 1
                                 << Catalogue::SaveResult::Saved << "300";
    }
    void changedWhileAsking() {
        QFETCH(QString, change);
        QFETCH(QList<bool>, answers);
        QFETCH(int, questions);
        QFETCH(Catalogue::SaveResult, result);
        QFETCH(QString, amount);
        RecordFiles::WriteLines(m_folder, "Ипотека.sdg", loanLines("Ипотека", "100"));
        Meddling messages;
        messages.whileAsking = [&] {
            if (change == "delete") {
                QVERIFY(QFile::remove(m_folder + "/Ипотека.sdg"));
            } else {
                RecordFiles::WriteLines(m_folder, "other", loanLines("Ипотека", "200"));
                QVERIFY(std::rename(QFile::encodeName(m_folder + "/other").constData(),
                                    QFile::encodeName(m_folder + "/Ипотека.sdg").constData()) == 0);
            }
        };
        for (bool answer : answers)
            messages.answers << answer;
        SharedTextFile file;
        QCOMPARE(Catalogue::SaveRecordFile(m_folder, "Ипотека", loanLines("Ипотека", "300"), file,
                                           messages),
                 result);
        QCOMPARE(messages.questions.size(), questions);
        QCOMPARE(messages.takeMessages(),
                 QStringList{Catalogue::ChangedMeanwhileMessage("Ипотека")});
        QCOMPARE(QString::fromUtf8(fileBytes(m_folder + "/Ипотека.sdg")),
                 QString::fromUtf8(fileBytesOf(loanLines("Ипотека", amount))));
        QCOMPARE(QDir(m_folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{"Ипотека.sdg"});
    }

    // The record the loan was loaded from, saved again: when another program replaced, deleted
    // or recreated it since the load, the user is told before the question; a record as it was
    // loaded is only asked about.
    void changedSinceLoaded_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("questions");
        QTest::addColumn<bool>("told");
        QTest::newRow("unchanged") << "none" << 1 << false;
        QTest::newRow("replaced") << "replace" << 1 << true;
        QTest::newRow("deleted") << "delete" << 0 << true;
    }
    void changedSinceLoaded() {
        QFETCH(QString, change);
        QFETCH(int, questions);
        QFETCH(bool, told);
        RecordFiles::WriteLines(m_folder, "Ипотека.sdg", loanLines("Ипотека", "100"));
        const Catalogue::RecordStamp loaded = Catalogue::StampRecord(m_folder, "Ипотека");
        if (change == "delete") {
            QVERIFY(QFile::remove(m_folder + "/Ипотека.sdg"));
        } else if (change == "replace") {
            RecordFiles::WriteLines(m_folder, "other", loanLines("Ипотека", "200"));
            QVERIFY(std::rename(QFile::encodeName(m_folder + "/other").constData(),
                                QFile::encodeName(m_folder + "/Ипотека.sdg").constData()) == 0);
        }
        ScriptedMessages messages;
        for (int k = 0; k < questions; ++k)
            messages.answers << true;
        SharedTextFile file;
        QCOMPARE(Catalogue::SaveRecordFile(m_folder, "Ипотека", loanLines("Ипотека", "300"), file,
                                           messages, {}, loaded),
                 Catalogue::SaveResult::Saved);
        QCOMPARE(messages.questions.size(), questions);
        QCOMPARE(messages.takeMessages(),
                 told ? QStringList{Catalogue::ChangedMeanwhileMessage("Ипотека")} : QStringList());
        QCOMPARE(QString::fromUtf8(fileBytes(m_folder + "/Ипотека.sdg")),
                 QString::fromUtf8(fileBytesOf(loanLines("Ипотека", "300"))));
    }

private:
    QByteArray fileBytesOf(const QStringList& lines) {
        RecordFiles::WriteLines(m_dir->path(), "expected", lines);
        return fileBytes(m_dir->path() + "/expected");
    }

    std::optional<QTemporaryDir> m_dir;
    QString m_folder;
};

QTEST_GUILESS_MAIN(RecordSaveTest)
#include "tst_recordsave.moc"
