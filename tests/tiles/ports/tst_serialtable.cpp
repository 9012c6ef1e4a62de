/*
 * Checks the serial port table from the bare model up to the full page: what cells hold, what
 * their editors show, and how the ALL row and the ports affect each other. The model keeps two
 * values per cell: DisplayRole gives what the receiver reported and EditRole the pending choice,
 * and an editor is marked while a port's two values differ. An editor's change goes into the
 * model, the delegate reports it, and the page signals whether edits are pending. A row list has
 * to be handed over with setRowList first, and handing it over again drops the pending edits.
 */
#include <QtTest>

#include <QStandardItemModel>

#include "CSerialConfigDelegate.h"
#include "CSerialConfigFullViewPage.h"
#include "CSerialConfigModel.h"
#include "CSerialConfigRow.h"
#include "CSerialConfigTableView.h"
#include "PortTestFixtures.h"

namespace {

// Data and stop bits are taken as int for convenience at the call and narrowed to quint8, so they
// have to stay within 0 to 255.
CSerialConfigRow port(const QString& name, int baud, char parity = 'N', int dataBits = 8, int stopBits = 1,
                      const QString& handshake = QStringLiteral("N"), bool echo = false)
{
    CSerialConfigRow row;
    row.port = name;
    row.baudRate = baud;
    row.parity = parity;
    row.dataBits = quint8(dataBits);
    row.stopBits = quint8(stopBits);
    row.handshake = handshake;
    row.echo = echo;
    return row;
}

// The serial page over a model of the ALL row and the given ports.
struct SerialTable
{
    explicit SerialTable(const CSerialConfigRowList& ports)
    {
        // Ports are appended behind the ALL row, so the first port is row 1.
        rows << ports;
        model.setRowList(&rows);
        page.setModel(&model);
    }
    QTableView* view() const { return page.tableView(); }
    // Reads the pending value, which equals the receiver's value as long as the cell has not been
    // edited.
    QVariant edited(int row, int column) const { return model.index(row, column).data(Qt::EditRole); }

    // The model keeps a pointer to this list; declaring it first makes it outlive model and page.
    CSerialConfigRowList rows = initialSerialRowList();
    CSerialConfigModel model;
    CSerialConfigFullViewPage page;
};

const int kBaud = CSerialConfigModel::kBaudRateColumn;
const int kEcho = CSerialConfigModel::kEchoColumn;

} // namespace

