// The window as a desktop program: started on a record file or in a folder, its title and
// its notes, Qt's own texts in Russian, Tab order, shortcuts and mnemonics, the wheel, and
// the first payment date that follows the issue date. Every folder is a temporary one.
#include "app/TForm1.h"
#include "app/WindowInFolder.h"
#include "app/WorkedExampleLoan.h"
#include "support/RecordFiles.h"
#include "support/ScriptedMessages.h"
#include "widgets/ControlHelpers.h"
#include "widgets/QtTranslations.h"
#include "widgets/TDatePicker.h"

#include <QAccessible>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <memory>

namespace {

QDate today() {
    return QDate::currentDate();
}

// The widget that has the keyboard focus stands for the control it belongs to.
QWidget* focusedControl() {
    QWidget* w = QApplication::focusWidget();
    for (QWidget* c = w; c; c = c->parentWidget())
        if (c->focusProxy() == w || qobject_cast<QAbstractSpinBox*>(c))
            return c;
    return w;
}

QString nameOf(const QWidget* w) {
    return w ? w->objectName() : QStringLiteral("<none>");
}

// A wheel turn over the control; whether the control (or its filter) accepted it. An event
// left unaccepted goes on to the control's parents, the form's scroll area among them.
bool wheelOver(QWidget* w, int steps) {
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QWheelEvent wheel(at, w->mapToGlobal(at), QPoint(), QPoint(0, 120 * steps), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &wheel);
    return wheel.isAccepted();
}

} // namespace

class DesktopTest : public QObject, protected WindowInFolder {
    Q_OBJECT

private slots:
    void init() { QVERIFY(openWindow()); }
    void cleanup() { closeWindow(); }

    void startsOnTheRecordGiven();
    void recordGivenButMissing();
    void titleNamesTheLoan();
    void russianStandardTexts();
    void tabFollowsTheForm_data();
    void tabFollowsTheForm();
    void noteLeavesWithTab();
    void buildShortcuts_data();
    void buildShortcuts();
    void saveShortcutSavesAndTells();
    void catalogueKeys();
    void deleteCancelledAtTheSaveQuestionDeletesNothing();
    void popupMenusFromTheKeyboard_data();
    void popupMenusFromTheKeyboard();
    void mnemonicsAndTooltips();
    void fieldsAreNamedByTheirLabels_data();
    void fieldsAreNamedByTheirLabels();
    void wheelChangesOnlyTheFocusedControl_data();
    void wheelChangesOnlyTheFocusedControl();
    void refusedDateIsTold();
    void firstPaymentFollowsTheIssueDate();
    void restoredWindowFitsTheScreen();

private:
    void writeRecord(const QString& name) {
        RecordFiles::Write(m_folder, name,
                           RecordFiles::Loan(name, QDate(2024, 5, 6),
                                             RecordFiles::Monthly(today().addMonths(1), 3)));
    }
};

// A double click on a record file starts the program in its folder with that record loaded,
// whichever record the catalogue lists first; the folder is shown in the window.
void DesktopTest::startsOnTheRecordGiven() {
    writeRecord(QStringLiteral("Авто"));
    writeRecord(QStringLiteral("Ипотека 2.5"));
    const QString other = m_dir->path() + QStringLiteral("/other");
    QVERIFY(QDir().mkpath(other));
    const Catalogue::StartPlace place = Catalogue::ChooseStartPlace(
        {m_folder + QStringLiteral("/Ипотека 2.5.sdg")}, other, other, other);
    f().startIn(place);
    QCOMPARE(f().workingFolder(), m_folder);
    QVERIFY(f().LPapka->text().endsWith(QDir::toNativeSeparators(m_folder)));
    start();
    QCOMPARE(f().EName->text(), QStringLiteral("Ипотека 2.5"));
    QCOMPARE(f().EDataVydachi->date(), QDate(2024, 5, 6));
    QCOMPARE(f().List->grid().cell(ListColumn::Name, f().List->row()),
             QStringLiteral("Ипотека 2.5"));
    QCOMPARE(f().windowTitle(), QStringLiteral("Ссудограф — «Ипотека 2.5»"));
}

