/*
 * Feeds records to the small, medium and large views of the configuration tile and reads back
 * label texts, panel visibility and colours, then does the same for the wizard around them. A view
 * test builds a CFusorConfigTileData, changes the field it is about, calls updateView and finds
 * the child labels by object name, so those names, odd spellings included, are part of what is
 * checked. The wizard tests go through its public calls and watch its signals. They also use the
 * message box handler, which is shared by the whole process and has to be removed by the test that
 * installs it.
 */
#include <QtTest>

#include <QLabel>

#include "CFusorConfigInfo.h"
#include "CFusorConfigViews.h"
#include "CFusorConfigWizard.h"
#include "CMessageBoxService.h"
#include "CTheme.h"
#include "FixedScreenDpi.h"
#include "CCustomWizardPage.h"
#include "IAbstractWizardPage.h"
#include "ScreenDpi.h"

namespace {

// Fills a complete configured record, so a test only needs to change the field it is about. The
// generation goes in as the receiver's code: 0 stands for generation 7, 1 for generation 6, and -1
// is used as an unknown one. The three rotation values differ, so swapped axes would show up in
// the text.
CFusorConfigTileData configuredRecord(int generation)
{
    CFusorConfigTileData data;
    data.configured = true;
    data.insStatus = 3;
    data.imuType = 16;
    data.receiverGeneration = generation;
    data.imuOrientation = 5;
    data.insRotation.x = 90.0f;
    data.insRotation.y = -90.0f;
    data.insRotation.z = 0.5f;
    data.statusColor = CTheme::tileBackground();
    return data;
}

QString text(QWidget* view, const char* name)
{
    QLabel* label = view->findChild<QLabel*>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<none>");
}

// A final page that counts the records it is handed.
class CountingPage : public CCustomWizardPage
{
public:
    explicit CountingPage(QWidget* wizard) : CCustomWizardPage(wizard)
    {
        // The same id as the page that a configured wizard shows after a reload.
        setPageId(10);
        setPageType(CWizardOption::eFinalPage);
    }
    int nextId() const override { return -1; }
    int previousId() const override { return 5; }
    bool isComplete() const override { return true; }
    // Counts every delivery, even one with unchanged data, and keeps only the latest payload. A
    // test can thus tell both whether a record arrived and which one it was.
    void updatePage(const QVariant& data) override
    {
        ++updates;
        last = data;
    }
    int updates = 0;
    QVariant last;
};

} // namespace

// The size views of the INS configuration tile and the wizard shell.
class TestFusorConfigViews : public QObject
{
    Q_OBJECT

private slots:
    void notConfiguredPanels()
    {
        // The flag is left at its default, and the checks below rely on that default meaning "not
        // configured".
        CFusorConfigTileData data;
        data.statusColor = QColor(241, 195, 50);
        CDetailedSmallSizeFusorConfigStatusWidget small;
        CDetailedMediumSizeFusorConfigStatusWidget medium;
        CDetailedLargeSizeFusorConfigStatusWidget large;
        for (CFusorConfigSizeView* view : QList<CFusorConfigSizeView*>{&small, &medium, &large}) {
            view->updateView(data);
            // The views are never shown, so isVisible() would be false for both panels.
            // isVisibleTo() tells whether a panel would appear once its view does.
            QVERIFY(!view->configuredPanel()->isVisibleTo(view));
            QVERIFY(view->notConfiguredPanel()->isVisibleTo(view));
        }
        // The small and medium views spread the two words over two labels, under different object
        // names; the large view holds them in a single label.
        QCOMPARE(text(&small, "notLabel") + "/" + text(&small, "configuredLabel"), QString("Not/Configured"));
        QCOMPARE(text(&medium, "notConfiguredLabel") + "/" + text(&medium, "label"), QString("Not/Configured"));
        QCOMPARE(text(&large, "notConfiguredLabel"), QString("Not Configured"));
    }