// Every test builds its own rows and model, so no edit carries over from one test to the next.
class TestSerialTable : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initWidgetResources(); }

    void viewWithoutModelShowsOneRowOfNa()
    {
        CSerialConfigTableView view;
        QAbstractItemModel* placeholder = view.model();
        QVERIFY(placeholder);
        QCOMPARE(placeholder->rowCount(), 1);
        QCOMPARE(placeholder->columnCount(), 8);
        for (int column = 0; column < 8; ++column)
            QCOMPARE(placeholder->index(0, column).data().toString(), QStringLiteral("NA"));
        QCOMPARE(placeholder->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Stop Bits"));
        CSerialConfigModel model;
        QCOMPARE(model.headerData(3, Qt::Horizontal).toString(), QStringLiteral("Data Bits"));
        // Without a row list the model is empty and does not even have the ALL row.
        QCOMPARE(model.rowCount(), 0);
    }

    void initialListShowsAllRowWithoutSelection()
    {
        SerialTable table({});
        QCOMPARE(table.model.rowCount(), 1);
        QCOMPARE(table.model.index(0, 0).data().toString(), QStringLiteral("ALL"));
        // Only the name cell of the ALL row is expected to be bold, not the cell next to it.
        QVERIFY(table.model.index(0, 0).data(Qt::FontRole).value<QFont>().bold());
        QVERIFY(!table.model.index(0, 1).data(Qt::FontRole).value<QFont>().bold());
        // Columns 1 to 5 hold combo boxes, 6 and 7 check boxes. With no ports there is no common
        // value to show, so nothing is selected.
        for (int column = 1; column <= 5; ++column) {
            QComboBox* combo = comboAt(table.view(), 0, column);
            QVERIFY2(combo, qPrintable(QString::number(column)));
            QCOMPARE(combo->currentIndex(), -1);
        }
        QVERIFY(!checkAt(table.view(), 0, 6)->isChecked());
        QVERIFY(!checkAt(table.view(), 0, 7)->isChecked());
        QCOMPARE(checkAt(table.view(), 0, 6)->objectName(), QStringLiteral("Echo_all"));
    }

    void cellsCarryReceiverAndEditedValues()
    {
        CSerialConfigRowList rows = initialSerialRowList();
        rows << port("COM1", 9600, 'E', 7, 2, "CTS", true);
        CSerialConfigModel model;
        model.setRowList(&rows);
        const QModelIndex parity = model.index(1, CSerialConfigModel::kParityColumn);
        QCOMPARE(parity.data(Qt::DisplayRole), QVariant(QStringLiteral("E")));
        QCOMPARE(model.index(1, kBaud).data(Qt::EditRole), QVariant(9600));
        QCOMPARE(model.index(1, kEcho).data(Qt::DisplayRole), QVariant(true));
        // Column 8 lies past the last column, and reading it gives an empty QVariant.
        QCOMPARE(model.index(1, 8).data(Qt::DisplayRole), QVariant());
        QCOMPARE(parity.data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));

        // An edit stays in the model. The receiver's value and the shared row list keep E, so the
        // two can still be compared.
        QVERIFY(model.setData(parity, QStringLiteral("O"), Qt::EditRole));
        QCOMPARE(parity.data(Qt::EditRole).toString(), QStringLiteral("O"));
        QCOMPARE(parity.data(Qt::DisplayRole).toString(), QStringLiteral("E"));
        QCOMPARE(rows.at(1).parity, 'E');

        // The receiver's value can't be overwritten through setData, and the editable flag is
        // accepted for the baud rate column but not for parity.
        QVERIFY(!model.setData(parity, true, Qt::DisplayRole));
        QVERIFY(!model.setData(parity, true, kBaudRateEditableRole));
        QVERIFY(model.setData(model.index(1, kBaud), true, kBaudRateEditableRole));
        // Unlike an edit, this flag is written straight into the shared row list.
        QVERIFY(rows.at(1).baudRateEditable);

        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        // Writing to the port name reports success and emits dataChanged, yet the name stays COM1:
        // a port can't be renamed by an edit.
        QVERIFY(model.setData(model.index(1, 0), QStringLiteral("COM9"), Qt::EditRole));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(model.index(1, 0).data(Qt::EditRole).toString(), QStringLiteral("COM1"));

        // A new delivery of rows drops the pending edit.
        model.setRowList(&rows);
        QCOMPARE(parity.data(Qt::EditRole).toString(), QStringLiteral("E"));
    }

    // The tile's agent may append a port after the model took its copy.
    void portAppendedAfterCopyReadsReceiverValues()
    {
        CSerialConfigRowList rows = initialSerialRowList();
        rows << port("COM1", 9600);
        CSerialConfigModel model;
        model.setRowList(&rows);
        QVERIFY(model.setData(model.index(1, kBaud), 19200, Qt::EditRole));
        rows << port("COM2", 57600);

        // The model counts the rows in the shared list, not in its own copy, so the new port
        // appears without another setRowList.
        QCOMPARE(model.rowCount(), 3);
        // Row 2 has no entry in the copy yet, so its pending value has to come from the receiver's
        // row.
        QCOMPARE(model.index(2, kBaud).data(Qt::EditRole), QVariant(57600));
        // Editing the new row has to make room for it in the copy without losing the pending 19200
        // of COM1, which is checked below.
        QVERIFY(model.setData(model.index(2, kBaud), 115200, Qt::EditRole));
        QCOMPARE(model.index(2, kBaud).data(Qt::EditRole), QVariant(115200));
        QCOMPARE(model.index(1, kBaud).data(Qt::EditRole), QVariant(19200));
        QCOMPARE(model.index(2, kBaud).data(Qt::DisplayRole), QVariant(57600));
    }

    // Without the page's re-check the view's reload alone must keep the choice.
    void chosenValueStaysShownAndMarked()
    {
        CSerialConfigRowList rows = initialSerialRowList();
        rows << port("COM1", 9600);
        CSerialConfigModel model;
        model.setRowList(&rows);
        CSerialConfigTableView view;
        CSerialConfigDelegate delegate;
        view.setModel(&model);
        view.setEditorDelegate(&delegate);
        QSignalSpy reports(&delegate, &CSerialConfigDelegate::applyChangesToAll);

        QComboBox* baud = comboAt(&view, 1, kBaud);
        baud->setCurrentText(QStringLiteral("115200"));
        QCOMPARE(baud->currentText(), QStringLiteral("115200"));
        // The model stores the chosen baud rate as a number, while the delegate's report below
        // carries the combo's text.
        QCOMPARE(model.index(1, kBaud).data(Qt::EditRole), QVariant(115200));
        QCOMPARE(model.index(1, kBaud).data(Qt::DisplayRole), QVariant(9600));
        QVERIFY(isMarked(baud));
        QVERIFY(!reports.isEmpty());
        // The report holds whether the ALL row was edited, the column and the new value.
        QCOMPARE(reports.last(), (QVariantList{false, kBaud, QStringLiteral("115200")}));

        // Choosing the receiver's own value again ends the edit, so the mark goes too.
        baud->setCurrentText(QStringLiteral("9600"));
        QVERIFY(!isMarked(baud));
        QCOMPARE(model.index(1, kBaud).data(Qt::EditRole), QVariant(9600));

        const int parityColumn = CSerialConfigModel::kParityColumn;
        QComboBox* parity = comboAt(&view, 1, parityColumn);
        parity->setCurrentText(QStringLiteral("O"));
        // The same editor pointer is used before and after the change, so the view's reload must
        // not replace the widget.
        QCOMPARE(parity->currentText(), QStringLiteral("O"));
        QCOMPARE(model.index(1, parityColumn).data(Qt::EditRole).toString(), QStringLiteral("O"));
        QVERIFY(isMarked(parity));
        QCOMPARE(reports.last(), (QVariantList{false, parityColumn, QStringLiteral("O")}));

        QCheckBox* echo = checkAt(&view, 1, kEcho);
        echo->setChecked(true);
        QVERIFY(echo->isChecked());
        QVERIFY(isMarked(echo));
        QCOMPARE(reports.last(), (QVariantList{false, kEcho, true}));
    }

    void unlistedBaudRateShowsNoSelectionAndNoMark()
    {
        SerialTable table({port("COM1", 1000)});
        QComboBox* baud = comboAt(table.view(), 1, kBaud);
        // 1000 is not among the offered rates. The empty selection must not pass for an edit, or
        // an untouched port would count as changed.
        QCOMPARE(baud->currentIndex(), -1);
        QVERIFY(!isMarked(baud));
        QVERIFY(baud->isEnabled());
    }

    void allRowGivesValueToEveryPort()
    {
        // COM2 already runs at 115200, so the spread leaves its value as reported and it must stay
        // unmarked, while COM1 and COM3 differ from theirs and are marked.
        SerialTable table({port("COM1", 9600), port("COM2", 115200), port("COM3", 4800)});
        QComboBox* all = comboAt(table.view(), 0, kBaud);
        all->setCurrentText(QStringLiteral("115200"));

        for (int row = 1; row <= 3; ++row) {
            QCOMPARE(table.edited(row, kBaud), QVariant(115200));
            QCOMPARE(comboAt(table.view(), row, kBaud)->currentText(), QStringLiteral("115200"));
        }
        QVERIFY(isMarked(comboAt(table.view(), 1, kBaud)));
        QVERIFY(!isMarked(comboAt(table.view(), 2, kBaud)));
        QVERIFY(isMarked(comboAt(table.view(), 3, kBaud)));
        // The ALL row has no receiver value to differ from, so it shows the choice without a mark.
        QVERIFY(!isMarked(all));
        QCOMPARE(all->currentText(), QStringLiteral("115200"));
    }

    void allRowShowsValueOnlyWhenPortsShareIt()
    {
        SerialTable table({port("COM1", 9600), port("COM2", 115200)});
        QComboBox* all = comboAt(table.view(), 0, kBaud);
        // The ports report 9600 and 115200, so there is no common value to show.
        QCOMPARE(all->currentIndex(), -1);

        // Now both ports hold 9600 and the ALL row follows. What counts is the pending values, not
        // the reported ones.
        comboAt(table.view(), 2, kBaud)->setCurrentText(QStringLiteral("9600"));
        QCOMPARE(all->currentText(), QStringLiteral("9600"));
        QVERIFY(!isMarked(all));

        // The ports part again, 19200 against 9600, and the ALL row goes back to no selection.
        comboAt(table.view(), 1, kBaud)->setCurrentText(QStringLiteral("19200"));
        QCOMPARE(all->currentIndex(), -1);
        // The ALL row's own value never reaches the ports.
        QCOMPARE(table.edited(2, kBaud), QVariant(9600));
    }

    void tickingAllEchoTicksEveryPort()
    {
        // COM1 reports echo off and COM2 on, so ticking ALL is a real change for COM1 alone.
        SerialTable table({port("COM1", 9600), port("COM2", 9600, 'N', 8, 1, "N", true)});
        QSignalSpy reports(table.page.delegate(), &CSerialConfigDelegate::applyChangesToAll);
        checkAt(table.view(), 0, kEcho)->setChecked(true);

        QVERIFY(!reports.isEmpty());
        // The ALL editor's own report comes after those of the ports it ticked.
        QCOMPARE(reports.last(), (QVariantList{true, kEcho, true}));
        QVERIFY(checkAt(table.view(), 1, kEcho)->isChecked());
        QVERIFY(isMarked(checkAt(table.view(), 1, kEcho)));
        QVERIFY(!isMarked(checkAt(table.view(), 2, kEcho)));
        QVERIFY(!isMarked(checkAt(table.view(), 0, kEcho)));
    }

    void pendingEditsAreReportedAndCancelled()
    {
        SerialTable table({port("COM1", 9600), port("COM2", 9600)});
        QSignalSpy pending(&table.page, &CSerialConfigFullViewPage::dataChangedinUI);
        // Spreading O from the ALL row edits both ports; the tick below adds a second kind of edit
        // on COM2.
        comboAt(table.view(), 0, CSerialConfigModel::kParityColumn)->setCurrentText(QStringLiteral("O"));
        checkAt(table.view(), 2, CSerialConfigModel::kBreakColumn)->setChecked(true);
        QVERIFY(!pending.isEmpty());
        QCOMPARE(pending.last().first().toBool(), true);

        table.page.discardChanges();
        for (int row = 1; row <= 2; ++row) {
            // With nothing pending, both roles have to agree in every cell of the port rows.
            for (int column = 0; column < 8; ++column)
                QCOMPARE(table.edited(row, column), table.model.index(row, column).data(Qt::DisplayRole));
            // The model being reset is not enough: the open editors have to show the receiver's
            // values again.
            QCOMPARE(comboAt(table.view(), row, CSerialConfigModel::kParityColumn)->currentText(),
                     QStringLiteral("N"));
            QVERIFY(!isMarked(comboAt(table.view(), row, CSerialConfigModel::kParityColumn)));
        }
        QVERIFY(!checkAt(table.view(), 2, CSerialConfigModel::kBreakColumn)->isChecked());
        QVERIFY(!isMarked(checkAt(table.view(), 2, CSerialConfigModel::kBreakColumn)));
        // The ALL row followed the ports back.
        QCOMPARE(comboAt(table.view(), 0, CSerialConfigModel::kParityColumn)->currentText(), QStringLiteral("N"));

        // Clears the signals sent so far, so that the count of one belongs to updateChangedState
        // alone.
        pending.clear();
        table.page.updateChangedState();
        QCOMPARE(pending.count(), 1);
        QCOMPARE(pending.first().first().toBool(), false);
    }

    void onlyAllRowReportsNothingPending()
    {
        SerialTable table({});
        QSignalSpy pending(&table.page, &CSerialConfigFullViewPage::dataChangedinUI);
        table.page.updateChangedState();
        // The state is signalled even when nothing is pending, so a listener also learns that
        // there is nothing to submit.
        QCOMPARE(pending.count(), 1);
        QCOMPARE(pending.first().first().toBool(), false);
        // A request to save does not produce a command by itself; without a changed port the
        // result stays empty.
        QVERIFY(table.page.buildCommands(true).isEmpty());
    }
};

QTEST_MAIN(TestSerialTable)
#include "tst_serialtable.moc"
