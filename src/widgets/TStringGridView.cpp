#include "widgets/TStringGridView.h"

#include "core/Exceptions.h"
#include "widgets/Guarded.h"
#include "widgets/StringGridDelegate.h"
#include "widgets/StringGridModel.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace {

// The horizontal header shows the fixed row 0; its cells run the draw hook too.
class GridHeader : public QHeaderView {
public:
    explicit GridHeader(TStringGridView* view)
        : QHeaderView(Qt::Horizontal, view)
        , m_view(view) {}

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
        painter->save();
        QHeaderView::paintSection(painter, rect, logicalIndex);
        painter->restore();
        const auto& hook = m_view->drawCellHook();
        if (!hook)
            return;
        painter->save();
        painter->setPen(m_view->palette().color(QPalette::ButtonText));
        painter->setFont(m_view->font());
        painter->setClipRect(rect);
        guarded(m_view->errorHandler(), m_view, [&] { hook(logicalIndex, 0, rect, *painter); });
        painter->restore();
    }

private:
    TStringGridView* m_view;
};

} // namespace

TStringGridView::TStringGridView(QWidget* parent)
    : QTableView(parent) {
    m_grid = new StringGrid(0, 0, this);
    m_model = new StringGridModel(*m_grid, this);
    m_model->setEditable([this](int col, int row) { return cellEditable(col, row); });
    setHorizontalHeader(new GridHeader(this));
    setModel(m_model);
    StringGridDelegate::ViewCalls calls;
    calls.errorHandler = [this] {
        return errorHandler();
    };
    calls.drawCellHook = [this]() -> const DrawCellHook& {
        return m_drawCell;
    };
    calls.editorKey = [this](QChar& key) {
        if (m_keyHook)
            m_keyHook(key);
    };
    calls.editorOpened = [this](QWidget* editor) {
        m_openEditor = editor;
    };
    calls.enterTyped = [this](QWidget* editor) {
        if (openEditor() == editor)
            hideEditor();
    };
    m_delegate = new StringGridDelegate(this, *m_model, std::move(calls));
    setItemDelegate(m_delegate);
    connect(m_grid, &StringGrid::reset, this, &TStringGridView::gridReset);
    // A cell the grid refused to take from the editor is reported as a failing hook is.
    connect(m_model, &StringGridModel::setDataFailed, this,
            [this](std::exception_ptr error) { reportError(errorHandler(), this, error); });

    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setMinimumSectionSize(0);
    // The width of the columns the view starts with and of the columns added later.
    horizontalHeader()->setDefaultSectionSize(64);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->viewport()->installEventFilter(this);

    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::DoubleClicked |
                    QAbstractItemView::EditKeyPressed);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The right button opens the popup menu on release, after the mouse-up hook.
    for (QWidget* w : {static_cast<QWidget*>(this), viewport(),
                       static_cast<QWidget*>(horizontalHeader()), horizontalHeader()->viewport()})
        w->setContextMenuPolicy(Qt::PreventContextMenu);
    setDefaultRowHeight(24);
    gridReset();
}

TStringGridView::~TStringGridView() {
    // The model and grid are children; stop following the grid before they go.
    disconnect(m_grid, nullptr, this, nullptr);
}

int TStringGridView::defaultColWidth() const {
    return horizontalHeader()->defaultSectionSize();
}

void TStringGridView::setDefaultColWidth(int width) {
    QHeaderView* header = horizontalHeader();
    header->setDefaultSectionSize(width);
    for (int c = 0; c < header->count(); ++c)
        header->resizeSection(c, std::max(width, 0));
}

void TStringGridView::setDefaultRowHeight(int height) {
    m_defaultRowHeight = height;
    verticalHeader()->setDefaultSectionSize(height);
    horizontalHeader()->setFixedHeight(height + m_gridLineWidth + 2);
}

int TStringGridView::colWidth(int col) const {
    const QHeaderView* header = horizontalHeader();
    return col >= 0 && col < header->count() ? header->sectionSize(col) : 0;
}

