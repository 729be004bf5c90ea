#include "widgets/StringGridDelegate.h"

#include "widgets/StringGridModel.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>

StringGridDelegate::StringGridDelegate(QWidget* view, StringGridModel& model, ViewCalls calls)
    : QStyledItemDelegate(view)
    , m_view(view)
    , m_model(model)
    , m_calls(std::move(calls)) {}

void StringGridDelegate::setPickList(int col, const QStringList& texts) {
    if (texts.isEmpty())
        m_pickLists.remove(col);
    else
        m_pickLists.insert(col, texts);
}

void StringGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    const int col = index.column();
    const int row = m_model.gridRow(index.row());
    const bool fixed = m_model.fixedColumn(col);
    const DrawCellHook& hook = m_calls.drawCellHook();
    if (hook && !m_defaultDrawing) {
        // The hook paints the whole cell.
    } else if (fixed) {
        painter->fillRect(option.rect, m_view->palette().button());
        painter->save();
        painter->setPen(m_view->palette().color(QPalette::ButtonText));
        painter->drawText(option.rect.adjusted(2, 0, -2, 0),
                          Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          index.data().toString());
        painter->restore();
    } else {
        QStyledItemDelegate::paint(painter, option, index);
    }
    if (!hook)
        return;
    painter->save();
    const bool selected = !fixed && (option.state & QStyle::State_Selected);
    painter->setPen(m_view->palette().color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter->setFont(m_view->font());
    // Not clipped to the cell: a clip inside the region being painted costs a mask of the whole
    // viewport height for every cell.
    guarded(m_calls.errorHandler(), m_view, [&] { hook(col, row, option.rect, *painter); });
    painter->restore();
}

QWidget* StringGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& /*option*/,
                                          const QModelIndex& index) const {
    const QStringList texts = pickList(index.column());
    if (!texts.isEmpty())
        return createPickList(parent, index, texts);
    auto* editor = new TEdit(parent);
    editor->setFrame(false);
    editor->setErrorHandler(m_calls.errorHandler());
    editor->setKeyHook(m_calls.editorKey);
    const QPersistentModelIndex cell(index);
    QObject::connect(editor, &QLineEdit::textChanged, editor, [this, cell](const QString& text) {
        // The cell follows the editor as the user types.
        writeBack(cell, text);
    });
    m_calls.editorOpened(editor);
    return editor;
}

QWidget* StringGridDelegate::createPickList(QWidget* parent, const QModelIndex& index,
                                            const QStringList& texts) const {
    auto* list = new QComboBox(parent);
    list->setEditable(false);
    list->addItems(texts);
    const QPersistentModelIndex cell(index);
    QObject::connect(list, &QComboBox::currentIndexChanged, list, [this, cell, list](int i) {
        // The cell follows the choice.
        if (i >= 0)
            writeBack(cell, list->itemText(i));
    });
    m_calls.editorOpened(list);
    return list;
}

void StringGridDelegate::writeBack(const QPersistentModelIndex& cell, const QString& text) const {
    if (!cell.isValid() || m_writingBack)
        return;
    m_writingBack = true;
    m_model.setData(cell, text, Qt::EditRole);
    m_writingBack = false;
}

void StringGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    if (m_writingBack)
        return;
    QString value = index.data(Qt::EditRole).toString();
    if (m_getEditText) {
        const int row = m_model.gridRow(index.row());
        guarded(m_calls.errorHandler(), m_view, [&] { m_getEditText(index.column(), row, value); });
    }
    m_writingBack = true;
    if (auto* list = qobject_cast<QComboBox*>(editor)) {
        // A text that is not in the list shows as no choice.
        list->setCurrentIndex(list->findText(value, Qt::MatchExactly));
    } else {
        auto* edit = static_cast<TEdit*>(editor);
        edit->setText(value);
        edit->selectAll();
    }
    m_writingBack = false;
}

void StringGridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                      const QModelIndex& index) const {
    QString text;
    if (auto* list = qobject_cast<QComboBox*>(editor)) {
        if (list->currentIndex() < 0)
            return;
        text = list->currentText();
    } else {
        text = static_cast<TEdit*>(editor)->text();
    }
    if (model->data(index, Qt::EditRole).toString() != text)
        model->setData(index, text, Qt::EditRole);
}

bool StringGridDelegate::eventFilter(QObject* object, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The editor and its key hook see Enter first; the view closes the editor after.
            QPointer<QWidget> editor = qobject_cast<QWidget*>(object);
            QMetaObject::invokeMethod(
                this,
                [this, editor] {
                    if (editor)
                        m_calls.enterTyped(editor);
                },
                Qt::QueuedConnection);
            return false;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

void StringGridDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                              const QModelIndex& /*index*/) const {
    QRect rect = option.rect;
    // A list shows its whole text beside its arrow, over the cells to the right if need be.
    if (qobject_cast<QComboBox*>(editor))
        rect.setWidth(std::max(rect.width(), editor->sizeHint().width()));
    editor->setGeometry(rect);
}
