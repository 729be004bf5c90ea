// The test double of the message boxes is strict: a box a test did not expect fails that test.
// Each case below runs in a child process of this program, since failing is what it shows.
#include "support/ScriptedMessages.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTest>

namespace {
// Name of the environment variable that switches main to the inner cases; the outer test sets it
// in each child's environment, and only its presence is checked, not its value.
const char* const InnerCases = "SUDOGRAF_SCRIPTED_MESSAGES_INNER";
}

// The cases the child process runs; each is one test function of its own.
class ScriptedMessagesCases : public QObject {
    Q_OBJECT
private slots:
    // askYesNo with nothing scripted returns false here, so the QVERIFY passes; the outer row
    // still expects this child to fail and to print the question, so the failure has to come from
    // the double itself.
    void unscriptedQuestion() {
        ScriptedMessages messages;
        QVERIFY(!messages.askYesNo(QStringLiteral("Удалить запись?")));
    }
    // Two answers are scripted and only one question is asked; the outer row expects a failure
    // reporting one answer left over.
    void answerLeftOver() {
        ScriptedMessages messages;
        messages.answers << true << false;
        QVERIFY(messages.askYesNo(QStringLiteral("Сохранить?")));
    }
    // The message is shown but never collected with takeMessages, so the outer row expects the
    // child to fail and to quote the message.
    void messageNotTaken() {
        ScriptedMessages messages;
        messages.showMessage(QStringLiteral("Не заполнено поле Кредитор"));
    }
    // The one case expected to pass: the answers are used in the order scripted, and both messages
    // are collected.
    void everythingExpected() {
        ScriptedMessages messages;
        messages.answers << true << false;
        messages.showMessage(QStringLiteral("one"));
        QVERIFY(messages.askYesNo(QStringLiteral("first")));
        QVERIFY(!messages.askYesNo(QStringLiteral("second")));
        messages.showMessage(QStringLiteral("two"));
        QCOMPARE(messages.takeMessages(), (QStringList{"one", "two"}));
        // A second takeMessages returns an empty list, so taking the messages also clears them.
        QCOMPARE(messages.takeMessages(), QStringList());
        // questions records every question text in the order it was asked.
        QCOMPARE(messages.questions, (QStringList{"first", "second"}));
    }
};

// Runs each inner case in a child process and checks only its exit code and printed output, so a
// failing case does not fail this suite.
class TestScriptedMessages : public QObject {
    Q_OBJECT
private slots:
    // Columns: the inner test function to run, whether the child should exit with code 0, and a
    // text its standard output must contain.
    void strayBoxesFailTheTest_data() {
        QTest::addColumn<QString>("testCase");
        QTest::addColumn<bool>("passes");
        QTest::addColumn<QString>("says");
        QTest::newRow("question with no answer scripted")
            << "unscriptedQuestion" << false
            << "question asked with no answer scripted: \"Удалить запись?\"";
        QTest::newRow("answer no question used")
            << "answerLeftOver" << false << "1 scripted answer(s) left over";
        QTest::newRow("message the test never took")
            << "messageNotTaken" << false
            << "message(s) shown that the test never took: \"Не заполнено поле Кредитор\"";
        // "PASS" is the word QtTest prints for a function that passed.
        QTest::newRow("every box expected") << "everythingExpected" << true << "PASS";
    }
    void strayBoxesFailTheTest() {
        QFETCH(QString, testCase);
        QFETCH(bool, passes);
        QFETCH(QString, says);
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(InnerCases), QStringLiteral("1"));
        child.setProcessEnvironment(env);
        // Giving the function name as an argument makes QTest::qExec in the child run only that
        // one function.
        child.start(QCoreApplication::applicationFilePath(), {testCase});
        // With a 30 s limit, a child that hangs fails this row instead of blocking the suite.
        QVERIFY(child.waitForFinished(30000));
        const QString output = QString::fromUtf8(child.readAllStandardOutput());
        // A crash gives CrashExit; each case must end through QtTest's own reporting.
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        // qExec returns 0 only when no test function failed. On a mismatch the child's output
        // becomes the failure message.
        QVERIFY2((child.exitCode() == 0) == passes, qPrintable(output));
        QVERIFY2(output.contains(says), qPrintable(output));
    }
};

// The environment variable picks the suite, so a child runs only the inner cases and never starts
// further children.
int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(InnerCases)) {
        ScriptedMessagesCases cases;
        return QTest::qExec(&cases, argc, argv);
    }
    TestScriptedMessages test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_scriptedmessages.moc"