void TStringGridView::setColWidth(int col, int width) {
    if (col < 0 || col >= m_grid->colCount())
        throw EInvalidGridOperation(QStringLiteral("Grid index out of range"));
    horizontalHeader()->resizeSection(col, std::max(width, 0));
}

void TStringGridView::setGridLineWidth(int width) {
    m_gridLineWidth = std::max(width, 0);
    setShowGrid(m_gridLineWidth > 0);
    setDefaultRowHeight(m_defaultRowHeight);
}

void TStringGridView::setEditing(bool on) {
    m_editing = on;
    if (!on && editorMode())
        hideEditor();
}

void TStringGridView::setRowSelect(bool on) {
    m_rowSelect = on;
    setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    if (on && row() >= 0)
        selectionModel()->select(m_model->cellIndex(col(), row()),
                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

bool TStringGridView::defaultDrawing() const {
    return m_delegate->defaultDrawing();
}

void TStringGridView::setDefaultDrawing(bool on) {
    m_delegate->setDefaultDrawing(on);
    viewport()->update();
}

void TStringGridView::setColSizing(bool on) {
    horizontalHeader()->setSectionResizeMode(on ? QHeaderView::Interactive : QHeaderView::Fixed);
}

int TStringGridView::col() const {
    const QModelIndex current = currentCell();
    return current.isValid() ? current.column() : -1;
}

int TStringGridView::row() const {
    const QModelIndex current = currentCell();
    return current.isValid() ? m_model->gridRow(current.row()) : -1;
}

QModelIndex TStringGridView::currentCell() const {
    return m_dragFrom.isValid() ? QModelIndex(m_dragFrom) : currentIndex();
}

bool TStringGridView::isBodyCell(int col, int row) const {
    return col >= m_grid->fixedCols() && col < m_grid->colCount() && row >= m_grid->fixedRows() &&
           row < m_grid->rowCount();
}

bool TStringGridView::cellEditable(int col, int row) const {
    return m_editing && isBodyCell(col, row);
}

void TStringGridView::mouseActivated(Qt::MouseButton button) {
    if (m_mouseActivate)
        guarded(errorHandler(), this, [&] { m_mouseActivate(button); });
}

bool TStringGridView::canMoveTo(int col, int row) {
    if (isCurrentCell(col, row))
        return true;
    if (m_selectCell) {
        bool canSelect = true;
        if (!guarded(errorHandler(), this, [&] { m_selectCell(col, row, canSelect); }) ||
            !canSelect)
            return false;
    }
    return col < m_grid->colCount() && row < m_grid->rowCount();
}

void TStringGridView::makeCurrent(const QModelIndex& index) {
    m_dragFrom = QPersistentModelIndex();
    QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::ClearAndSelect;
    if (m_rowSelect)
        flags |= QItemSelectionModel::Rows;
    selectionModel()->setCurrentIndex(index, flags);
}

void TStringGridView::setCurrentCell(int col, int row) {
    if (!isBodyCell(col, row))
        throw EInvalidGridOperation(QStringLiteral("Grid index out of range"));
    if (isCurrentCell(col, row) || !canMoveTo(col, row))
        return;
    const QModelIndex index = m_model->cellIndex(col, row);
    makeCurrent(index);
    scrollTo(index);
}

GridRect TStringGridView::selection() const {
    const int curCol = col();
    const int curRow = row();
    GridRect rect{curCol, curRow, curCol, curRow};
    const QItemSelection ranges = selectionModel()->selection();
    bool first = true;
    for (const QItemSelectionRange& range : ranges) {
        const GridRect r{range.left(), m_model->gridRow(range.top()), range.right(),
                         m_model->gridRow(range.bottom())};
        if (first) {
            rect = r;
            first = false;
        } else {
            rect.left = std::min(rect.left, r.left);
            rect.top = std::min(rect.top, r.top);
            rect.right = std::max(rect.right, r.right);
            rect.bottom = std::max(rect.bottom, r.bottom);
        }
    }
    if (m_rowSelect && rect.top >= 0) {
        rect.left = m_grid->fixedCols();
        rect.right = m_grid->colCount() - 1;
    }
    return rect;
}

void TStringGridView::setSelection(const GridRect& rect) {
    const int left = std::max(rect.left, m_grid->fixedCols());
    const int right = std::min(rect.right, m_grid->colCount() - 1);
    const int top = std::max(m_model->bodyRow(rect.top), 0);
    const int bottom = std::min(m_model->bodyRow(rect.bottom), m_model->rowCount() - 1);
    if (left > right || top > bottom)
        return;
    QItemSelection selection(m_model->index(top, left), m_model->index(bottom, right));
    QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::ClearAndSelect;
    if (m_rowSelect)
        flags |= QItemSelectionModel::Rows;
    selectionModel()->select(selection, flags);
}

bool TStringGridView::mouseToCell(int x, int y, int& col, int& row) const {
    col = -1;
    row = -1;
    const QPoint p(x, y);
    const QHeaderView* header = horizontalHeader();
    if (!header->isHidden() && header->geometry().contains(p)) {
        const QPoint hp = header->viewport()->mapFrom(this, p);
        col = header->logicalIndexAt(hp.x());
        if (col < 0)
            return false;
        row = 0;
        return true;
    }
    const QPoint vp = viewport()->mapFrom(this, p);
    if (!viewport()->rect().contains(vp))
        return false;
    const QModelIndex index = indexAt(vp);
    if (!index.isValid())
        return false;
    col = index.column();
    row = m_model->gridRow(index.row());
    return true;
}

QPoint TStringGridView::cellPoint(int col, int row) const {
    const QRect cell = cellRect(col, row);
    return cell.isValid() ? cell.topLeft() + QPoint(1, 1) : QPoint(-1, -1);
}

QRect TStringGridView::cellRect(int col, int row) const {
    if (col < 0 || col >= m_grid->colCount() || row < 0 || row >= m_grid->rowCount())
        return {};
    const QHeaderView* header = horizontalHeader();
    if (row < m_grid->fixedRows()) {
        if (header->isHidden())
            return {};
        const QPoint origin = header->viewport()->mapTo(this, QPoint(0, 0));
        return QRect(origin.x() + header->sectionViewportPosition(col), origin.y(),
                     header->sectionSize(col), header->viewport()->height());
    }
    const QRect r = visualRect(m_model->cellIndex(col, row));
    if (r.isEmpty())
        return {};
    return r.translated(viewport()->mapTo(this, QPoint(0, 0)));
}

int TStringGridView::textWidth(const QString& text) {
    m_textWidths.setFont(font());
    return m_textWidths.width(text);
}

int TStringGridView::widestText(int col) {
    m_textWidths.setFont(font());
    int widest = 0;
    for (int row = 0; row < m_grid->rowCount(); ++row)
        widest = std::max(widest, m_textWidths.width(m_grid->cell(col, row)));
    return widest;
}

bool TStringGridView::horizontalScrollBarShown() const {
    const QScrollBar* bar = horizontalScrollBar();
    return bar->maximum() > bar->minimum();
}

QWidget* TStringGridView::openEditor() const {
    if (state() != QAbstractItemView::EditingState)
        return nullptr;
    return m_openEditor.data();
}

TEdit* TStringGridView::inplaceEditor() const {
    return qobject_cast<TEdit*>(openEditor());
}

QComboBox* TStringGridView::pickListEditor() const {
    return qobject_cast<QComboBox*>(openEditor());
}

QStringList TStringGridView::pickList(int col) const {
    return m_delegate->pickList(col);
}

void TStringGridView::setPickList(int col, const QStringList& texts) {
    m_delegate->setPickList(col, texts);
}

void TStringGridView::showEditor() {
    if (editorMode() || !cellEditable(col(), row()))
        return;
    QTableView::edit(currentCell(), AllEditTriggers, nullptr);
}

void TStringGridView::hideEditor() {
    QWidget* editor = openEditor();
    if (!editor)
        return;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    m_openEditor = nullptr;
}

void TStringGridView::setDrawCellHook(DrawCellHook hook) {
    m_drawCell = std::move(hook);
    viewport()->update();
    horizontalHeader()->viewport()->update();
}

void TStringGridView::setGetEditTextHook(GetEditTextHook hook) {
    m_delegate->setGetEditTextHook(std::move(hook));
}

bool TStringGridView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    if (!index.isValid() || !cellEditable(index.column(), m_model->gridRow(index.row())))
        return false;
    return QTableView::edit(index, trigger, event);
}

void TStringGridView::gridReset() {
    // A reset closes the editor; the current cell stays where it was when it still exists. The
    // model still maps it as before the grid changed.
    const int curCol = col();
    const int curRow = row();
    m_openEditor = nullptr;
    m_model->reload();
    horizontalHeader()->setVisible(m_grid->fixedRows() > 0);
    restoreCurrent(curCol, curRow);
}

void TStringGridView::restoreCurrent(int col, int row) {
    // The reset of the model left no current index: the grid without a body cell keeps none.
    const int fixedCols = m_grid->fixedCols();
    const int fixedRows = m_grid->fixedRows();
    if (fixedCols >= m_grid->colCount() || fixedRows >= m_grid->rowCount())
        return;
    col = std::clamp(col < 0 ? fixedCols : col, fixedCols, m_grid->colCount() - 1);
    row = std::clamp(row < 0 ? fixedRows : row, fixedRows, m_grid->rowCount() - 1);
    makeCurrent(m_model->cellIndex(col, row));
}

QModelIndex TStringGridView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex current = currentIndex();
    QModelIndex target = QTableView::moveCursor(action, modifiers);
    if (!target.isValid() || target == current)
        return target;
    int col = target.column();
    const int row = m_model->gridRow(target.row());
    if (m_model->fixedColumn(col)) {
        if (!current.isValid())
            return current;
        col = current.column();
        target = m_model->index(target.row(), col);
        if (target == current)
            return current;
    }
    if (!canMoveTo(col, row))
        return currentCell();
    // The view makes the target current, which ends a drag if one runs. The index is made anew:
    // the hook may have rebuilt the model.
    m_dragFrom = QPersistentModelIndex();
    return m_model->cellIndex(col, row);
}

