/*
 * Checks how the connection manager's stored preferences are turned into a panel rectangle and
 * batch file settings. The geometry rows call the pure placement function with fixed window
 * numbers. The other tests write a small XML file into a temporary folder, read it back through
 * the reader and inspect which result fields are set. Optional fields matter here: an unset value
 * means the file gave nothing, which differs from a stored false.
 */
#include <QtTest>

#include "CDebugCapture.h"
#include "ConnectionManagerPreferences.h"

Q_DECLARE_METATYPE(std::optional<bool>)

class TestConnectionManagerPreferences : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    // Each call truncates and reuses the same file name, so a test sees only the content it wrote
    // last. The file closes when the function returns, which puts the bytes on disk before the
    // reader opens the path.
    QString write(const QByteArray& content)
    {
        const QString path = m_dir.filePath(QStringLiteral("TarvikGlobalPreferences.orv"));
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(content);
        return path;
    }

    // The fixed window behind the expected rectangles: its left edge is 100 and its top 50, and
    // the two bars take 50 of its 700 pixels of height.
    static PanelPlacementInput window()
    {
        PanelPlacementInput input;
        input.windowGeometry = QRect(100, 50, 1000, 700);
        input.screenRect = QRect(0, 0, 1600, 1000);
        input.menuBarHeight = 20;
        input.tabBarHeight = 30;
        return input;
    }

private slots:
    void panelGeometry_data()
    {
        QTest::addColumn<QString>("size");
        QTest::addColumn<bool>("first");
        QTest::addColumn<bool>("maximized");
        QTest::addColumn<QRect>("geometry");
        // A = 700 - 20 - 30 = 650.
        QTest::newRow("stored size, first") << "400 300" << true << false << QRect(400, 105 + 175, 400, 300);
        // A later placement sits 25 pixels higher than the first one; x and the size stay the
        // same.
        QTest::newRow("stored size, later") << "400 300" << false << false << QRect(400, 80 + 175, 400, 300);
        // Zeros stand for no stored size, so the panel fills the whole area of 1000 by 650.
        QTest::newRow("two zeros") << "0 0" << true << false << QRect(100, 105, 1000, 650);
        // The width is cut to the window's 1000, which brings x back to the window's left edge.
        QTest::newRow("wider than window") << "1200 300" << true << false << QRect(100, 280, 1000, 300);
        // The limit is now the screen's 1600, so 1200 is kept. The origin is the screen corner
        // instead of the window's: x = 0 + (1000 - 1200) / 2 = -100, and the top is 0 + 20 + 30 +
        // 5 = 55.
        QTest::newRow("maximized uses the screen") << "1200 300" << true << true << QRect(-100, 55 + 175, 1200, 300);
    }
    void panelGeometry()
    {
        QFETCH(QString, size);
        QFETCH(bool, first);
        QFETCH(bool, maximized);
        QFETCH(QRect, geometry);
        PanelPlacementInput input = window();
        input.firstPlacement = first;
        input.restoredMaximized = maximized;
        QCOMPARE(connectionManagerPanelGeometry(size.split(' '), input), geometry);
    }

    void readsSizeBatchFileAndCheckBoxes()
    {
        const QString path = write(
            "<TarvikGlobalPreferences><ConnectionManger><Size>400 300</Size></ConnectionManger>"
            "<GlobalSetupFile><BatchFilePath>/home/u/setup.txt</BatchFilePath>"
            "<NewConnectionCheckBoxState>False</NewConnectionCheckBoxState>"
            "<HistoryConnectionCheckBoxState>false</HistoryConnectionCheckBoxState></GlobalSetupFile>"
            "</TarvikGlobalPreferences>");
        PanelPlacementInput input = window();
        // The reader reports back that it used this flag, which is checked through
        // restoredMaximizedConsumed.
        input.restoredMaximized = true;
        const ConnectionManagerPreferences read = readConnectionManagerPreferences(path, input);
        QVERIFY(read.readable);
        QVERIFY(read.panelGeometry.has_value());
        QVERIFY(read.restoredMaximizedConsumed);
        QCOMPARE(read.batchFilePath, QStringLiteral("/home/u/setup.txt"));
        // The comparison is case-sensitive: the stored "False" still counts as checked.
        QCOMPARE(read.newConnectionBatchChecked, std::optional<bool>(true)); // only "false" unchecks
        QCOMPARE(read.historyConnectionBatchChecked, std::optional<bool>(false));
    }

    void blankSizeStopsTheReading()
    {
        const QString path = write("<TarvikGlobalPreferences><ConnectionManger><Size>   </Size></ConnectionManger>"
                                   "<GlobalSetupFile><BatchFilePath>/x.txt</BatchFilePath>"
                                   "<NewConnectionCheckBoxState>true</NewConnectionCheckBoxState>"
                                   "</GlobalSetupFile></TarvikGlobalPreferences>");
        const ConnectionManagerPreferences read = readConnectionManagerPreferences(path, window());
        // A Size of blanks ends the reading, so the batch path and check box state that follow in
        // the file stay unset although they hold values.
        QVERIFY(!read.panelGeometry.has_value());
        QVERIFY(read.batchFilePath.isEmpty());
        QVERIFY(!read.newConnectionBatchChecked.has_value());
    }

    void emptyCheckBoxTextCountsChecked()
    {
        const QString path = write("<TarvikGlobalPreferences><GlobalSetupFile><NewConnectionCheckBoxState/>"
                                   "</GlobalSetupFile></TarvikGlobalPreferences>");
        const ConnectionManagerPreferences read = readConnectionManagerPreferences(path, window());
        // An element that is present but empty gives true, while the absent history element leaves
        // its optional without a value.
        QCOMPARE(read.newConnectionBatchChecked, std::optional<bool>(true));
        QVERIFY(!read.historyConnectionBatchChecked.has_value());
        QVERIFY(!read.panelGeometry.has_value());
    }

    void unreadableFilesOnlyLog_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("create");
        QTest::addColumn<QString>("line");
        // No test creates absent.orv, so the open itself fails. The two rows below do have a file,
        // and both end in the same "No content" message, whether it is empty or not XML.
        QTest::newRow("missing") << QByteArray() << false << "\t\t****Could not open for reading";
        QTest::newRow("empty") << QByteArray() << true << "\t\t****No content in the file.....";
        QTest::newRow("not XML") << QByteArray("Size = 3") << true << "\t\t****No content in the file.....";
    }
    void unreadableFilesOnlyLog()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, create);
        QFETCH(QString, line);
        QString path = m_dir.filePath(QStringLiteral("absent.orv"));
        if (create)
            path = write(content);
        // The capture must exist before the read, since the message is logged during that call.
        CDebugCapture capture;
        const ConnectionManagerPreferences read = readConnectionManagerPreferences(path, window());
        QVERIFY(!read.readable);
        QVERIFY2(capture.contains(line), qPrintable(capture.messages().join('|')));
    }
};

QTEST_MAIN(TestConnectionManagerPreferences)
#include "tst_connectionmanagerpreferences.moc"
