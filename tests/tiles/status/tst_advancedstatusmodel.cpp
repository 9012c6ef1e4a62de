/*
 * Checks the parameter catalogue, the three-column table model and the name filter directly, with
 * no tile, connection or window involved. Each test builds its own objects on the stack, so no
 * state passes from one test to the next. Names go in first and create the rows; status, value and
 * colour are then written into them by index, and the results are read back through data(),
 * findRow() or the column() helper. The sorting tests load their rows through fill(), and the
 * filter test puts a filter on top of a model and reads it the same way.
 */
#include <QtTest>

#include "CAdvancedStatusFilterModel.h"
#include "CAdvancedStatusModel.h"
#include "CReceiverStatusList.h"

namespace {
// Takes the abstract base class so that the table model and the filter on top of it can both be
// read, each in its own row order.
QStringList column(const QAbstractItemModel& model, int col)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts << model.index(row, col).data().toString();
    return texts;
}

// A model of the given (name, status, value) rows, in that order.
void fill(CAdvancedStatusModel& model, const QList<QStringList>& rows)
{
    // The names have to be set before anything else, because they create the rows that the index()
    // calls below refer to.
    QStringList names;
    for (const QStringList& row : rows)
        names << row.at(0);
    model.setParameterNames(names);
    for (int i = 0; i < rows.size(); ++i) {
        model.setData(model.index(i, 1), rows.at(i).at(1), Qt::DisplayRole);
        model.setData(model.index(i, 2), rows.at(i).at(2), Qt::DisplayRole);
        // The model does not derive the colour from the status text, so a warning row needs this
        // separate write. It goes to column 0 but applies to the whole row.
        if (rows.at(i).at(1) == "Warning")
            model.setData(model.index(i, 0), QColor(228, 28, 69).name(), Qt::ForegroundRole);
    }
}
} // namespace

// The parameter catalogue, the table model and its filter.
class TestAdvancedStatusModel : public QObject
{
    Q_OBJECT

private slots:
    void catalogueHoldsTwentyNamesAllSelected()
    {
        // A newly built list has everything selected, and the selection has the same order as the
        // catalogue. The positions matter beyond this test, because the settings file stores a
        // choice as catalogue indices, such as 15 for "Position Std. Dev".
        CReceiverStatusList list;
        QCOMPARE(list.allParameters().size(), 20);
        QCOMPARE(list.allParameters().first(), QString("Voltage Rail - 3V3"));
        QCOMPARE(list.allParameters().at(15), QString("Position Std. Dev"));
        QCOMPARE(list.allParameters().last(), QString("Idle Time"));
        QCOMPARE(list.selectedParameters(), list.allParameters());
        QCOMPARE(list.selectedList(), list.allParameters());
        QVERIFY(list.unselectedParameters().isEmpty());
        QCOMPARE(list.indexMap().size(), 20);
        QCOMPARE(list.indexMap().value(19), QString("Idle Time"));
    }