void TStringGridView::keyPressEvent(QKeyEvent* event) {
    // The menu key and Shift+F10 open the popup menu, as the right button does.
    if ((event->key() == Qt::Key_Menu && event->modifiers() == Qt::NoModifier) ||
        (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier)) {
        event->accept();
        popupFromKeyboard();
        return;
    }
    const QChar typed = KeyHookDetail::hookCharacter(event);
    if (typed.isNull()) {
        if (event->key() == Qt::Key_F2 && event->modifiers() == Qt::NoModifier) {
            showEditor();
            event->accept();
            return;
        }
        QTableView::keyPressEvent(event);
        return;
    }
    if (!pickList(col()).isEmpty()) {
        // Nothing is typed into a list: a character opens it and picks the first text it
        // begins.
        event->accept();
        if (typed == QChar(8) || !cellEditable(col(), row()))
            return;
        showEditor();
        if (QComboBox* list = pickListEditor(); list && typed.isPrint())
            if (const int i = list->findText(QString(typed), Qt::MatchStartsWith); i >= 0)
                list->setCurrentIndex(i);
        return;
    }
    // A character typed on the grid itself: the key hook sees it with no editor open first.
    QChar key = typed;
    if (m_keyHook && !guarded(errorHandler(), this, [&] { m_keyHook(key); }))
        key = QChar();
    event->accept();
    if (key.isNull() || key == QChar(8))
        return;
    if (key == QChar(13)) {
        showEditor();
        return;
    }
    if (!cellEditable(col(), row()))
        return;
    showEditor();
    if (TEdit* editor = inplaceEditor()) {
        // The editor opens with its text selected; the key then reaches it as typed.
        QKeyEvent forwarded(QEvent::KeyPress, 0, Qt::NoModifier, QString(key));
        QCoreApplication::sendEvent(editor, &forwarded);
    }
}