    // Both generations share one row: the caption and the value label are the same widgets, only
    // their text changes. That is why the value pointer stays usable across the updates.
    void mediumViewShowsTheRotationOnGeneration7AndTheOrientationOnGeneration6()
    {
        CDetailedMediumSizeFusorConfigStatusWidget medium;
        // The medium view shortens values to the room they have, so it needs enough width here for
        // the full rotation text to be compared.
        medium.resize(600, 300);
        medium.updateView(configuredRecord(0));
        QCOMPARE(text(&medium, "orientationLabel"), QString("INS ROTATION"));
        QLabel* value = medium.findChild<QLabel*>("orientatiionValue");
        // Numbers drop trailing zeros: 90.0 reads "90" while 0.5 keeps its decimal. The degree
        // sign is not ASCII, hence fromUtf8.
        QCOMPARE(value->text(), QString::fromUtf8("X:90°,Y:-90°,Z:0.5°"));
        QCOMPARE(medium.currentColor(), CTheme::tileBackground());
        QCOMPARE(text(&medium, "imuTypeValue"), QString("KVH DRQ IMU"));

        medium.updateView(configuredRecord(1));
        QCOMPARE(text(&medium, "orientationLabel"), QString("ORIENTATION"));
        // An unknown generation leaves the row as it was.
        const QString before = value->text();
        CFusorConfigTileData unknown = configuredRecord(-1);
        // Differs from the 5 used before. With the same orientation, a row that was wrongly
        // rewritten could still show the old text and pass.
        unknown.imuOrientation = 1;
        medium.updateView(unknown);
        QCOMPARE(value->text(), before);
    }

    // An orientation the receiver reports outside the known ones reads as
    // its number in both views that show it, never as "Automatic".
    void orientationOutsideTheKnownOnesReadsAsItsNumber_data()
    {
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QString>("shown");
        // The rows sit on both edges of the known range: 0 and 6 still have names, while their
        // neighbours -1 and 7 must come out as plain numbers.
        QTest::newRow("automatic") << 0 << "Automatic";
        QTest::newRow("first") << 1 << "X Axis Up";
        QTest::newRow("last") << 6 << "Z Axis Down";
        QTest::newRow("one past the last") << 7 << "7";
        QTest::newRow("negative") << -1 << "-1";
    }

    void orientationOutsideTheKnownOnesReadsAsItsNumber()
    {
        QFETCH(int, orientation);
        QFETCH(QString, shown);
        CDetailedMediumSizeFusorConfigStatusWidget medium;
        medium.resize(600, 300);
        CDetailedLargeSizeFusorConfigStatusWidget large;
        // Code 1, because the medium view shows the orientation for generation 6 and the rotation
        // for generation 7.
        CFusorConfigTileData data = configuredRecord(1);
        data.imuOrientation = orientation;
        for (CFusorConfigSizeView* view : QList<CFusorConfigSizeView*>{&medium, &large}) {
            view->updateView(data);
            QCOMPARE(text(view, "orientatiionValue"), shown);
        }
    }

    // For generation 6 the lines come from antenna1LeverArm, for generation 7 from the list of
    // translations. Each line shows the offset, then its standard deviation, both with three
    // decimals.
    void largeViewLeverArmLines()
    {
        CDetailedLargeSizeFusorConfigStatusWidget large;
        CFusorConfigTileData data = configuredRecord(1);
        data.antenna1LeverArm = CSetIMUToAntOffsetData();   // 0.1 and 0.01
        large.updateView(data);
        QCOMPARE(text(&large, "ant1XOffsetLabel"), QString("X :0.100 0.010 m"));
        QVERIFY(!large.findChild<QWidget*>("levermArmAnt2Widget")->isVisibleTo(&large));

        // Generation 7, a second antenna announced without its record: zeros.
        data = configuredRecord(0);
        CSetInsTranslationLogData first;
        // Type 1 is the translation that feeds the antenna 1 lines.
        first.translationType = 1;
        first.x = 0.256f;
        first.xStdDev = 0.125f;
        // Three decimals round -12.3456 to -12.346. The y deviation is never set and reads 0.000.
        first.y = -12.3456f;
        data.insTranslations = {first};
        // The flag alone makes the second antenna's block visible. The list holds only the type 1
        // record, so there is nothing to fill that block with but zeros.
        data.translationAnt2Received = true;
        large.updateView(data);
        // Millimetres, as the receiver reports them: 0.256 m is not 0.3.
        QCOMPARE(text(&large, "ant1XOffsetLabel"), QString("X :0.256 0.125 m"));
        QCOMPARE(text(&large, "ant1YOffsetLabel"), QString("Y :-12.346 0.000 m"));
        QCOMPARE(text(&large, "ant2ZOffsetLabel"), QString("Z :0.000 0.000 m"));
        QVERIFY(large.findChild<QWidget*>("levermArmAnt2Widget")->isVisibleTo(&large));

        // A corrupt translation reads "N/A", not "nan" or a forty-digit number.
        first.x = std::numeric_limits<float>::quiet_NaN();
        // The largest float is finite, so a check for NaN and infinity alone would let it through;
        // a limit on the magnitude is needed as well.
        first.xStdDev = std::numeric_limits<float>::max();
        first.y = -std::numeric_limits<float>::infinity();
        // A standard deviation cannot be negative, so -1 is unusable here, whereas a negative
        // offset such as -12.346 above is a normal value.
        first.yStdDev = -1.0f;
        data.insTranslations = {first};
        large.updateView(data);
        QCOMPARE(text(&large, "ant1XOffsetLabel"), QString("X :N/A N/A m"));
        QCOMPARE(text(&large, "ant1YOffsetLabel"), QString("Y :N/A N/A m"));
    }

