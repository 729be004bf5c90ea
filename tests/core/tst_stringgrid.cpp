/*
 * Exercises StringGrid, a grid of text cells addressed as (column, row) and sized as (columns,
 * rows). The tests check resizing, which drops cells outside the new size and brings back empty
 * cells when the grid grows again. They also check writes, which emit cellChanged only when a
 * cell's text actually changes. Further cases cover reads outside the grid, which give an empty
 * string, and writes and row exchanges outside, which throw EInvalidGridOperation. Row exchange,
 * deletion and sorting through a caller's comparator are tested as well, along with UpdateBlock,
 * which replaces the cell signals raised inside its scope with a single reset.
 */
#include "core/Exceptions.h"
#include "core/RegionalSettings.h"
#include "core/StringGrid.h"

#include <QSignalSpy>
#include <QTest>

class TestStringGrid : public QObject {
    Q_OBJECT
private slots:
    // Cutting the grid to 2×2 drops the "c" at (2,2), so growing back to 3×3 finds that cell
    // empty, while (1,1), inside both sizes, keeps "b".
    void loweringCountsDiscardsCells() {
        StringGrid g(3, 3);
        g.setCell(2, 2, "c");
        g.setCell(1, 1, "b");
        g.setColCount(2);
        g.setRowCount(2);
        QCOMPARE(g.cell(1, 1), QStringLiteral("b"));
        g.setColCount(3);
        g.setRowCount(3);
        QCOMPARE(g.cell(2, 2), QString()); // came back empty
        QCOMPARE(g.cell(1, 1), QStringLiteral("b"));
    }

    // A grid cut to a small part of its size (which gives its room back) keeps the cells
    // left, and rows added again start empty.
    void cuttingALargeGridKeepsTheRest() {
        // The grid has 2 columns and 5000 rows; cell text in column 0 is the row number.
        StringGrid g(2, 5000);
        for (int r = 0; r < 5000; ++r)
            g.setRow(r, {QString::number(r), QStringLiteral("x")});
        g.setRowCount(3);
        g.setColCount(1);
        QCOMPARE(g.column(0), (QStringList{"0", "1", "2"}));
        g.setRowCount(5);
        g.setColCount(2);
        // Regrown row 4 is empty in both columns, and column 1, cut away before, comes back as
        // five empty cells.
        QCOMPARE(g.row(4), (QStringList{"", ""}));
        QCOMPARE(g.column(1), QStringList(5, QString()));
        // Row 2's text survived both cuts and both regrowths.
        QCOMPARE(g.cell(0, 2), QStringLiteral("2"));
    }

    // A text given as a view is written like any other; the cell it already holds announces
    // nothing.
    void textViewWritesOnlyAChange() {
        // The spy's count must rise only for writes that change the text, whether the text comes
        // as a QStringView or a QString.
        StringGrid g(2, 2);
        QSignalSpy cells(&g, &StringGrid::cellChanged);
        const char16_t text[] = u"15.02.2020";
        g.setCell(1, 1, QStringView(text));
        QCOMPARE(g.cell(1, 1), QStringLiteral("15.02.2020"));
        g.setCell(1, 1, QStringView(text));
        g.setCell(1, 1, QStringLiteral("15.02.2020"));
        QCOMPARE(cells.count(), 1);
        // The first five characters, "15.02", differ from what the cell holds, so the second
        // signal is emitted.
        g.setCell(1, 1, QStringView(text).left(5));
        QCOMPARE(g.cell(1, 1), QStringLiteral("15.02"));
        QCOMPARE(cells.count(), 2);
        // Column 2 is one past the last column of a 2×2 grid.
        QVERIFY_THROWS_EXCEPTION(EInvalidGridOperation, g.setCell(2, 0, QStringView(text)));
    }

    // A cell can be given a part of its own text, also where writing in place would overwrite
    // the part before it is copied.
    void cellTakesAPartOfItsOwnText_data() {
        // Rows take 4 characters from the start (0), the middle (3) and the end (6) of the
        // ten-character "15.02.2020".
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("length");
        QTest::newRow("head") << 0 << 4;
        QTest::newRow("middle") << 3 << 4;
        QTest::newRow("tail") << 6 << 4;
    }
    void cellTakesAPartOfItsOwnText() {
        QFETCH(int, from);
        QFETCH(int, length);
        StringGrid g(1, 1);
        QString text = QStringLiteral("15.02.2020");
        // detach moves the text off the literal's static data into a buffer of its own.
        text.detach();
        g.setCell(0, 0, QStringView(text));
        // The expected part is taken before the write, since the write may change the characters
        // the view points into.
        const QString expected = text.mid(from, length);
        const QString held = g.cell(0, 0);
        // held was read from the cell, so the view may point into the same characters the cell
        // holds.
        g.setCell(0, 0, QStringView(held).mid(from, length));
        QCOMPARE(g.cell(0, 0), expected);
    }

