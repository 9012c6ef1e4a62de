#include <QtTest>

#include <QProgressBar>

#include <limits>

#include "CChannelTrackingStatusDataHelpers.h"
#include "CDebugCapture.h"
#include "CSVChannelInfo.h"
#include "CSignalChannelTrackButton.h"
#include "GridTypes.h"

// The channel records, the display helpers and the bar buttons.
class TestChannelTrackParts : public QObject
{
    Q_OBJECT

private slots:
    void freshRangesHoldTheFixedBounds()
    {
        const CChannelTrackRanges ranges;
        QCOMPARE(ranges.carrierToNoiseMinimum, 0.0f);
        QCOMPARE(ranges.carrierToNoiseMaximum, 60.0f);
        QCOMPARE(ranges.residualMinimum, -9.0f);
        QCOMPARE(ranges.residualMaximum, 9.0f);
        QCOMPARE(ranges.pseudorangeMinimum, 0.0);
        QCOMPARE(ranges.pseudorangeMaximum, 0.0);
        QCOMPARE(ranges.dopplerMaximum, 0.0f);
        QCOMPARE(ranges.lockTimeMaximum, 0.0f);
    }

    void channelMapKeepsEverySignalInLogOrder()
    {
        ChannelInfoMap map;
        CSVChannelInfo record;
        for (const char* name : {"L1 C/A", "L2 P(Y)"}) {
            record.signalName = name;
            map.insert(5, record);
        }
        record.signalName = "L1 C/A";
        map.insert(6, record);
        QCOMPARE(map.count(5), 2);
        const QList<CSVChannelInfo> five = channelRecords(map, 5);
        QCOMPARE(five.at(0).signalName, QString("L1 C/A"));
        QCOMPARE(five.at(1).signalName, QString("L2 P(Y)"));
        QList<quint32> visited;
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            visited << it.key();
        QCOMPARE(visited, (QList<quint32>{5, 5, 6}));
    }

    void helperTexts_data()
    {
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("expected");
        using H = CChannelTrackingStatusDataHelpers;
        QTest::newRow("lock time 3725.5 s") << H::lockTimeText(3725.5f) << "01:02:05.50";
        QTest::newRow("lock time 7.25 s") << H::lockTimeText(7.25f) << "00:00:07.25";
        QTest::newRow("lock time rounds seconds by formatting only") << H::lockTimeText(59.999f) << "00:00:60.00";
        QTest::newRow("hundreds of hours in full") << H::lockTimeText(123 * 3600.0f) << "123:00:00.00";
        // Lock times a corrupt log may carry read as no value, never as overflowed fields.
        QTest::newRow("lock time NaN") << H::lockTimeText(std::numeric_limits<float>::quiet_NaN()) << "-";
        QTest::newRow("lock time infinite") << H::lockTimeText(std::numeric_limits<float>::infinity()) << "-";
        QTest::newRow("lock time 3e38 s") << H::lockTimeText(3.0e38f) << "-";
        QTest::newRow("lock time negative") << H::lockTimeText(-100.0f) << "-";
        QTest::newRow("C/N0 45.0") << H::carrierToNoiseQuality(45.0f) << "(Average)";
        QTest::newRow("C/N0 45.01") << H::carrierToNoiseQuality(45.01f) << "(Good)";
        QTest::newRow("C/N0 35") << H::carrierToNoiseQuality(35.0f) << "(Poor)";
        QTest::newRow("C/N0 absent") << H::carrierToNoiseQuality(-9999.0f) << "(Poor)";
    }
    void helperTexts()
    {
        QFETCH(QString, actual);
        QFETCH(QString, expected);
        QCOMPARE(actual, expected);
    }

    void barGeometry_data()
    {
        QTest::addColumn<uint>("channels");
        QTest::addColumn<int>("tileSize");
        QTest::addColumn<uint>("fullViewWidth");
        QTest::addColumn<uint>("expected");
        QTest::newRow("no channel") << 0u << int(eMediumTile) << 790u << 0u;
        QTest::newRow("10 channels medium") << 10u << int(eMediumTile) << 790u << 20u;
        QTest::newRow("1 channel medium is capped at 100") << 1u << int(eMediumTile) << 790u << 100u;
        QTest::newRow("1 channel full view is capped at 125") << 1u << int(eFullViewTile) << 790u << 125u;
        QTest::newRow("full view 10 channels") << 10u << int(eFullViewTile) << 720u << 66u;
        // A full view narrower than its margin gives a negative width, replaced like a wide one.
        QTest::newRow("negative width medium") << 300u << int(eMediumTile) << 0u << 100u;
        QTest::newRow("negative width full view") << 3u << int(eFullViewTile) << 4u << 125u;
    }
    void barGeometry()
    {
        QFETCH(uint, channels);
        QFETCH(int, tileSize);
        QFETCH(uint, fullViewWidth);
        QFETCH(uint, expected);
        QCOMPARE(CChannelTrackingStatusDataHelpers::barWidth(channels, tileSize, 260, fullViewWidth), expected);
    }