    void corruptRotationReadsNotAvailable()
    {
        CDetailedMediumSizeFusorConfigStatusWidget medium;
        // Wide enough that the text is not shortened, so the comparison sees only how bad numbers
        // are written. The degree sign goes away together with the number.
        medium.resize(1200, 300);
        CFusorConfigTileData data = configuredRecord(0);
        data.insRotation.x = std::numeric_limits<float>::quiet_NaN();
        data.insRotation.y = std::numeric_limits<float>::max();
        data.insRotation.z = -std::numeric_limits<float>::infinity();
        medium.updateView(data);
        QCOMPARE(medium.findChild<QLabel*>("orientatiionValue")->text(), QStringLiteral("X:N/A,Y:N/A,Z:N/A"));
    }

    // The medium tile cuts a value only where the tile ends, at any scale:
    // "INS_SOLUTION_GOOD" reads whole in a tile of its usual size, is cut with
    // an ellipsis in a narrower one and reads whole again when it widens.
    void mediumValuesAreCutOnlyWhereTheTileEnds_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::newRow("96 DPI") << 96;
        QTest::newRow("144 DPI") << 144;
    }
    void mediumValuesAreCutOnlyWhereTheTileEnds()
    {
        QFETCH(int, dpi);
        // Comes before the scale is read and the widget is built, and as the earlier local it also
        // outlives the widget, so the whole test runs at one DPI.
        const FixedScreenDpi fixed(dpi);
        const double scale = screenScale();
        CDetailedMediumSizeFusorConfigStatusWidget medium;
        const QSize usual = QSize(301, 194) * scale;
        medium.resize(usual);
        medium.show();
        // Label widths are only meaningful once the window is really on screen and its layout has
        // run.
        QVERIFY(QTest::qWaitForWindowExposed(&medium));
        medium.updateView(configuredRecord(0));
        QLabel* status = medium.findChild<QLabel*>("insStatusValue");
        // Needs both conditions: the text must be the uncut one, and it must fit the label. The
        // text alone would also match when the label clips it while painting.
        const auto readsWhole = [status] {
            return status->text() == QLatin1String("INS_SOLUTION_GOOD")
                   && status->fontMetrics().horizontalAdvance(status->text()) <= status->contentsRect().width();
        };
        // Layout and resize events may arrive later, so the condition is polled while the event
        // loop runs instead of being checked once.
        QTRY_VERIFY2(readsWhole(), qPrintable(status->text()));

        medium.resize(QSize(150, 194) * scale);
        // U+2026 is the single ellipsis character, not three dots.
        QTRY_VERIFY2(status->text().endsWith(QChar(0x2026)), qPrintable(status->text()));
        // Some of the value has to survive the cut; a lone ellipsis would meet the check above but
        // tell the user nothing.
        QVERIFY(status->text().startsWith(QLatin1String("INS_")));
        QVERIFY(status->fontMetrics().horizontalAdvance(status->text()) <= status->contentsRect().width());

        // Widening has to bring the full text back, which works only if the view keeps the uncut
        // value somewhere other than in the label.
        medium.resize(usual);
        QTRY_VERIFY2(readsWhole(), qPrintable(status->text()));
    }

    // A view accepts only the status colours it knows, and the text colour follows the background:
    // white on the red (228, 28, 69), black on the yellow (241, 195, 50).
    void colourSteps()
    {
        CDetailedLargeSizeFusorConfigStatusWidget large;
        CFusorConfigTileData data = configuredRecord(0);
        data.statusColor = QColor(1, 2, 3);   // unlisted: ignored
        large.updateView(data);
        // No known colour has arrived yet, so this is the one the view starts with.
        QCOMPARE(large.currentColor(), QColor(241, 195, 50));
        data.statusColor = QColor(228, 28, 69);
        large.updateView(data);
        QCOMPARE(large.currentColor(), QColor(228, 28, 69));
        QVERIFY(large.findChild<QLabel*>("insStatusValue")->styleSheet().contains("#ffffff"));
        data.statusColor = QColor(241, 195, 50);
        data.configured = false;
        large.updateView(data);
        QVERIFY(large.findChild<QLabel*>("notConfiguredLabel")->styleSheet().contains("#000000"));

        // The medium view keeps its colour while not configured.
        CDetailedMediumSizeFusorConfigStatusWidget medium;
        CFusorConfigTileData red = configuredRecord(0);
        red.statusColor = QColor(228, 28, 69);
        medium.updateView(red);
        // The flag and the colour change in the same update. The yellow must be dropped although
        // it is a known colour, and the earlier red stays.
        red.configured = false;
        red.statusColor = QColor(241, 195, 50);
        medium.updateView(red);
        QCOMPARE(medium.currentColor(), QColor(228, 28, 69));
    }

    void wizardStartsOnTheImuTypePageAndAsksBeforeCancelling()
    {
        QList<CMessageBoxService::Request> asked;
        // The handler captures this by reference and reads it when asked, so assigning a new
        // answer below changes the next reply without installing another handler.
        QMessageBox::StandardButton answer = QMessageBox::No;
        CMessageBoxService::setHandler([&](const CMessageBoxService::Request& request) {
            asked << request;
            return answer;
        });
        CFusorConfigWizard wizard;
        QVERIFY(wizard.hasStyleSheet());
        QVERIFY(!wizard.isConfigured());
        wizard.show();
        auto* page = dynamic_cast<IAbstractWizardPage*>(wizard.currentPage());
        QVERIFY(page);
        QCOMPARE(page->pageId(), 0);
        QCOMPARE(CFusorConfigWizard::stepName(7), QString("Output Frame Configuration"));
        QVERIFY(CFusorConfigWizard::stepName(12).isEmpty());

        QSignalSpy back(&wizard, &CFusorConfigWizard::enableTileView);
        wizard.cancel();
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.at(0).title, QString("Info"));
        QCOMPARE(asked.at(0).text, QString("Do you want to cancel the configuration?"));
        // Answering No leaves the wizard open: the question was asked, but the signal that brings
        // the tile back is not sent.
        QCOMPARE(back.count(), 0);
        answer = QMessageBox::Yes;
        wizard.cancel();
        QCOMPARE(back.count(), 1);
        QCOMPARE(dynamic_cast<IAbstractWizardPage*>(wizard.currentPage())->pageId(), 0);
        // The handler refers to locals of this test, so it is removed as soon as no more questions
        // are expected.
        CMessageBoxService::setHandler({});

        // A configured record: a reload shows the review page.
        CFusorConfigWizardData data;
        data.configured = true;
        // The record alone makes the wizard count as configured; moving to page 10 takes the
        // reload that follows.
        wizard.updateWizardData(data);
        QVERIFY(wizard.isConfigured());
        wizard.reloadFromReceiver();
        QCOMPARE(dynamic_cast<IAbstractWizardPage*>(wizard.currentPage())->pageId(), 10);
    }

    // Records that arrive while the user edits are stored by the wizard but not passed to the
    // page, since they would overwrite the input. Sending the page's commands opens the way for
    // the next record.
    void aNewRecordReachesThePageOnlyAfterASubmit()
    {
        CFusorConfigWizard wizard;
        auto* page = new CountingPage(&wizard);
        wizard.addPage(page);
        wizard.showPage(page);
        // Taken after the page is shown, because showing it may already deliver a record. Later
        // checks compare against this number, not against zero.
        const int shown = page->updates;
        CFusorConfigWizardData data;
        data.insStatus = 7;
        wizard.updateWizardData(data);
        QCOMPARE(page->updates, shown);
        // The record was not lost: the wizard holds it although the page was not told.
        QCOMPARE(CFusorConfigWizardData::fromVariant(wizard.wizardData()).insStatus, 7);

        QSignalSpy sent(&wizard, &CCustomWizard::sendCommandList);
        wizard.sendPageCommands();
        // State 1 means a submit is pending, and the update below is the one that answers it.
        QCOMPARE(wizard.submitState(), 1);
        QCOMPARE(sent.count(), 1);
        // Differs from the 7 sent before, so the page's last payload can be told apart from the
        // stored older record.
        data.insStatus = 3;
        wizard.updateWizardData(data);
        QCOMPARE(page->updates, shown + 1);
        QCOMPARE(CFusorConfigWizardData::fromVariant(page->last).insStatus, 3);
    }
};

// Supplies main() with an application object, which widgets need. The test class is declared in
// this source file, so its moc output has to be included after it.
QTEST_MAIN(TestFusorConfigViews)
#include "tst_fusorconfigviews.moc"