void TStringGridView::mousePressEvent(QMouseEvent* event) {
    mouseActivated(event->button());
    // A press starts afresh: a drag whose release never came ends here.
    endDrag();
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton ||
        (index.isValid() && (m_model->fixedColumn(index.column()) ||
                             !canMoveTo(index.column(), m_model->gridRow(index.row()))))) {
        setFocus(Qt::MouseFocusReason);
        event->accept();
        return;
    }
    // The press makes its cell current.
    QTableView::mousePressEvent(event);
}

void TStringGridView::mouseMoveEvent(QMouseEvent* event) {
    // A drag over a range takes the current index along with the mouse; the current cell stays
    // where the drag started (see m_dragFrom).
    const QPersistentModelIndex current = currentCell();
    QTableView::mouseMoveEvent(event);
    if (!m_dragFrom.isValid() && current.isValid() && currentIndex() != current)
        m_dragFrom = current;
}

void TStringGridView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    QTableView::mouseDoubleClickEvent(event);
}

void TStringGridView::mouseReleaseEvent(QMouseEvent* event) {
    QTableView::mouseReleaseEvent(event);
    // A drag over a range moves the selection, not the current cell.
    endDrag();
    releaseAt(event, viewport()->mapTo(this, event->position().toPoint()));
}

void TStringGridView::endDrag() {
    if (!m_dragFrom.isValid())
        return;
    const QModelIndex from = m_dragFrom;
    m_dragFrom = QPersistentModelIndex();
    if (currentIndex() != from)
        selectionModel()->setCurrentIndex(from, QItemSelectionModel::NoUpdate);
}

