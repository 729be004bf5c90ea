#pragma once

#include <QAbstractTableModel>

#include <exception>
#include <functional>

class StringGrid;

// The item model over a StringGrid. Body rows are the grid's rows from its fixed rows on; with a
// fixed row, grid row 0 is the horizontal header. The fixed columns are body columns that can be
// neither selected nor edited. The counts are cached so that the model changes only between
// beginResetModel and endResetModel, whatever the grid does.
class StringGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Whether a body cell (grid coordinates) may be edited.
    using EditablePredicate = std::function<bool(int col, int row)>;

    explicit StringGridModel(StringGrid& grid, QObject* parent = nullptr);

    // Which cells are editable; without a predicate none is.
    void setEditable(EditablePredicate editable) { m_editable = std::move(editable); }

    // Grid coordinates, as the model holds them now (until the next reload): a body row's grid
    // row and back, and the index of a cell given in grid coordinates (invalid outside the body).
    int gridRow(int bodyRow) const { return bodyRow + m_fixedRows; }
    int bodyRow(int gridRow) const { return gridRow - m_fixedRows; }
    QModelIndex cellIndex(int col, int row) const { return index(bodyRow(row), col); }
    bool fixedColumn(int col) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // A cell the grid refuses keeps its text: the failure goes out as setDataFailed and the
    // result is false. The model shows nothing itself.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // Reads the grid's counts again (a reset of the model).
    void reload();

signals:
    // setData could not write a cell; whoever shows the model reports the error.
    void setDataFailed(std::exception_ptr error);

private:
    void readCounts();
    void cellChanged(int col, int row);

    StringGrid& m_grid;
    EditablePredicate m_editable;
    int m_rows = 0;
    int m_cols = 0;
    int m_fixedRows = 0;
};
