#pragma once

#include "widgets/Guarded.h"
#include "widgets/TEdit.h"

#include <QHash>
#include <QStringList>
#include <QStyledItemDelegate>

#include <functional>

class StringGridModel;

// The cells of a grid view over a StringGridModel. Paints them (fixed columns in the button face
// colour) and runs the view's draw hook after the default painting; gives the in-place editor: a
// TEdit whose typed keys go to the view's key hook and whose text goes back into the cell as it
// changes, or in a column with a pick list a drop-down list whose choice goes back into the cell.
// Cells are written through the model, which hands its failures to the view.
//
// The delegate knows no view class: it paints for a widget (its palette and font) and runs hooks
// with that widget as the sender; everything else it needs of the view comes in as ViewCalls.
class StringGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // See TStringGridView, which hands these on.
    using DrawCellHook =
        std::function<void(int col, int row, const QRect& rect, QPainter& painter)>;
    using GetEditTextHook = std::function<void(int col, int row, QString& value)>;

    // What the delegate asks of the view, at the time it needs it.
    struct ViewCalls {
        // The error handler the hooks run through.
        std::function<ErrorHandler*()> errorHandler;
        // The draw hook (empty when there is none).
        std::function<const DrawCellHook&()> drawCellHook;
        // A character typed into the typed editor, as the editor's key hook.
        KeyHook editorKey;
        // An editor was created for a cell: it is the view's open editor now.
        std::function<void(QWidget* editor)> editorOpened;
        // Enter was typed into an editor and the editor saw it: the view closes the editor,
        // keeping its text, unless it is no longer the open one (the key hook may have rebuilt
        // the grid).
        std::function<void(QWidget* editor)> enterTyped;
    };

    StringGridDelegate(QWidget* view, StringGridModel& model, ViewCalls calls);

    // Whether the body cells get the default painting before the draw hook (on by default); with
    // no draw hook they always get it.
    bool defaultDrawing() const { return m_defaultDrawing; }
    void setDefaultDrawing(bool on) { m_defaultDrawing = on; }
    // A column's pick list: its editor is a drop-down list of these texts. An empty list makes
    // the column typed again.
    QStringList pickList(int col) const { return m_pickLists.value(col); }
    void setPickList(int col, const QStringList& texts);
    // Shapes the text an editor opens with.
    void setGetEditTextHook(GetEditTextHook hook) { m_getEditText = std::move(hook); }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    bool eventFilter(QObject* object, QEvent* event) override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

private:
    QWidget* createPickList(QWidget* parent, const QModelIndex& index,
                            const QStringList& texts) const;
    // An open editor's text goes back into its cell, unless the cell is being written to the
    // editor.
    void writeBack(const QPersistentModelIndex& cell, const QString& text) const;

    QWidget* m_view;
    StringGridModel& m_model;
    ViewCalls m_calls;
    bool m_defaultDrawing = true;
    QHash<int, QStringList> m_pickLists;
    GetEditTextHook m_getEditText;
    // Set while a cell's text goes to its editor or an editor's text to its cell, so that the
    // change does not come back the other way.
    mutable bool m_writingBack = false;
};