void TStringGridView::releaseAt(QMouseEvent* event, QPoint widgetPos) {
    const Qt::MouseButton button = event->button();
    const Qt::KeyboardModifiers shift = event->modifiers();
    if (m_mouseUp)
        guarded(errorHandler(), this,
                [&] { m_mouseUp(button, shift, widgetPos.x(), widgetPos.y()); });
    if (button == Qt::RightButton && m_popupMenu)
        m_popupMenu->popup(mapToGlobal(widgetPos));
}

bool TStringGridView::event(QEvent* event) {
    // Some platforms turn the menu key into a request for a context menu of its own.
    if (event->type() == QEvent::ContextMenu &&
        static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard) {
        event->accept();
        popupFromKeyboard();
        return true;
    }
    return QTableView::event(event);
}

void TStringGridView::popupFromKeyboard() {
    if (!m_popupMenu || m_popupMenu->isVisible())
        return;
    mouseActivated(Qt::RightButton);
    // Under the current cell, or at the grid's corner when no cell is current.
    const QModelIndex current = currentIndex();
    const QPoint at = current.isValid() ? visualRect(current).bottomLeft() : QPoint(0, 0);
    m_popupMenu->popup(viewport()->mapToGlobal(at));
}

bool TStringGridView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == horizontalHeader()->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto* e = static_cast<QMouseEvent*>(event);
            mouseActivated(e->button());
            setFocus(Qt::MouseFocusReason);
            if (e->button() != Qt::LeftButton)
                return true;
        } else if (event->type() == QEvent::MouseButtonRelease) {
            auto* e = static_cast<QMouseEvent*>(event);
            const bool resizing = horizontalHeader()->cursor().shape() == Qt::SplitHCursor;
            if (!resizing)
                releaseAt(e, horizontalHeader()->viewport()->mapTo(this, e->position().toPoint()));
        }
    }
    return QTableView::eventFilter(watched, event);
}