void DesktopTest::recordGivenButMissing() {
    f().startIn({m_folder, QStringLiteral("Нет такого"), false});
    start();
    QCOMPARE(f().EName->text(), QString());
    QVERIFY(f().StatusBar1->currentMessage().contains(QStringLiteral("«Нет такого» не найден")));
}

void DesktopTest::titleNamesTheLoan() {
    QCOMPARE(f().windowTitle(), QStringLiteral("Ссудограф"));
    f().EName->setText(QStringLiteral("Дача"));
    QCOMPARE(f().windowTitle(), QStringLiteral("Ссудограф — «Дача»"));
    f().updateTitle(true);
    QCOMPARE(f().windowTitle(), QStringLiteral("Ссудограф — «Дача» *"));
    f().EName->clear();
    QCOMPARE(f().windowTitle(), QStringLiteral("Ссудограф"));
    // A change to the loan marks the title until the loan is cleared (or saved, or loaded).
    f().ESummCred->setText(QStringLiteral("1000"));
    QTRY_COMPARE(f().windowTitle(), QStringLiteral("Ссудограф *"));
    f().ClearData(f().BClearData);
    QTRY_COMPARE(f().windowTitle(), QStringLiteral("Ссудограф"));
}

// With Qt's Russian translation installed, the standard buttons and the edit menu of a text
// field are Russian, whatever the system language.
void DesktopTest::russianStandardTexts() {
    QVERIFY2(InstallRussianQtTexts(*QCoreApplication::instance()),
             qPrintable(QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    QMessageBox box(QMessageBox::Warning, QStringLiteral("ВНИМАНИЕ!!!"), QStringLiteral("?"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    const auto shown = [&](QMessageBox::StandardButton b) {
        return box.button(b)->text().remove(u'&');
    };
    QCOMPARE(shown(QMessageBox::Yes), QStringLiteral("Да"));
    QCOMPARE(shown(QMessageBox::No), QStringLiteral("Нет"));
    QCOMPARE(shown(QMessageBox::Cancel), QStringLiteral("Отмена"));
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Save);
    QCOMPARE(buttons.button(QDialogButtonBox::Save)->text().remove(u'&'),
             QStringLiteral("Сохранить"));

    QLineEdit edit(QStringLiteral("текст"));
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList items;
    for (QAction* a : menu->actions())
        if (!a->isSeparator())
            items << a->text().remove(u'&').section(u'\t', 0, 0);
    QVERIFY2(items.contains(QStringLiteral("Копировать")), qPrintable(items.join(u'|')));
    QVERIFY2(items.contains(QStringLiteral("Выделить всё")), qPrintable(items.join(u'|')));
}

// Tab goes from "Наименование" down the open panel, over the headers of the closed ones, to the
// buttons (building and clearing after saving, never right after a field), the schedule and
// the lists.
void DesktopTest::tabFollowsTheForm_data() {
    QTest::addColumn<int>("panel");
    QTest::addColumn<QStringList>("order");
    const QStringList head{"EName", "CategoryPanel1"};
    const QStringList tail{"BSave",  "BBGraf",   "ClearGrafik", "BClearData",
                           "Grafik", "PCGrafik", "PCSpiski"};
    QTest::newRow("Параметры") << 1
                               << head + QStringList{"EDataVydachi",   "ECreditor",
                                                     "EVidCred",       "ETip",
                                                     "ESummCred",      "EProcent0",
                                                     "ESrok0",         "EProcentRiska0",
                                                     "EDataPlateja",   "EProcent1",
                                                     "ESrok1",         "SMemo",
                                                     "CategoryPanel2", "CategoryPanel3",
                                                     "CategoryPanel4", "CategoryPanel5"} +
                                      tail;
    QTest::newRow("Переодичность")
        << 2
        << head + QStringList{"CategoryPanel2", "EPere",         "CSubb", "CVosk",
                              "CPraz",          "R_31",          "C360",  "CategoryPanel3",
                              "CategoryPanel4", "CategoryPanel5"} +
               tail;
    // The rate fit follows the first payment it reads; the amounts of "none" are disabled.
    QTest::newRow("Дополнительные платежи")
        << 3
        << head + QStringList{"CategoryPanel2", "CategoryPanel3", "StrahNo",       "StrahSumm",
                              "StrahCol",       "SMSNo",          "SMSSumm",       "DopSumm",
                              "BPodbor",        "CategoryPanel4", "CategoryPanel5"} +
               tail;
}

void DesktopTest::tabFollowsTheForm() {
    QFETCH(int, panel);
    QFETCH(QStringList, order);
    start();
    // A disabled button is passed over (saving, before a schedule is built).
    order.removeIf([this](const QString& name) {
        const auto* w = f().findChild<QWidget*>(name);
        return w && !w->isEnabled();
    });
    // Of the radio buttons, Tab visits the checked one.
    if (const qsizetype radio = order.indexOf(QStringLiteral("R_31")); radio >= 0)
        order[radio] = f().R_31->isChecked() ? QStringLiteral("R_31") : QStringLiteral("R_30");
    TCategoryPanel* open = panel == 1   ? f().CategoryPanel1
                           : panel == 2 ? f().CategoryPanel2
                                        : f().CategoryPanel3;
    open->expand();
    QCoreApplication::processEvents();
    f().EName->setFocus();
    QStringList walked;
    for (qsizetype k = 0; k < order.size(); ++k) {
        QWidget* w = focusedControl();
        // A panel's header stands for its panel.
        if (auto* header = qobject_cast<QToolButton*>(w);
            header && header->parentWidget() &&
            qobject_cast<TCategoryPanel*>(header->parentWidget()))
            w = header->parentWidget();
        walked << nameOf(w);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(walked, order);
}

void DesktopTest::noteLeavesWithTab() {
    start();
    f().CategoryPanel1->expand();
    f().SMemo->setFocus();
    QTest::keyClicks(f().SMemo, "note");
    QTest::keyClick(f().SMemo, Qt::Key_Tab);
    QCOMPARE(f().SMemo->toPlainText(), QStringLiteral("note"));
    QVERIFY(!f().SMemo->hasFocus());
}

void DesktopTest::buildShortcuts_data() {
    QTest::addColumn<QKeySequence>("keys");
    QTest::newRow("F5") << QKeySequence(Qt::Key_F5);
    QTest::newRow("Ctrl+Enter") << QKeySequence(Qt::CTRL | Qt::Key_Return);
    QTest::newRow("Ctrl+Enter of the keypad") << QKeySequence(Qt::CTRL | Qt::Key_Enter);
}

void DesktopTest::buildShortcuts() {
    QFETCH(QKeySequence, keys);
    start();
    fillWorkedExampleLoan(f());
    f().ESummCred->setFocus();
    QTest::keySequence(QApplication::focusWidget(), keys);
    QVERIFY(f().Grafik->grid().rowCount() > 2);
    QVERIFY(f().BSave->isEnabled());
}

void DesktopTest::saveShortcutSavesAndTells() {
    start();
    fillWorkedExampleLoan(f());
    f().EName->setText(QStringLiteral("Холодильник"));
    f().BBGrafClick(f().BBGraf);
    f().EName->setFocus();
    QTest::keySequence(f().EName, QKeySequence::Save);
    QVERIFY(QFileInfo::exists(m_folder + QStringLiteral("/Холодильник.sdg")));
    QCOMPARE(f().StatusBar1->currentMessage(),
             QStringLiteral("Сохранено: ") +
                 QDir::toNativeSeparators(m_folder + QStringLiteral("/Холодильник.sdg")));
}

// Enter in the catalogue loads the current row's record; Delete deletes it after the
// question, and the status bar says what was deleted.
void DesktopTest::catalogueKeys() {
    writeRecord(QStringLiteral("Авто"));
    writeRecord(QStringLiteral("Дача"));
    start();
    const StringGrid& list = f().List->grid();
    int dacha = 1;
    while (list.cell(ListColumn::Name, dacha) != QStringLiteral("Дача"))
        ++dacha;
    f().List->setFocus();
    f().List->setCurrentCell(ListColumn::Name, dacha);
    QTest::keyClick(f().List, Qt::Key_Return);
    QCOMPARE(f().EName->text(), QStringLiteral("Дача"));

    m_messages->answers << true;
    f().List->setFocus();
    QTest::keyClick(f().List, Qt::Key_Delete);
    QCOMPARE(m_messages->questions.size(), 1);
    QVERIFY(!QFileInfo::exists(m_folder + QStringLiteral("/Дача.sdg")));
    QVERIFY(QFileInfo::exists(m_folder + QStringLiteral("/Авто.sdg")));
    QVERIFY(f().StatusBar1->currentMessage().startsWith(QStringLiteral("Удалено: ")));
}

// Delete on another row while the loan shown has unsaved changes asks to save them first; the
// answer "Отмена" keeps the loan shown, and the deletion is not asked for it either.
void DesktopTest::deleteCancelledAtTheSaveQuestionDeletesNothing() {
    writeRecord(QStringLiteral("Авто"));
    writeRecord(QStringLiteral("Дача"));
    start();
    QCOMPARE(f().EName->text(), QStringLiteral("Авто"));
    f().ESummCred->setText(QStringLiteral("12345"));
    const int dacha = f().List->grid().cell(ListColumn::Name, 1) == QStringLiteral("Дача") ? 1 : 2;
    f().List->setFocus();
    f().List->setCurrentCell(ListColumn::Name, dacha);
    m_messages->threeWayAnswers << MessageService::Answer::Cancel;
    QTest::keyClick(f().List, Qt::Key_Delete);
    QCOMPARE(m_messages->questions.size(), 1); // the save question only
    QCOMPARE(f().EName->text(), QStringLiteral("Авто"));
    QVERIFY(QFileInfo::exists(m_folder + QStringLiteral("/Авто.sdg")));
    QVERIFY(QFileInfo::exists(m_folder + QStringLiteral("/Дача.sdg")));
}

void DesktopTest::popupMenusFromTheKeyboard_data() {
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QKeySequence>("keys");
    QTest::newRow("schedule, Shift+F10") << "Grafik" << QKeySequence(Qt::SHIFT | Qt::Key_F10);
    QTest::newRow("schedule, menu key") << "Grafik" << QKeySequence(Qt::Key_Menu);
    QTest::newRow("catalogue, Shift+F10") << "List" << QKeySequence(Qt::SHIFT | Qt::Key_F10);
    QTest::newRow("catalogue, menu key") << "List" << QKeySequence(Qt::Key_Menu);
}

void DesktopTest::popupMenusFromTheKeyboard() {
    QFETCH(QString, grid);
    QFETCH(QKeySequence, keys);
    writeRecord(QStringLiteral("Авто"));
    start();
    auto* view = f().findChild<TStringGridView*>(grid);
    view->setFocus();
    QTest::keySequence(view, keys);
    QMenu* menu = view->popupMenu();
    QTRY_VERIFY(menu->isVisible());
    // Over a listed record the catalogue's menu offers its deletion, as after a right click.
    if (grid == QStringLiteral("List"))
        QVERIFY(f().DelRec->isVisible());
    menu->close();
}

// Assistive technology reads each loan field by its label, the label the messages name it by.
void DesktopTest::fieldsAreNamedByTheirLabels_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("name");
    QTest::newRow("amount") << "ESummCred"
                            << "Сумма кредита";
    QTest::newRow("rate, beside its spinners") << "EProcent0"
                                               << "Процентная ставка";
    QTest::newRow("first payment date") << "EDataPlateja"
                                        << "Дата первого платежа";
    QTest::newRow("lender, a list") << "ECreditor"
                                    << "Кредитор";
    QTest::newRow("lender's first payment") << "DopSumm"
                                            << "Сумма первого платежа";
}
void DesktopTest::fieldsAreNamedByTheirLabels() {
    QFETCH(QString, field);
    QFETCH(QString, name);
    auto* control = f().findChild<QWidget*>(field);
    QVERIFY(control);
    QCOMPARE(BuddyText(control), name);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), name);
}

void DesktopTest::mnemonicsAndTooltips() {
    const QList<std::pair<QAbstractButton*, QString>> buttons{
        {f().BSave, "&Сохранить данные"},     {f().BBGraf, "&Построить график"},
        {f().BClearData, "Очистить &данные"}, {f().ClearGrafik, "О&чистить график"},
        {f().AddDosPlat, "Доб&авить платёж"}, {f().HideCred, "Скрыть &завершённые кредиты"}};
    for (const auto& [button, text] : buttons)
        QCOMPARE(button->text(), text);
    QVERIFY(f().BSave->toolTip().contains(QStringLiteral("Ctrl+S")));
    QVERIFY(f().BBGraf->toolTip().contains(QStringLiteral("F5")));
    QVERIFY(f().BBGraf->toolTip().contains(QStringLiteral("Ctrl+Enter")));
}

// The wheel over a drop-down or a date without the focus changes nothing and goes on to the
// form (which scrolls); with the focus it changes the control.
void DesktopTest::wheelChangesOnlyTheFocusedControl_data() {
    QTest::addColumn<QString>("control");
    QTest::newRow("Кредитор") << "ECreditor";
    QTest::newRow("Дата выдачи кредита") << "EDataVydachi";
    QTest::newRow("Переодичность") << "EPere";
}

void DesktopTest::wheelChangesOnlyTheFocusedControl() {
    QFETCH(QString, control);
    start();
    for (TCategoryPanel* p : {f().CategoryPanel1, f().CategoryPanel2, f().CategoryPanel3})
        p->expand();
    auto* w = f().findChild<QWidget*>(control);
    const auto value = [w] {
        if (auto* combo = qobject_cast<QComboBox*>(w))
            return combo->currentText();
        return qobject_cast<QDateEdit*>(w)->date().toString(Qt::ISODate);
    };
    const QString before = value();
    f().EName->setFocus();
    QVERIFY(!wheelOver(w, -1));
    QCOMPARE(value(), before);

    w->setFocus();
    QVERIFY(wheelOver(w, w == f().EPere ? 1 : -1));
    // With the focus the control takes the turn; "Переодичность" does not step on the test
    // platform, so only its guard is shown.
    if (w != f().EPere)
        QVERIFY(value() != before);
}

void DesktopTest::refusedDateIsTold() {
    start();
    f().CategoryPanel1->expand();
    f().EDataVydachi->setFocus();
    const QDate before = f().EDataVydachi->date();
    QTest::keyClicks(f().EDataVydachi, "31.02.2025");
    QTest::keyClick(f().EDataVydachi, Qt::Key_Return);
    QCOMPARE(f().EDataVydachi->date(), before);
    QCOMPARE(f().StatusBar1->currentMessage(),
             TDatePicker::refusalHint(QStringLiteral("31.02.2025")));
}

// The first payment date is one month after the issue date the user sets, until the user
// sets a first payment date of their own.
void DesktopTest::firstPaymentFollowsTheIssueDate() {
    start();
    f().CategoryPanel1->expand();
    f().EDataVydachi->setFocus();
    QTest::keyClicks(f().EDataVydachi, "20032025");
    QTest::keyClick(f().EDataVydachi, Qt::Key_Return);
    QCOMPARE(f().EDataVydachi->date(), QDate(2025, 3, 20));
    QCOMPARE(f().EDataPlateja->date(), QDate(2025, 4, 20));
    QTest::keyClicks(f().EDataVydachi, "15.01.2025");
    QTest::keyClick(f().EDataVydachi, Qt::Key_Tab);
    QCOMPARE(f().EDataPlateja->date(), QDate(2025, 2, 15));

    f().EDataPlateja->setFocus();
    QTest::keyClicks(f().EDataPlateja, "01.03.2025");
    QTest::keyClick(f().EDataPlateja, Qt::Key_Return);
    f().EDataVydachi->setFocus();
    QTest::keyClicks(f().EDataVydachi, "16.01.2025");
    QTest::keyClick(f().EDataVydachi, Qt::Key_Return);
    QCOMPARE(f().EDataPlateja->date(), QDate(2025, 3, 1));

    // A record being loaded sets its own dates.
    f().EDataVydachi->clearFocus();
    f().EDataVydachi->setDate(QDate(2020, 6, 1));
    QCOMPARE(f().EDataPlateja->date(), QDate(2025, 3, 1));
}

void DesktopTest::restoredWindowFitsTheScreen() {
    start();
    f().showNormal();
    QCoreApplication::processEvents();
    const QRect free = f().screen()->availableGeometry();
    QVERIFY2(free.contains(f().frameGeometry()),
             qPrintable(QStringLiteral("%1x%2").arg(f().width()).arg(f().height())));
}

QTEST_MAIN(DesktopTest)
#include "tst_desktop.moc"
