// Dates typed into the date pickers as on paper (20.03.2025, 20.3.2025, 20.03.25, 20032025):
// taken on Enter or on leaving the field, refused visibly when they do not exist, while the
// picker keeps showing the long date format.
#include "core/RegionalSettings.h"
#include "widgets/TDatePicker.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

enum class Finish { Enter, FocusOut, Escape };

void finish(QWidget* picker, Finish how) {
    switch (how) {
    case Finish::Enter:
        QTest::keyClick(picker, Qt::Key_Return);
        break;
    case Finish::FocusOut: {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(picker, &out);
        break;
    }
    case Finish::Escape:
        QTest::keyClick(picker, Qt::Key_Escape);
        break;
    }
}

QString shownText(QDateEdit* picker) {
    return picker->findChild<QLineEdit*>()->text();
}

} // namespace

Q_DECLARE_METATYPE(Finish)

class DatePickerTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        m_picker = std::make_unique<TDatePicker>();
        m_picker->setLocale(Regional::locale());
        m_picker->setDisplayFormat(Regional::LongDateFormat);
        m_picker->setCalendarPopup(true);
        m_picker->setDate(Start);
    }
    void cleanup() { m_picker.reset(); }

    void typedDate_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<Finish>("how");
        QTest::addColumn<QDate>("date");
        const QDate unchanged = Start;
        QTest::newRow("dd.mm.yyyy on Enter") << "11.01.2027" << Finish::Enter << QDate(2027, 1, 11);
        QTest::newRow("d.m.yyyy on Enter") << "1.2.2027" << Finish::Enter << QDate(2027, 2, 1);
        QTest::newRow("on leaving the field")
            << "29.02.2024" << Finish::FocusOut << QDate(2024, 2, 29);
        QTest::newRow("commas count as full stops")
            << "11,01,2027" << Finish::Enter << QDate(2027, 1, 11);
        QTest::newRow("letters are swallowed")
            << "1x1.0y1.2027" << Finish::Enter << QDate(2027, 1, 11);
        QTest::newRow("eight digits on Enter") << "20032025" << Finish::Enter << QDate(2025, 3, 20);
        QTest::newRow("eight digits on leaving the field")
            << "20032025" << Finish::FocusOut << QDate(2025, 3, 20);
        QTest::newRow("six digits: a year of this century")
            << "200325" << Finish::Enter << QDate(2025, 3, 20);
        QTest::newRow("d.mm.yyyy") << "20.3.2025" << Finish::Enter << QDate(2025, 3, 20);
        QTest::newRow("a ninth digit is swallowed")
            << "200320251" << Finish::Enter << QDate(2025, 3, 20);
        QTest::newRow("eight digits that are no date") << "31022025" << Finish::Enter << unchanged;
        QTest::newRow("seven digits") << "2003202" << Finish::Enter << unchanged;
        QTest::newRow("29 February of a common year") << "29.02.2023" << Finish::Enter << unchanged;
        QTest::newRow("31 April, on leaving the field")
            << "31.04.2027" << Finish::FocusOut << unchanged;
        QTest::newRow("month 13") << "11.13.2027" << Finish::Enter << unchanged;
        QTest::newRow("day 0") << "00.01.2027" << Finish::Enter << unchanged;
        QTest::newRow("no year") << "11.01" << Finish::Enter << unchanged;
        QTest::newRow("a two-digit year, of this century")
            << "11.01.27" << Finish::FocusOut << QDate(2027, 1, 11);
        QTest::newRow("a three-digit year") << "11.01.202" << Finish::Enter << unchanged;
        QTest::newRow("Escape drops the entry") << "11.01.2027" << Finish::Escape << unchanged;
    }
    void typedDate() {
        QFETCH(QString, keys);
        QFETCH(Finish, how);
        QFETCH(QDate, date);
        QSignalSpy changed(m_picker.get(), &QDateEdit::dateChanged);
        QTest::keyClicks(m_picker.get(), keys);
        QVERIFY(m_picker->isTyping());
        QCOMPARE(m_picker->date(), Start); // nothing is taken while typing
        finish(m_picker.get(), how);
        QCOMPARE(m_picker->date(), date);
        QCOMPARE(changed.size(), date == Start ? 0 : 1);
        QVERIFY(!m_picker->isTyping());
        QCOMPARE(shownText(m_picker.get()), Regional::longDate(date));
        // A refused entry is marked, with a hint naming what was typed; Escape refuses nothing.
        const bool refused = date == Start && how != Finish::Escape;
        QCOMPARE(m_picker->refusal().isEmpty(), !refused);
        if (refused) {
            QVERIFY(m_picker->refusal().contains(QStringLiteral("Нет такой даты")));
            QCOMPARE(m_picker->toolTip(), m_picker->refusal());
            QVERIFY(m_picker->palette().color(QPalette::Base) !=
                    QDateEdit().palette().color(QPalette::Base));
        }
    }

    // The mark of a refused entry goes with the next date taken, and the picker's own tooltip
    // comes back.
    void refusalMarkGoesWithTheNextDate() {
        m_picker->setToolTip(QStringLiteral("Дата выдачи"));
        QSignalSpy refused(m_picker.get(), &TDatePicker::dateRefused);
        QTest::keyClicks(m_picker.get(), "5.13.2024");
        QTest::keyClick(m_picker.get(), Qt::Key_Enter);
        QCOMPARE(refused.size(), 1);
        QCOMPARE(refused.first().first().toString(), QStringLiteral("5.13.2024"));
        QCOMPARE(m_picker->refusal(), TDatePicker::refusalHint(QStringLiteral("5.13.2024")));
        QTest::keyClicks(m_picker.get(), "5.1.2024");
        QTest::keyClick(m_picker.get(), Qt::Key_Enter);
        QCOMPARE(m_picker->date(), QDate(2024, 1, 5));
        QVERIFY(m_picker->refusal().isEmpty());
        QCOMPARE(m_picker->toolTip(), QStringLiteral("Дата выдачи"));
        QCOMPARE(m_picker->palette().color(QPalette::Base),
                 QDateEdit().palette().color(QPalette::Base));
    }

    void entryIsEditedBeforeItIsTaken() {
        QTest::keyClicks(m_picker.get(), "11.01.2028");
        QTest::keyClick(m_picker.get(), Qt::Key_Backspace);
        QTest::keyClicks(m_picker.get(), "7");
        QTest::keyClick(m_picker.get(), Qt::Key_Home);
        QTest::keyClick(m_picker.get(), Qt::Key_Delete);
        QTest::keyClicks(m_picker.get(), "2");
        QCOMPARE(shownText(m_picker.get()), QStringLiteral("21.01.2027"));
        QTest::keyClick(m_picker.get(), Qt::Key_Up); // stepping belongs to the shown date
        QCOMPARE(shownText(m_picker.get()), QStringLiteral("21.01.2027"));
        QTest::keyClick(m_picker.get(), Qt::Key_Enter);
        QCOMPARE(m_picker->date(), QDate(2027, 1, 21));

        // A click in the entry places the cursor and leaves the entry as typed.
        m_picker->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_picker.get()));
        QTest::keyClicks(m_picker.get(), "11.02.2027");
        auto* line = m_picker->findChild<QLineEdit*>();
        const int afterMonthsFirstDigit = line->fontMetrics().horizontalAdvance(u"11.0"_s) + 3;
        QTest::mouseClick(line, Qt::LeftButton, {},
                          QPoint(afterMonthsFirstDigit, line->height() / 2));
        QTest::keyClick(m_picker.get(), Qt::Key_Backspace);
        QTest::keyClicks(m_picker.get(), "1");
        QCOMPARE(shownText(m_picker.get()), QStringLiteral("11.12.2027"));
        QTest::keyClick(m_picker.get(), Qt::Key_Enter);
        QCOMPARE(m_picker->date(), QDate(2027, 12, 11));
    }

    void pastedDateIsAnEntry() {
        QApplication::clipboard()->setText(QStringLiteral(" 03.04.2026 "));
        QTest::keyClick(m_picker.get(), Qt::Key_V, Qt::ControlModifier);
        QVERIFY(m_picker->isTyping());
        QTest::keyClick(m_picker.get(), Qt::Key_Enter);
        QCOMPARE(m_picker->date(), QDate(2026, 4, 3));
    }

    void shownDateStillStepsWithTheArrows() {
        QTest::keyClick(m_picker.get(), Qt::Key_Up);
        QVERIFY(!m_picker->isTyping());
        QVERIFY(m_picker->date() != Start);
        QCOMPARE(shownText(m_picker.get()), Regional::longDate(m_picker->date()));
    }

private:
    static inline const QDate Start{2020, 2, 15};
    std::unique_ptr<TDatePicker> m_picker;
};

QTEST_MAIN(DatePickerTest)
#include "tst_datepicker.moc"
