/*
 * Checks by rendered pixels, not by properties alone, that an edited cell in the port tables gets
 * a yellow frame and an unedited one does not. PortPagesWindow fills three models, shows their
 * pages in one exposed window and hands the tests its page pointers. A test edits through the cell
 * editors, lets events run and then counts yellow pixels in a grab of each editor. A second test
 * drives the frame of a single line edit directly through its property.
 */
#include <QtTest>

#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

#include "CIcomConfigFullViewPage.h"
#include "CIcomConfigModel.h"
#include "CIcomConfigTableView.h"
#include "CInterfaceModeDataHelper.h"
#include "CInterfaceModeFullViewPage.h"
#include "CInterfaceModeModel.h"
#include "CInterfacemodeTableView.h"
#include "CSerialConfigFullViewPage.h"
#include "CSerialConfigModel.h"
#include "CSerialConfigTableView.h"
#include "PortTestFixtures.h"

namespace {

// Pixels of the yellow frame picture in a rendered editor.
int yellowPixels(QWidget* widget)
{
    const QImage image = widget->grab().toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Each channel may differ by up to 11 from (241, 195, 50), so red 230 to 252, green
            // 184 to 206 and blue 39 to 61 count as yellow. This absorbs small shade differences
            // from rendering.
            if (qAbs(c.red() - 241) < 12 && qAbs(c.green() - 195) < 12 && qAbs(c.blue() - 50) < 12)
                ++count;
        }
    }
    return count;
}

CSerialConfigRow serialPort(const QString& name, int baud, bool echo = false)
{
    CSerialConfigRow row;
    row.port = name;
    row.baudRate = baud;
    row.parity = 'N';
    row.dataBits = 8;
    row.stopBits = 1;
    row.handshake = QStringLiteral("N");
    row.echo = echo;
    return row;
}

CInterfaceModeRow modeRow(const QString& port, int receive, int transmit)
{
    return CInterfaceModeRow(port, CInterfaceModeDataHelper::interfaceModeToText(receive),
                             CInterfaceModeDataHelper::interfaceModeToText(transmit), QStringLiteral("ON"));
}

// The three pages in one window, over a few rows each.
struct PortPagesWindow
{
    PortPagesWindow()
    {
        // The ports are appended to the initial list, whose row 0 the tests use as the ALL row.
        // COM1 is therefore row 1 and COM3 row 3 here, while the other two tables start with their
        // first port at row 0.
        serialRows << serialPort("COM1", 9600) << serialPort("COM2", 115200, true) << serialPort("COM3", 9600);
        serialModel.setRowList(&serialRows);
        modeRows << modeRow("COM1", 1, 1) << modeRow("COM2", 14, 0) << modeRow("USB1", 15, 1);
        modeModel.setRowList(&modeRows);
        icomRows << CIcomPortRow("ICOM1", "TCP", "3001") << CIcomPortRow("ICOM2", "UDP", "3002");
        icomModel.setRowList(&icomRows);

        auto* layout = new QVBoxLayout(&window);
        for (const char* title : {"Serial Config", "Interface Mode", "ICOM Config"}) {
            auto* label = new QLabel(QString::fromLatin1(title));
            QFont font = label->font();
            font.setBold(true);
            label->setFont(font);
            layout->addWidget(label);
            // The stretch factors 3, 3 and 2 divide the spare height, with the least for the
            // two-row ICOM table. Adding a page to the window's layout also makes the window its
            // parent, which deletes it.
            if (QLatin1String(title) == QLatin1String("Serial Config"))
                layout->addWidget(serial = new CSerialConfigFullViewPage, 3);
            else if (QLatin1String(title) == QLatin1String("Interface Mode"))
                layout->addWidget(mode = new CInterfaceModeFullViewPage, 3);
            else
                layout->addWidget(icom = new CIcomConfigFullViewPage, 2);
        }
        serial->setModel(&serialModel);
        mode->setReceiverCapabilities(0, true);
        mode->setModel(&modeModel);
        icom->setModel(&icomModel);
        window.resize(1000, 900);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    // Members are destroyed in reverse order, so the window goes first with its pages, then each
    // model, then the rows that model was given by address. Keep rows before models and models
    // before the window.
    CSerialConfigRowList serialRows = initialSerialRowList();
    CSerialConfigModel serialModel;
    CInterfaceModeRowList modeRows;
    CInterfaceModeModel modeModel;
    CIcomPortRowList icomRows;
    CIcomConfigModel icomModel;
    QWidget window;
    CSerialConfigFullViewPage* serial = nullptr;
    CInterfaceModeFullViewPage* mode = nullptr;
    CIcomConfigFullViewPage* icom = nullptr;
};

} // namespace

