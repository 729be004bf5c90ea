#pragma once

#include "core/StringGrid.h"
#include "widgets/Guarded.h"
#include "widgets/StringGridDelegate.h"
#include "widgets/TEdit.h"
#include "widgets/TextWidths.h"

#include <QComboBox>
#include <QMenu>
#include <QPointer>
#include <QTableView>

#include <functional>

class StringGridModel;

// A rectangle of cells in grid coordinates (column, row from 0, header rows included).
struct GridRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const GridRect&) const = default;
};

// A table view over a StringGrid, addressed in the grid's own coordinates (column, row from
// 0, the fixed header row included).
//
// Layout: when the grid has a fixed row, row 0 is shown as the horizontal header, so it
// stays visible while the body (rows fixedRows..) scrolls; without a fixed row every row is
// body. Fixed columns are shown as ordinary columns that cannot be selected or edited.
// The view follows the grid's cellChanged and reset signals.
//
// Points (x, y) are in this widget's own coordinates (the header included), as mouse events
// of the whole grid give them.
//
// Every hook runs through the view's error handler with this view as the sender; so does the
// report of a cell the grid refused to take from the editor. The in-place editor has the
// view's error handler.
class TStringGridView : public QTableView, public GuardedControl {
    Q_OBJECT
public:
    // A cell is about to become current (by mouse, keyboard or setCurrentCell); clearing
    // canSelect keeps the current cell where it is.
    using SelectCellHook = std::function<void(int col, int row, bool& canSelect)>;
    // The in-place editor opens on a cell: value holds the cell's text and the editor shows
    // what the hook leaves in it.
    using GetEditTextHook = StringGridDelegate::GetEditTextHook;
    // Called for every painted cell, header cells included, after the default painting.
    // rect is in painter coordinates (the viewport's or the header's); the painter's pen holds
    // the text colour the view prepared for the cell (highlighted text for a selected cell).
    // The painter is clipped to rect for header cells only: a hook keeps to rect in the body
    // (QPainter::drawText into rect clips a text that does not fit by itself).
    using DrawCellHook = StringGridDelegate::DrawCellHook;
    // A mouse button was released over the grid (header included); x, y as described above.
    using MouseUpHook =
        std::function<void(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)>;
    // A mouse button is pressed over the grid, before the press is handled and before the
    // popup menu opens.
    using MouseActivateHook = std::function<void(Qt::MouseButton button)>;

    explicit TStringGridView(QWidget* parent = nullptr);
    ~TStringGridView() override;

    StringGrid& grid() { return *m_grid; }
    const StringGrid& grid() const { return *m_grid; }

    // Geometry, in pixels. The columns keep their widths through changes of the grid; a column
    // added later takes the default width.
    int defaultColWidth() const;
    void setDefaultColWidth(int width);
    int defaultRowHeight() const { return m_defaultRowHeight; }
    void setDefaultRowHeight(int height);
    int colWidth(int col) const;
    void setColWidth(int col, int width);
    int gridLineWidth() const { return m_gridLineWidth; }
    void setGridLineWidth(int width);

    // Options.
    // In-place editing of the body cells outside the fixed columns. The editor opens on a
    // typed character, Enter, F2, or a click on the current cell.
    bool editing() const { return m_editing; }
    void setEditing(bool on);
    // Whole-row selection instead of single cells or ranges.
    bool rowSelect() const { return m_rowSelect; }
    void setRowSelect(bool on);
    // Whether the user may drag column borders.
    void setColSizing(bool on);
    // Whether the view paints the body cells itself before the draw hook runs (on by default).
    // A grid whose draw hook fills every cell it is given turns it off: the view's painting
    // would be covered at once, and it costs as much as the hook's own.
    bool defaultDrawing() const;
    void setDefaultDrawing(bool on);

    // The current cell; -1 when the grid has no body cell.
    int col() const;
    int row() const;
    // Makes a cell current as a user's move does: the select hook runs first and may refuse.
    // The selection collapses to that cell (or its row with whole-row selection).
    void setCurrentCell(int col, int row);
    void setCol(int col) { setCurrentCell(col, row()); }
    void setRow(int row) { setCurrentCell(col(), row); }

    // The selected rectangle; it always holds the current cell. With whole-row selection it
    // spans the columns from the first non-fixed one to the last.
    GridRect selection() const;
    void setSelection(const GridRect& rect);

