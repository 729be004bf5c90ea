// One copy of the program's saving code for the test of two copies in one folder: saves,
// overwrites and deletes the records "Первый" and "Второй" round after round, in step with the
// other copy, and after every round checks that every record file of the folder is whole and
// holds its own loan.
//
//     record_saver <folder> <copy: 1 or 2> <rounds> <seed>
//
// Rounds start together: copy c writes "$go.<c>.<round>" and waits for the other copy's.
// Exit status 0 when every check passed; the failures are written to the standard error.
#include "catalogue/RecordFolder.h"
#include "catalogue/RecordSave.h"
#include "core/MessageService.h"
#include "storage/RecordReader.h"
#include "storage/SharedTextFile.h"
#include "support/RecordFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QThread>

#include <cstdio>

namespace {

// Answers like a user who mostly agrees to overwrite; every message is counted.
class Answers : public MessageService {
public:
    explicit Answers(QRandomGenerator& random)
        : m_random(random) {}
    void showMessage(const QString& text) override {
        if (text.contains(QStringLiteral("другой программой")))
            ++changed;
        else
            failures << text;
    }
    bool askYesNo(const QString&) override { return m_random.bounded(10) < 8; }
    Answer askYesNoCancel(const QString&) override { return Answer::Cancel; }
    int changed = 0;
    QStringList failures;

private:
    QRandomGenerator& m_random;
};

void touch(const QString& path) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.close();
}

bool waitFor(const QString& path) {
    for (int k = 0; k < 60000; ++k) {
        if (QFile::exists(path))
            return true;
        QThread::usleep(200);
    }
    return false;
}

// Every record file whole, decoded line by line, naming the loan of its file name.
QStringList checkFolder(const QString& folder) {
    QStringList problems;
    SharedTextFile file;
    for (const QString& name : Catalogue::ListRecordNames(folder)) {
        try {
            file.openRead(Catalogue::RecordFilePath(folder, name));
            const Storage::DecodedLines decoded = Storage::DecodeRecordLines(file);
            file.close();
            if (decoded.failedLine >= 0) {
                problems << name + QStringLiteral(": line %1 damaged").arg(decoded.failedLine);
                continue;
            }
            const Storage::RecordRead read =
                Storage::InterpretRecord(decoded.lines, Storage::RecordLayout::Current);
            if (read.failure != Storage::RecordRead::Failure::None || read.lineCount == 0)
                problems << name + QStringLiteral(": unreadable (%1 lines)").arg(read.lineCount);
            else if (read.record[Loan::Field::EName] != name)
                problems << name + QStringLiteral(": holds the loan ") +
                                read.record[Loan::Field::EName];
        } catch (const std::exception& error) {
            file.closeQuietly();
            // Deleted by the other copy between listing and opening: not a fault.
            if (Catalogue::RecordExists(folder, name))
                problems << name + QStringLiteral(": ") + QString::fromUtf8(error.what());
        }
    }
    return problems;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5)
        return 2;
    const QString folder = args[1];
    const int copy = args[2].toInt();
    const int rounds = args[3].toInt();
    QRandomGenerator random(args[4].toUInt() * 2 + quint32(copy));
    Answers answers(random);
    SharedTextFile file;
    const QStringList names{QStringLiteral("Первый"), QStringLiteral("Второй")};
    QStringList problems;
    int saved = 0;
    int deleted = 0;
    for (int round = 0; round < rounds; ++round) {
        touch(QDir(folder).filePath(QStringLiteral("$go.%1.%2").arg(copy).arg(round)));
        if (!waitFor(QDir(folder).filePath(QStringLiteral("$go.%1.%2").arg(3 - copy).arg(round)))) {
            problems << QStringLiteral("the other copy never came");
            break;
        }
        const QString& name = names[random.bounded(2)];
        if (random.bounded(4) == 0) {
            if (Catalogue::DeleteRecord(folder, name).ok())
                ++deleted;
        } else {
            // Each copy's loans differ in amount and length, so that a record of the other
            // copy or of another round would show.
            Storage::Record loan =
                RecordFiles::Loan(name, QDate(2020, 1, 1),
                                  RecordFiles::Monthly(QDate(2021, 1, 1), 12 * copy + round % 24));
            loan[Loan::Field::ESummCred] = QString::number(copy * 100000 + round);
            const QStringList lines = RecordFiles::PlainLines(loan);
            if (Catalogue::SaveRecordFile(folder, name, lines, file, answers) ==
                Catalogue::SaveResult::Saved)
                ++saved;
        }
        problems += checkFolder(folder);
    }
    problems += answers.failures;
    for (const QString& problem : problems)
        std::fprintf(stderr, "copy %d: %s\n", copy, qUtf8Printable(problem));
    std::printf("saved %d deleted %d asked-again %d\n", saved, deleted, answers.changed);
    return problems.isEmpty() ? 0 : 1;
}
