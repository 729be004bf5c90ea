#include "widgets/TEdit.h"

#include "core/KeyFilters.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPointer>

namespace KeyHookDetail {

QChar hookCharacter(const QKeyEvent* event) {
    // Alt does not make a shortcut of a character key: a box that takes letters with Alt held
    // would take texts its filter is there to keep out.
    const Qt::KeyboardModifiers shortcutKeys = Qt::ControlModifier | Qt::MetaModifier;
    if (event->modifiers() & shortcutKeys)
        return {};
    switch (event->key()) {
    case Qt::Key_Backspace:
        return QChar(8);
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QChar(13);
    default:
        break;
    }
    const QString text = event->text();
    if (text.size() != 1)
        return {};
    const QChar c = text.at(0);
    if (c.unicode() < 0x20 || c.unicode() == 0x7f)
        return {};
    return c;
}

} // namespace KeyHookDetail

namespace {

// A replaced Enter or Backspace acts as that key; any other character is typed as an
// ordinary key is (replacing the selection, judged by the control's validator).
QKeyEvent replacementEvent(QChar key) {
    if (key == QChar(13))
        return QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    if (key == QChar(8))
        return QKeyEvent(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
    return QKeyEvent(QEvent::KeyPress, 0, Qt::NoModifier, QString(key));
}

} // namespace

void KeyHookedControl::filterKey(QObject* control, QKeyEvent* event,
                                 const std::function<void(QKeyEvent*)>& process) {
    const QChar typed = KeyHookDetail::hookCharacter(event);
    if (!m_keyHook || typed.isNull()) {
        process(event);
        return;
    }
    QChar key = typed;
    if (!guarded(errorHandler(), control, [&] { m_keyHook(key); }))
        key = QChar();
    if (key == typed) {
        process(event);
        return;
    }
    event->accept();
    if (key.isNull())
        return;
    QKeyEvent replacement = replacementEvent(key);
    process(&replacement);
}

TEdit::TEdit(QWidget* parent)
    : QLineEdit(parent) {}

bool TEdit::pasteText(const QString& text) {
    if (!keyHook()) {
        insert(text);
        return true;
    }
    if (isReadOnly())
        return false;
    const QString before = this->text();
    const int caret = cursorPosition();
    const bool selected = hasSelectedText();
    const int start = selectionStart();
    const int selectionLength = static_cast<int>(selectedText().size());
    const QString cleaned = KeyFilters::CleanPasted(text);
    bool refused = cleaned.isEmpty();
    if (!refused) {
        // Typed into the box one key after another, as the hook judges keys; a key it changes
        // goes in changed.
        if (selected)
            del();
        for (QChar c : cleaned) {
            QChar key = c;
            if (!guarded(errorHandler(), this, [&] { keyHook()(key); }) || key.isNull() ||
                key.unicode() < 0x20) {
                refused = true;
                break;
            }
            insert(QString(key));
        }
    }
    if (!refused)
        return true;
    // Nothing of a refused text stays.
    if (this->text() != before)
        setText(before);
    if (selected)
        setSelection(start, selectionLength);
    else
        setCursorPosition(caret);
    return false;
}

void TEdit::keyPressEvent(QKeyEvent* event) {
    if (keyHook() &&
        (event->matches(QKeySequence::Paste) ||
         (event->key() == Qt::Key_Insert && event->modifiers() == Qt::ShiftModifier))) {
        event->accept();
        pasteText(QGuiApplication::clipboard()->text(QClipboard::Clipboard));
        return;
    }
    filterKey(this, event, [this](QKeyEvent* e) { QLineEdit::keyPressEvent(e); });
}

void TEdit::contextMenuEvent(QContextMenuEvent* event) {
    if (!keyHook()) {
        QLineEdit::contextMenuEvent(event);
        return;
    }
    QPointer<QMenu> menu = createStandardContextMenu();
    // The menu's paste goes through the hook as well.
    for (QAction* action : menu->actions()) {
        if (action->objectName() != QStringLiteral("edit-paste"))
            continue;
        QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
        connect(action, &QAction::triggered, this,
                [this] { pasteText(QGuiApplication::clipboard()->text(QClipboard::Clipboard)); });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void TEdit::dropEvent(QDropEvent* event) {
    if (!keyHook() || !event->mimeData()->hasText()) {
        QLineEdit::dropEvent(event);
        return;
    }
    // Dropped text lands where it was dropped, judged as a paste there.
    setCursorPosition(cursorPositionAt(event->position().toPoint()));
    if (pasteText(event->mimeData()->text()))
        event->acceptProposedAction();
    else
        event->ignore();
    setFocus();
}

void TEdit::mouseReleaseEvent(QMouseEvent* event) {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if (keyHook() && event->button() == Qt::MiddleButton && clipboard->supportsSelection()) {
        // The middle button pastes the selection of the desktop: through the hook too.
        deselect();
        setCursorPosition(cursorPositionAt(event->position().toPoint()));
        pasteText(clipboard->text(QClipboard::Selection));
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

TMemo::TMemo(QWidget* parent)
    : QPlainTextEdit(parent) {}

QStringList TMemo::lines() const {
    return toPlainText().split(u'\n');
}

void TMemo::setLines(const QStringList& lines) {
    setPlainText(lines.join(u'\n'));
}

void TMemo::keyPressEvent(QKeyEvent* event) {
    filterKey(this, event, [this](QKeyEvent* e) { QPlainTextEdit::keyPressEvent(e); });
}