    void freshModelHasEmptyTextsNotInvalidValues()
    {
        CAdvancedStatusModel model;
        model.setParameterNames(CReceiverStatusList::catalogue());
        QCOMPARE(model.rowCount(), 20);
        QCOMPARE(model.columnCount(), 3);
        // An empty QString and an invalid QVariant both turn into an empty text, so validity is
        // checked separately before the text is compared.
        const QVariant status = model.index(4, 1).data();
        QVERIFY(status.isValid());
        QCOMPARE(status.toString(), QString());
        QCOMPARE(model.index(4, 0).data().toString(), QString("Antenna Power - Voltage"));
        QCOMPARE(model.index(4, 2).data().toString(), QString("Waiting for data..."));
        QVERIFY(model.setData(model.index(4, 2), "12.1 V", Qt::DisplayRole));
        QCOMPARE(model.index(4, 2).data().toString(), QString("12.1 V"));
        QVERIFY(!model.index(4, 0).data(Qt::ToolTipRole).isValid());
        QCOMPARE(model.index(4, 2).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignVCenter));
        // Row 25 lies outside the 20 rows, so reading it gives an invalid value instead of
        // failing.
        QVERIFY(!model.index(25, 0).data().isValid());
        QVERIFY(!model.setData(QModelIndex(), "x", Qt::DisplayRole));
        // Only the display role edits texts.
        QVERIFY(!model.setData(model.index(4, 1), "Good", Qt::EditRole));
    }

    void onlyWarningColourIsDrawn()
    {
        CAdvancedStatusModel model;
        model.setParameterNames({"A", "B"});
        // This colour is written but reads back as invalid, while the warning red of the next line
        // is returned. Written to column 0 of row 1, the red is read from column 2, which shows
        // that the colour belongs to the row.
        model.setData(model.index(0, 0), QColor(196, 222, 236).name(), Qt::ForegroundRole);
        model.setData(model.index(1, 0), QColor(228, 28, 69).name(), Qt::ForegroundRole);
        QVERIFY(!model.index(0, 0).data(Qt::ForegroundRole).isValid());
        QCOMPARE(model.index(1, 2).data(Qt::ForegroundRole).value<QColor>(), QColor(228, 28, 69));
        // Only a display change reports success.
        QVERIFY(!model.setData(model.index(0, 0), "#000000", Qt::ForegroundRole));
        // A false result here does not mean that the write was dropped: the tooltip set on column
        // 2 is read back below.
        QVERIFY(!model.setData(model.index(0, 1), "tip", Qt::ToolTipRole));
        QVERIFY(!model.setData(model.index(0, 2), "tip", Qt::ToolTipRole));
        QCOMPARE(model.index(0, 2).data(Qt::ToolTipRole).toString(), QString("tip"));
    }

    void headersReadAsShown()
    {
        CAdvancedStatusModel model;
        QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QString(" PARAMETER"));
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QString(" STATUS"));
        QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), QString(" VALUE"));
        QVERIFY(!model.headerData(3, Qt::Horizontal).isValid());
        // The model has no rows at this point, yet section 7 still answers "X": the vertical text
        // does not depend on the row count. In the table view this is the mark that is clicked to
        // remove a parameter.
        QCOMPARE(model.headerData(7, Qt::Vertical).toString(), QString("X"));
        QCOMPARE(model.headerData(0, Qt::Horizontal, Qt::TextAlignmentRole).toInt(), int(Qt::AlignLeft));
    }

    void sortsByStatusKeepingEqualRowsInOrder()
    {
        CAdvancedStatusModel model;
        fill(model, {{"W", "Warning", "1"}, {"G1", "Good", "2"}, {"N", "NA", "3"}, {"G2", "Good", "4"}});
        // "Good" < "NA" < "Warning" as text. G1 was filled in before G2 and stays before it.
        model.sort(1, Qt::AscendingOrder);
        QCOMPARE(column(model, 1), (QStringList{"Good", "Good", "NA", "Warning"}));
        QCOMPARE(column(model, 0), (QStringList{"G1", "G2", "N", "W"}));
        // The warning row carries its colour and the names follow the rows.
        QCOMPARE(model.index(3, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(228, 28, 69));
        QCOMPARE(model.findRow("W"), 3);

        // A second model starts again from the filled order instead of from the result of the
        // ascending sort.
        CAdvancedStatusModel descending;
        fill(descending, {{"W", "Warning", "1"}, {"G1", "Good", "2"}, {"N", "NA", "3"}, {"G2", "Good", "4"}});
        descending.sort(1, Qt::DescendingOrder);
        QCOMPARE(column(descending, 1), (QStringList{"Warning", "NA", "Good", "Good"}));
        // Descending gives the exact reverse of the ascending result, so the two equal rows swap
        // as well: G1, G2, N, W becomes W, N, G2, G1.
        QCOMPARE(column(descending, 0), (QStringList{"W", "N", "G2", "G1"}));
    }

    void sortsValuesTextFirstThenMetres()
    {
        CAdvancedStatusModel model;
        fill(model, {{"INS Std. Dev", "Good", "1.20m 1.10m 2.00m"},
                     {"Tracking Satellites - GPS", "Good", "4"},
                     {"Position Std. Dev", "Good", "0.50m 0.60m 1.00m"},
                     {"Tracking Satellites - GLO", "Good", "12"}});
        // Plain values compare as text, so "12" comes before "4". Values in metres follow them,
        // although "0.50m" would come first as text, and among themselves 0.50 goes before 1.20.
        model.sort(2, Qt::AscendingOrder);
        QCOMPARE(column(model, 0), (QStringList{"Tracking Satellites - GLO", "Tracking Satellites - GPS",
                                                "Position Std. Dev", "INS Std. Dev"}));
        model.sort(0, Qt::AscendingOrder);
        QCOMPARE(column(model, 0), (QStringList{"INS Std. Dev", "Position Std. Dev", "Tracking Satellites - GLO",
                                                "Tracking Satellites - GPS"}));
    }

    void movedRowIsFoundAtItsNewPlace()
    {
        CAdvancedStatusModel model;
        model.setParameterNames({"A", "B", "C", "D"});
        // Removing row 3 leaves A, B, C, and the insert at 1 gives A, "", B, C. Writing "D" into
        // the blank row completes the move as A, D, B, C, so findRow() has to follow every one of
        // these steps.
        QVERIFY(model.removeRows(3, 1));
        QVERIFY(model.insertRows(1, 1));
        QCOMPARE(model.findRow("A"), 0);
        QCOMPARE(model.findRow(""), 1);
        model.setData(model.index(1, 0), "D", Qt::DisplayRole);
        QCOMPARE(model.findRow("D"), 1);
        QCOMPARE(model.findRow("C"), 3);
        // The lookup is case-sensitive, and -1 means that no row has the name.
        QCOMPARE(model.findRow("d"), -1);
    }

    void filterShowsSelectedNamesInTableOrder()
    {
        CAdvancedStatusModel model;
        model.setParameterNames({"A", "B", "", "C"});
        CAdvancedStatusFilterModel filter;
        filter.setSourceModel(&model);
        filter.setFilterRole(Qt::DisplayRole);
        filter.setFilterKeyColumn(0);
        // The order and the duplicate in the accepted names have no effect: rows keep the source
        // order and A appears once. Each new set of names is followed by refilter() before the
        // rows are read.
        filter.setAcceptedNames({"C", "A", "A"});
        filter.refilter();
        QCOMPARE(column(filter, 0), (QStringList{"A", "C"}));
        // An empty accepted name matches just the row whose name is empty. It does not act as a
        // pattern that lets everything through.
        filter.setAcceptedNames({"", "B"});
        filter.refilter();
        QCOMPARE(column(filter, 0), (QStringList{"B", ""}));
        filter.setAcceptedNames({"b"});
        filter.refilter();
        QCOMPARE(filter.rowCount(), 0);
    }
};

// Supplies main() and runs the private slots as tests. The moc output is included below because
// the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestAdvancedStatusModel)
#include "tst_advancedstatusmodel.moc"