    // The cell under a point, or false (col and row set to -1) when the point is on no cell.
    bool mouseToCell(int x, int y, int& col, int& row) const;
    // A cell's rectangle in this widget's coordinates (empty when it is not laid out).
    QRect cellRect(int col, int row) const;
    // A point just inside a cell's top left corner, as a click on the cell gives it; (-1, -1)
    // when the cell is not laid out.
    QPoint cellPoint(int col, int row) const;
    // The width of a text in the grid's font, as QFontMetrics::horizontalAdvance gives it, and
    // the widest text of a column (0 for an empty column). Texts measured once are remembered.
    int textWidth(const QString& text);
    int widestText(int col);
    // Whether the horizontal scroll bar is shown now.
    bool horizontalScrollBarShown() const;

    // Columns whose cells are chosen from a list instead of typed: their in-place editor is a
    // drop-down list of the texts, showing the cell's text; the cell follows the choice. A
    // character typed on such a cell opens the list and picks the first text it begins, the
    // key hook left out (nothing is typed). An empty list makes the column typed again.
    void setPickList(int col, const QStringList& texts);
    QStringList pickList(int col) const;

    // The in-place editor.
    bool editorMode() const { return openEditor() != nullptr; }
    // The open typed editor, or nullptr (also while a list is open).
    TEdit* inplaceEditor() const;
    // The open list editor, or nullptr.
    QComboBox* pickListEditor() const;
    // Opens the editor on the current cell when editing is on; closes it, keeping its text.
    void showEditor();
    void hideEditor();

    // Hooks (see the types above).
    void setSelectCellHook(SelectCellHook hook) { m_selectCell = std::move(hook); }
    void setGetEditTextHook(GetEditTextHook hook);
    // Keys typed on the grid or in its editor. A key typed on the grid while no editor is
    // open runs the hook first with the editor closed; unless it is swallowed, the editor then
    // opens (when editing is on) and the key reaches the hook again from inside the editor.
    void setKeyHook(KeyHook hook) { m_keyHook = std::move(hook); }
    const KeyHook& keyHook() const { return m_keyHook; }
    void setDrawCellHook(DrawCellHook hook);
    const DrawCellHook& drawCellHook() const { return m_drawCell; }
    void setMouseUpHook(MouseUpHook hook) { m_mouseUp = std::move(hook); }
    void setMouseActivateHook(MouseActivateHook hook) { m_mouseActivate = std::move(hook); }

    // Popup menu opened by the right mouse button, after the mouse-up hook ran.
    void setPopupMenu(QMenu* menu) { m_popupMenu = menu; }
    // Opens the popup menu from the keyboard (the menu key, Shift+F10) under the current
    // cell; the mouse-activation hook sees the right button first, as for a click.
    void popupFromKeyboard();
    QMenu* popupMenu() const { return m_popupMenu; }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

private:
    QWidget* openEditor() const;
    void gridReset();
    void restoreCurrent(int col, int row);
    // The model index of the current cell (invalid when the grid has no body cell).
    QModelIndex currentCell() const;
    bool isCurrentCell(int col, int row) const { return col == this->col() && row == this->row(); }
    // Whether the current cell may move to a cell, as the user or setCurrentCell moves it: onto
    // itself always, asking nothing; elsewhere when the select hook lets it and the cell is still
    // in the grid after the hook ran (the hook may change the grid).
    bool canMoveTo(int col, int row);
    // Makes a body cell current, the selection collapsed to it (or its row with whole-row
    // selection).
    void makeCurrent(const QModelIndex& index);
    // Puts the current index back on the cell a drag over a range started from.
    void endDrag();
    // Whether a cell may be edited in place: a body cell outside the fixed columns, while
    // editing is on.
    bool cellEditable(int col, int row) const;
    // Whether a cell lies in the body: below the fixed rows, right of the fixed columns.
    bool isBodyCell(int col, int row) const;
    // The mouse-activation handler, when one is set, run for a press of the button.
    void mouseActivated(Qt::MouseButton button);
    void releaseAt(QMouseEvent* event, QPoint widgetPos);

    StringGrid* m_grid = nullptr;
    StringGridModel* m_model = nullptr;
    StringGridDelegate* m_delegate = nullptr;
    int m_defaultRowHeight = 24;
    int m_gridLineWidth = 1;
    bool m_editing = false;
    bool m_rowSelect = false;
    // While a drag over a range runs, the selection model's current index follows the mouse (so
    // that the view scrolls along); the current cell is still the one the drag started from,
    // held here until the release puts it back. Invalid while no drag runs.
    QPersistentModelIndex m_dragFrom;
    SelectCellHook m_selectCell;
    KeyHook m_keyHook;
    DrawCellHook m_drawCell;
    MouseUpHook m_mouseUp;
    MouseActivateHook m_mouseActivate;
    QPointer<QMenu> m_popupMenu;
    QPointer<QWidget> m_openEditor;
    TextWidths m_textWidths;
};