    void otherHelpers()
    {
        using H = CChannelTrackingStatusDataHelpers;
        unsigned length = 23;
        QCOMPARE(H::roundDownToMultiple(length, 4), 3u);
        QCOMPARE(length, 20u);
        QCOMPARE(H::roundDownToMultiple(length, 0), 0u);
        QCOMPARE(length, 20u);
        QCOMPARE(H::labelPrecision(eMediumTile), 0);
        QCOMPARE(H::labelPrecision(eFullViewTile), 0);
        QCOMPARE(H::labelPrecision(eOneCellTile), 2);
        QCOMPARE(H::barHeight(eFullViewTile, 500), 494u);
        QCOMPARE(H::barHeight(eMediumTile, 500), 183u);
        QCOMPARE(H::frameColor(true, 0, eMediumTile), QColor(196, 222, 236));
        QCOMPARE(H::frameColor(false, 0, eMediumTile), QColor(219, 210, 228));
        QCOMPARE(H::frameColor(false, 0, eFullViewTile), QColor(Qt::white));
    }

    void singleButtonPlacesItsBars()
    {
        QWidget parent;
        CSignalChannelTrackButton three(&parent, 3, 60, 100);
        QCOMPARE(three.bars().size(), 3);
        QCOMPARE(three.bars().at(0)->geometry(), QRect(1, 1, 20, 99));
        QCOMPARE(three.bars().at(1)->geometry(), QRect(20, 1, 20, 99));
        QCOMPARE(three.bars().at(2)->geometry(), QRect(40, 1, 19, 99));
        CSignalChannelTrackButton one(&parent, 1, 30, 100);
        QCOMPARE(one.bars().at(0)->geometry(), QRect(1, 1, 28, 99));
        QVERIFY(one.bars().at(0)->orientation() == Qt::Vertical);
    }

    void dualButtonSplitsValuesAtTheMiddle()
    {
        QWidget parent;
        CSignalChannelTrackButtonDual dual(&parent, 2, 40, 100);
        dual.setBarRange(-6, 6);
        for (QProgressBar* bar : dual.upwardBars() + dual.downwardBars()) {
            QCOMPARE(bar->minimum(), 0);
            QCOMPARE(bar->maximum(), 600);
        }
        QCOMPARE(dual.upwardBars().at(0)->geometry(), QRect(1, 1, 20, 48));
        QCOMPARE(dual.downwardBars().at(0)->geometry(), QRect(1, 52, 20, 49));
        QCOMPARE(dual.upwardBars().at(1)->geometry(), QRect(20, 1, 19, 48));
        QVERIFY(dual.downwardBars().at(0)->invertedAppearance());

        dual.setBarValue(0, 2.5f);
        QCOMPARE(dual.upwardBars().at(0)->value(), 250);
        dual.setBarValue(0, -1.234f);
        QCOMPARE(dual.upwardBars().at(0)->value(), dual.upwardBars().at(0)->minimum() - 1);
        QCOMPARE(dual.downwardBars().at(0)->value(), 123);
        dual.setBarValue(0, 0.0f);
        QCOMPARE(dual.downwardBars().at(0)->value(), 0);

        CSignalChannelTrackButton single(&parent, 1, 30, 100);
        single.setBarRange(-6, 6);
        QCOMPARE(single.bars().at(0)->minimum(), -600);
        QCOMPARE(single.bars().at(0)->maximum(), 600);
    }

    void valueBeyondTheRangeFillsTheBarInsteadOfKeepingTheOldOne()
    {
        QWidget parent;
        CSignalChannelTrackButton button(&parent, 1, 30, 100);
        button.setBarRange(0, 60);
        button.setBarValue(0, 30.0f);
        button.setBarValue(0, 75.0f);
        QCOMPARE(button.bars().at(0)->value(), 6000);
        button.setBarValue(0, -9999.0f);
        QCOMPARE(button.bars().at(0)->value(), 0);
    }

    void buttonWithoutBarsOnlyReports()
    {
        QWidget parent;
        CSignalChannelTrackButton single(&parent, 0, 30, 100);
        CSignalChannelTrackButtonDual dual(&parent, 0, 30, 100);
        CDebugCapture debug;
        single.setBarColor(0, "#00B0F0");
        single.setBarValue(0, 1.0f);
        single.setBarRange(0, 1);
        dual.setBarColor(0, "#00B0F0");
        dual.setBarValue(0, 1.0f);
        dual.setBarRange(0, 1);
        single.layoutBars();
        const QStringList expected{"\tbars not available to set barcolor for it....",
                                   "\tbars not available to set value for it....",
                                   "\tbars not available to set range for them....",
                                   "\t*****bars not available to set range for them....",
                                   "\t****bars not available to set range for them....",
                                   "\t******bars not available to set range for them...."};
        QCOMPARE(debug.messages(), expected);
    }

    void enteringAButtonAnnouncesItsChannel()
    {
        QWidget parent;
        CSignalChannelTrackButton button(&parent, 1, 30, 100);
        CSVChannelInfo record;
        record.prn = 7;
        button.setChannelInfo({record});
        button.setBarIndex(3);
        qRegisterMetaType<QList<CSVChannelInfo>>();
        QSignalSpy hovered(&button, &CChannelTrackButton::mouseHovered);
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(&button, &enter);
        QCOMPARE(hovered.size(), 1);
        QCOMPARE(hovered.first().at(1).toUInt(), 3u);
        QCOMPARE(hovered.first().at(0).value<QList<CSVChannelInfo>>().first().prn, 7u);
    }
};

QTEST_MAIN(TestChannelTrackParts)
#include "tst_channeltrackparts.moc"
