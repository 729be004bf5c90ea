// The window at home on the keyboard: the Tab order of the form, the shortcuts and mnemonics
// with tooltips that name them, and the wheel that scrolls the form rather than the controls
// it passes over.
#include "app/TForm1.h"

#include "loan/LoanFields.h"
#include "widgets/WheelGuard.h"

#include <QAbstractSpinBox>
#include <QTabBar>
#include <QToolButton>

#include <vector>

namespace {

// Puts a mnemonic before the letter at the given place of a caption.
void mnemonic(QAbstractButton* button, int letter) {
    QString text = button->text();
    text.insert(letter, u'&');
    button->setText(text);
}

} // namespace

void TForm1::setUpKeyboard() {
    // The record editor from top to bottom, panel by panel (the loan fields stand in the order
    // of the form, each panel's header before its first field). Collapsed panels are passed
    // over.
    std::vector<QWidget*> order{EName};
    const TCategoryPanel* panel = nullptr;
    for (const Loan::LoanField& field : Loan::LoanFields) {
        QWidget* control = loanFieldControl(field.field);
        if (control == EName)
            continue;
        if (const TCategoryPanel* its = TCategoryPanel::containing(control); its && its != panel) {
            panel = its;
            order.push_back(its->header());
        }
        order.push_back(control);
    }
    // The rate fit follows the first payment it reads. The buttons come after the last field:
    // saving and building first, the clearings after them, so that no field leads straight to
    // a button that empties something; then the schedule grid and the lists.
    order.insert(order.end(),
                 std::initializer_list<QWidget*>{
                     BPodbor, CategoryPanel4->header(), DosPlat, AddDosPlat, ClearDosPlat,
                     CategoryPanel5->header(), Instruction, MailTo, BSave, BBGraf, ClearGrafik,
                     BClearData, Grafik, PCGrafik, PCSpiski, List, HideCred, DataPlateja});
    for (size_t k = 1; k < order.size(); ++k)
        setTabOrder(order[k - 1], order[k]);
    // The editor's tab bar offers one page only: Tab passes it by.
    PCCredaIVklada->setFocusPolicy(Qt::NoFocus);
    PCCredaIVklada->tabBar()->setFocusPolicy(Qt::NoFocus);
    // The arrows that scroll the lists' tabs are for the mouse; the keys choose a tab.
    for (auto* arrow : PCSpiski->tabBar()->findChildren<QToolButton*>())
        arrow->setFocusPolicy(Qt::NoFocus);
    // Tab in a note leaves it, as in every other field.
    SMemo->setTabChangesFocus(true);
    Instruction->setTabChangesFocus(true);

    for (auto* control : findChildren<QComboBox*>())
        ChangeByWheelOnlyWithFocus(control);
    for (auto* control : findChildren<QAbstractSpinBox*>())
        ChangeByWheelOnlyWithFocus(control);

    // Buttons only: the labels' texts also name their fields in the messages.
    mnemonic(BSave, 0);
    mnemonic(BClearData, 9);
    mnemonic(BBGraf, 0);
    mnemonic(ClearGrafik, 1);
    mnemonic(AddDosPlat, 3);
    mnemonic(ClearDosPlat, 25);
    mnemonic(HideCred, 7);

    const auto shortcut = [this](const char* name, QWidget* on,
                                 std::initializer_list<QKeySequence> keys, auto&& run) {
        auto* action = new QAction(on);
        action->setObjectName(QLatin1String(name));
        action->setShortcuts(QList<QKeySequence>(keys));
        action->setShortcutContext(on == this ? Qt::WindowShortcut : Qt::WidgetShortcut);
        on->addAction(action);
        connect(action, &QAction::triggered, this,
                [this, action, run] { guarded(&m_errors, action, run); });
        return action;
    };
    // A shortcut does what a click on its button does, and nothing while the button is off.
    const auto clickIfEnabled = [](QPushButton* button) {
        return [button] {
            if (button->isEnabled() && button->isVisible())
                button->click();
        };
    };
    ASave = shortcut("ASave", this, {QKeySequence::Save}, clickIfEnabled(BSave));
    ABuild = shortcut("ABuild", this,
                      {QKeySequence(Qt::Key_F5), QKeySequence(Qt::CTRL | Qt::Key_Return),
                       QKeySequence(Qt::CTRL | Qt::Key_Enter)},
                      clickIfEnabled(BBGraf));
    // Enter in the catalogue loads the record of the current row, as a click on it does.
    // False when the row is no record's, and when another loan stays shown (the user kept its
    // unsaved changes with "Отмена").
    const auto loadCurrent = [this] {
        const QString chosen =
            List->row() < 1 ? QString() : List->grid().cell(ListColumn::Name, List->row());
        if (chosen.isEmpty())
            return false;
        const QPoint point = List->cellPoint(ListColumn::Name, List->row());
        ListMouseUp(List, Qt::LeftButton, Qt::NoModifier, point.x(), point.y());
        return !m_loadedRecord || *m_loadedRecord == chosen;
    };
    ALoadRecord =
        shortcut("ALoadRecord", List, {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)},
                 [loadCurrent] { loadCurrent(); });
    // Delete there deletes it, after the question the popup item asks.
    ADeleteRecord =
        shortcut("ADeleteRecord", List, {QKeySequence(Qt::Key_Delete)}, [this, loadCurrent] {
            if (loadCurrent())
                DelRecClick(ADeleteRecord);
        });

    BSave->setToolTip(QStringLiteral("Сохранить кредит в рабочую папку (Ctrl+S)"));
    BBGraf->setToolTip(QStringLiteral("Построить график платежей (F5 или Ctrl+Enter)"));
    ClearGrafik->setToolTip(QStringLiteral("Очистить график платежей (Alt+Ч)"));
    BClearData->setToolTip(QStringLiteral("Очистить все поля кредита (Alt+Д)"));
    HideCred->setToolTip(QStringLiteral("Alt+З. В списке: Enter открывает кредит, Delete "
                                        "удаляет его, Shift+F10 открывает меню"));
}