class TestEditorMarks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initWidgetResources(); }

    void changedEditorsShowTheYellowFrame()
    {
        PortPagesWindow pages;
        QComboBox* changedBaud = comboAt(pages.serial->tableView(), 1, CSerialConfigModel::kBaudRateColumn);
        QComboBox* sameBaud = comboAt(pages.serial->tableView(), 3, CSerialConfigModel::kBaudRateColumn);
        // COM1 goes from 9600 to 115200, a real change. COM3 keeps its 9600 baud and serves as the
        // unmarked counterpart, although its echo is switched on below: the mark belongs to a
        // cell, not to a row.
        changedBaud->setCurrentText(QStringLiteral("115200"));
        QCheckBox* echo = checkAt(pages.serial->tableView(), 3, CSerialConfigModel::kEchoColumn);
        echo->setChecked(true);
        QComboBox* transmit = comboAt(pages.mode->tableView(), 1, CInterfaceModeModel::kTransmitColumn);
        transmit->setCurrentText(QStringLiteral("RTCMV3"));
        QLineEdit* number = lineEditAt(pages.icom->tableView(), 1, CIcomConfigModel::kPortNumberColumn);
        number->setText(QStringLiteral("3005"));
        // Pending events are handled first so that the grabs below show the editors after their
        // change.
        QCoreApplication::processEvents();

        // More than 20 matching pixels are required, so a few stray ones do not pass for a frame;
        // unchanged editors must have exactly none.
        QVERIFY2(yellowPixels(changedBaud) > 20, "changed baud rate has no yellow frame");
        QCOMPARE(yellowPixels(sameBaud), 0);
        QVERIFY2(yellowPixels(echo) > 20, "changed echo has no yellow frame");
        QCOMPARE(yellowPixels(checkAt(pages.serial->tableView(), 1, CSerialConfigModel::kEchoColumn)), 0);
        QVERIFY2(yellowPixels(transmit) > 20, "changed transmit mode has no yellow frame");
        QVERIFY2(yellowPixels(number) > 20, "changed port number has no yellow frame");
        QCOMPARE(yellowPixels(lineEditAt(pages.icom->tableView(), 0, CIcomConfigModel::kPortNumberColumn)), 0);
        // The ALL row follows the ports but is never marked.
        QCOMPARE(yellowPixels(comboAt(pages.serial->tableView(), 0, CSerialConfigModel::kBaudRateColumn)), 0);

        // TARVIK_PORTS_SCREENSHOT=<file.png> keeps a picture of the window.
        const QString shot = qEnvironmentVariable("TARVIK_PORTS_SCREENSHOT");
        // Without the variable no picture is written; with it, a failed save fails the test.
        if (!shot.isEmpty())
            QVERIFY(pages.window.grab().save(shot));
    }

    void lineEditFrameFollowsItsProperty()
    {
        CStyleLineEdit edit(nullptr);
        edit.resize(160, 40);
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        QCOMPARE(yellowPixels(edit.lineEdit()), 0);
        edit.lineEdit()->setProperty(kTextChangedProperty, true);
        // Changing a dynamic property does not by itself make Qt apply style sheet rules again, so
        // the editor is repolished before the second count.
        repolish(edit.lineEdit());
        QVERIFY(yellowPixels(edit.lineEdit()) > 20);
    }
};

QTEST_MAIN(TestEditorMarks)
#include "tst_editormarks.moc"
