/*
 * Exercises CSkyPlotDataPanel directly through its graphics scene, without putting a widget on
 * screen. Both tests set the panel rectangle, pass in the satellite built by gps12 and read the
 * row texts and scene items back.
 */
#include <QtTest>

#include <QGraphicsTextItem>

#include "CSkyPlotDataPanel.h"

// The data panel beside the full-view sky plot.
class TestSkyPlotDataPanel : public QObject
{
    Q_OBJECT

    static CSkyPlotInfo gps12()
    {
        CSkyPlotInfo info;
        info.prn = 12;
        info.system = 0;
        info.azimuth = 123.456789;
        info.elevation = 45;
        info.rejectCode = 0;
        info.signalNames = QStringList{"L1 C/A", "L2 P"};
        return info;
    }

private slots:
    void showsTheSatellitesValues()
    {
        CSkyPlotDataPanel panel;
        panel.setPanelRect(QRectF(555, 105, 390, 390));
        // A rectangle alone creates nothing: row() gives null and the scene stays empty until the
        // first showSatellite.
        QVERIFY(!panel.row(0));
        QVERIFY(panel.scene()->items().isEmpty());
        panel.showSatellite(gps12());
        QCOMPARE(panel.valueText(CSkyPlotDataPanel::ePrnRow), QStringLiteral("12"));
        QCOMPARE(panel.valueText(CSkyPlotDataPanel::eSystemRow), QStringLiteral("GPS"));
        QCOMPARE(panel.valueText(CSkyPlotDataPanel::eAzimuthRow), QStringLiteral("123.457"));
        QCOMPARE(panel.valueText(CSkyPlotDataPanel::eElevationRow), QStringLiteral("45"));
        QCOMPARE(panel.valueText(CSkyPlotDataPanel::eStatusRow), QStringLiteral("Good"));
        QCOMPARE(panel.valueText(CSkyPlotDataPanel::eSignalsRow), QStringLiteral("L1 C/A,L2 P"));
        QCOMPARE(panel.pixelSize(), 10);
        QCOMPARE(panel.row(CSkyPlotDataPanel::ePrnRow)->label->pos().x(), 66.5);
        QCOMPARE(panel.row(CSkyPlotDataPanel::ePrnRow)->label->toPlainText(), QStringLiteral("PRN"));
        QCOMPARE(panel.row(CSkyPlotDataPanel::ePrnRow)->label->defaultTextColor(), QColor(90, 88, 100));
        // Six rows are read above, so twelve items leave two for each row, such as a label and its
        // value.
        QCOMPARE(panel.scene()->items().size(), 12);
    }

    void clearHidesTheRowsAndAShowBringsThemBack()
    {
        CSkyPlotDataPanel panel;
        panel.setPanelRect(QRectF(0, 0, 390, 390));
        panel.showSatellite(gps12());
        panel.clearSatellite();
        // items() also lists invisible items, so an empty list means the rows have left the scene
        // and are not merely hidden.
        QVERIFY(panel.scene()->items().isEmpty());
        CSkyPlotInfo other = gps12();
        other.prn = 7;
        other.rejectCode = 9;
        panel.showSatellite(other);
        // Still twelve: the second show must not add a new set of rows to an old one.
        QCOMPARE(panel.scene()->items().size(), 12);
        QCOMPARE(panel.valueText(CSkyPlotDataPanel::ePrnRow), QStringLiteral("7"));
        QCOMPARE(panel.valueText(CSkyPlotDataPanel::eStatusRow), QStringLiteral("No Ephemeris"));
        // The count alone would accept hidden items, so visibility is checked one by one.
        for (QGraphicsItem* item : panel.scene()->items())
            QVERIFY(item->isVisible());
    }
};

QTEST_MAIN(TestSkyPlotDataPanel)
#include "tst_skyplotdatapanel.moc"
