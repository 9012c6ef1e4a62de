#include <QtTest>

#include <QPushButton>

#include <functional>
#include <memory>

#include "CConfig.h"
#include "CFrameBuilder.h"
#include "CFusorConfigWizard.h"
#include "CFusorConfigWizardData.h"
#include "CFusorReviewSummaryWizardPage.h"
#include "CHedraConfigWizard.h"
#include "CHedraConfigWizardData.h"
#include "CHedraWizardReviewSummaryPage.h"
#include "CMessageBoxService.h"
#include "CPositionModeWizard.h"
#include "CSBASPages.h"
#include "CSubmissionTracker.h"
#include "CTimeScale.h"
#include "FullViewWizardInfo.h"

namespace {

constexpr quint16 kFixId = 44;

// A configuration wizard on its review page, and the number of times it
// has left for its tile (Cancel confirmed).
struct WizardUnderTest
{
    std::unique_ptr<CCustomWizard> wizard;
    QWidget* review = nullptr;
    std::shared_ptr<int> left = std::make_shared<int>(0);
};

WizardUnderTest positionMode(CConfig*)
{
    WizardUnderTest t;
    auto* wizard = new CPositionModeWizard;
    t.wizard.reset(wizard);
    wizard->setWizardData(FullViewWizardInfo().toVariant());
    t.review = wizard->findChild<CSBASSummaryPage*>();
    QObject::connect(wizard, &CCustomWizard::cancelWizard, [left = t.left] { ++*left; });
    return t;
}

WizardUnderTest heading(CConfig* connection)
{
    WizardUnderTest t;
    auto* wizard = new CHedraConfigWizard;
    t.wizard.reset(wizard);
    wizard->setConnection(connection);
    CHedraConfigWizardData record;
    record.hedraHeadingSupported = true;
    wizard->updateWizardData(QVariant::fromValue(record));
    t.review = wizard->findChild<CHedraWizardReviewSummaryPage*>();
    QObject::connect(wizard, &CHedraConfigWizard::enableTileView, [left = t.left] { ++*left; });
    return t;
}

WizardUnderTest ins(CConfig*)
{
    WizardUnderTest t;
    auto* wizard = new CFusorConfigWizard;
    t.wizard.reset(wizard);
    CFusorConfigWizardData record;
    record.receiverGeneration = 1;
    record.dualAntennaSupported = true;
    record.insConfigOption = true;
    wizard->updateWizardData(record);
    t.review = wizard->findChild<CFusorReviewSummaryWizardPage*>();
    QObject::connect(wizard, &CFusorConfigWizard::enableTileView, [left = t.left] { ++*left; });
    return t;
}

// The colour of a button's face beside its text, as drawn.
QRgb faceOf(QPushButton* button)
{
    const QImage image = button->grab().toImage();
    return image.pixel(image.width() / 10, image.height() / 2);
}

} // namespace

// Every configuration wizard keeps its review page while its tile's
// tracker judges a submission: Cancel is greyed, a click on it asks nothing
// and leaves nothing, and the verdict reaches the page the user looks at.
// Once the verdict is in, Cancel asks and leaves as before. Greyed, Cancel
// and Previous look greyed: their faces are not the colour of the offered ones.
class TestWizardCancelWhileSubmitting : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { CMessageBoxService::setHandler({}); }

    void cancelWaitsForTheVerdict_data()
    {
        QTest::addColumn<QString>("wizardName");
        QTest::newRow("position mode") << "position mode";
        QTest::newRow("heading") << "heading";
        QTest::newRow("INS") << "INS";
    }

    void cancelWaitsForTheVerdict()
    {
        QFETCH(QString, wizardName);
        int asked = 0;
        CMessageBoxService::setHandler([&](const CMessageBoxService::Request& request) {
            if (request.text == QLatin1String("Do you want to cancel the configuration?"))
                ++asked;
            return QMessageBox::Yes;
        });
        CConfig connection(QStringLiteral("COM1"), 0);
        connection.readCurrentPort(QStringLiteral("COM1"));
        const std::function<WizardUnderTest(CConfig*)> make = wizardName == QLatin1String("position mode")
                                                                   ? positionMode
                                                               : wizardName == QLatin1String("heading") ? heading
                                                                                                        : ins;
        WizardUnderTest t = make(&connection);
        QVERIFY2(t.review, "the wizard has no review page");
        CCustomWizard* wizard = t.wizard.get();
        wizard->resize(1600, 800);
        wizard->show();
        wizard->showPage(t.review);
        QCOMPARE(wizard->currentPage(), t.review);

        CSubmissionTracker tracker({});
        tracker.connectTo(nullptr, [](const QString&) {});
        wizard->setSubmissionTracker(&tracker);
        auto* cancel = wizard->findChild<QPushButton*>(QStringLiteral("m_btnCancel"));
        QVERIFY(cancel);
        // The review page offers Cancel for an edited form.
        auto* previous = wizard->findChild<QPushButton*>(QStringLiteral("m_btnBack"));
        QVERIFY(previous);
        wizard->setCancelDisabled(false);
        QVERIFY(cancel->isEnabled());
        QVERIFY(previous->isEnabled());
        const QRgb offeredCancel = faceOf(cancel);
        const QRgb offeredPrevious = faceOf(previous);

        const QByteArray fix = FrameBuilder::binary(kFixId, QByteArray(12, '\0'));
        tracker.submit({QString::fromLatin1(fix.constData(), fix.size())});
        QVERIFY(tracker.isRunning());
        QVERIFY2(!cancel->isEnabled(), "Cancel is offered over a running submission");
        QVERIFY2(faceOf(cancel) != offeredCancel, "the greyed Cancel looks as the one offered");
        QVERIFY2(!previous->isEnabled(), "Previous is offered over a running submission");
        QVERIFY2(faceOf(previous) != offeredPrevious, "the greyed Previous looks as the one offered");
        // An edit meanwhile asks for Cancel again: it waits for the verdict.
        wizard->setCancelDisabled(false);
        QVERIFY(!cancel->isEnabled());
        QVERIFY(QMetaObject::invokeMethod(wizard, "on_m_btnCancel_clicked", Q_ARG(bool, false)));
        QCOMPARE(asked, 0);
        QCOMPARE(*t.left, 0);
        QCOMPARE(wizard->currentPage(), t.review);

        QVERIFY(tracker.answer(kFixId, 1));
        QTRY_VERIFY(!wizard->isSubmissionRunning());
        QVERIFY(cancel->isEnabled());
        QCOMPARE(faceOf(cancel), offeredCancel);
        QCOMPARE(faceOf(previous), offeredPrevious);
        QVERIFY(QMetaObject::invokeMethod(wizard, "on_m_btnCancel_clicked", Q_ARG(bool, false)));
        QCOMPARE(asked, 1);
        QCOMPARE(*t.left, 1);
    }
};

QTEST_MAIN(TestWizardCancelWhileSubmitting)
#include "tst_wizardcancelwhilesubmitting.moc"