    // Index 2 is one past the end of a 2×2 grid. Reading (5,5) gives an empty QString, while
    // writing there or exchanging with row 2 throws.
    void outsideReadsEmptyWritesRaise() {
        StringGrid g(2, 2);
        QCOMPARE(g.cell(5, 5), QString());
        QVERIFY_THROWS_EXCEPTION(EInvalidGridOperation, g.setCell(2, 0, "x"));
        QVERIFY_THROWS_EXCEPTION(EInvalidGridOperation, g.exchangeRows(0, 2));
    }

    void exchangeMovesAllCells() {
        StringGrid g(3, 2);
        g.setRow(0, {"a", "b", "c"});
        g.setRow(1, {"x", "y", "z"});
        g.exchangeRows(0, 1);
        // The swap moves the cells of all three columns, not just the first.
        QCOMPARE(g.row(0), QStringList({"x", "y", "z"}));
        QCOMPARE(g.row(1), QStringList({"a", "b", "c"}));
    }

    void deleteRowMovesUp() {
        StringGrid g(1, 3);
        g.setRow(0, {"0"});
        g.setRow(1, {"1"});
        g.setRow(2, {"2"});
        g.deleteRow(1);
        QCOMPARE(g.rowCount(), 2);
        // Row 2's "2" moves up to row 1 and rowCount drops from 3 to 2.
        QCOMPARE(g.column(0), QStringList({"0", "2"}));
    }

    void sortWithRussianCollation_data() {
        QTest::addColumn<QStringList>("input");
        QTest::addColumn<QStringList>("sorted");
        // Under this collation "Ёлка" sorts before "Ель".
        QTest::newRow("cyrillic order") << QStringList{"Ёлка", "Яблоко", "Ель", "Абрикос"}
                                        << QStringList{"Абрикос", "Ёлка", "Ель", "Яблоко"};
        // For the same letter, lowercase comes before uppercase.
        QTest::newRow("lower before upper")
            << QStringList{"Б", "б", "а"} << QStringList{"а", "б", "Б"};
        // Latin words sort before Cyrillic ones.
        QTest::newRow("latin before cyrillic")
            << QStringList{"Банк Сбер", "Банк Альфа", "Банк Home Credit", "Частное лицо"}
            << QStringList{"Банк Home Credit", "Банк Альфа", "Банк Сбер", "Частное лицо"};
    }
    void sortWithRussianCollation() {
        QFETCH(QStringList, input);
        QFETCH(QStringList, sorted);
        StringGrid g(1, input.size());
        for (int r = 0; r < input.size(); ++r)
            g.setCell(0, r, input[r]);
        // sortRows covers rows 0 to rowCount()-1, both ends included. The comparator gets two row
        // indexes and returns true when row j belongs before row i, reading the cells through the
        // grid itself.
        g.sortRows(0, g.rowCount() - 1, [&g](int j, int i) {
            return Regional::compareStrings(g.cell(0, j), g.cell(0, i)) < 0;
        });
        QCOMPARE(g.column(0), sorted);
    }

    void updateBlockAnnouncesOnce() {
        StringGrid g(2, 2);
        QSignalSpy resets(&g, &StringGrid::reset);
        QSignalSpy cells(&g, &StringGrid::cellChanged);
        {
            // Inside the block, writes and the resize raise no cellChanged; leaving the scope ends
            // the block and emits reset once.
            StringGrid::UpdateBlock block(g);
            g.setCell(0, 0, "a");
            g.setRowCount(5);
            g.setCell(1, 4, "b");
        }
        QCOMPARE(resets.count(), 1);
        QCOMPARE(cells.count(), 0);
        // Once the block is gone, each changed cell emits cellChanged again.
        g.setCell(0, 1, "c");
        QCOMPARE(cells.count(), 1);
    }
};

QTEST_GUILESS_MAIN(TestStringGrid)
#include "tst_stringgrid.moc"
