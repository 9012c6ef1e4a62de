/*
 * Puts the five command editors into a host widget and checks what the host relies on: finding an
 * editor by interface id, and help balloons that close when the user turns elsewhere. Factories
 * let the same test body run for each editor class as a data row. The editor does not open its
 * balloon itself but emits a signal, so the host has to connect something that shows the dialog.
 * The last test fills all five and can save a picture of them.
 */
#include <QApplication>
#include <QDir>
#include <QFocusEvent>
#include <QSignalSpy>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtTest>
#include <functional>
#include <memory>

#include "CAlignmentModeWidget.h"
#include "CCommandHelpDialog.h"
#include "CConnectImuDataWidget.h"
#include "CFusorConfigWizardData.h"
#include "CHeaveFilterWidget.h"
#include "CSetImuOrientationWidget.h"
#include "CSetImuToAntOffsetWidget.h"

namespace {

using Factory = std::function<CFusorCommandWidget*(QWidget*)>;

// Hides the concrete class behind one function type, so different editors fit into the same data
// column. The parent passed in owns the new editor.
template <typename T>
Factory make()
{
    return [](QWidget* parent) { return new T(parent); };
}

// The host of the review page: shows the balloon the editor asks for.
void showBalloon(QToolButton*, CCommandHelpDialog* dialog)
{
    dialog->show();
}

} // namespace

// Lets the factory travel through QVariant, which the test data table needs for its columns and
// QFETCH. The macro has to stand at global scope, outside the namespace above.
Q_DECLARE_METATYPE(Factory)

// The five editors inside one host, as the review page will hold them.
class TestFusorEditorsHost : public QObject
{
    Q_OBJECT

private slots:
    void interfaceIds_data();
    void interfaceIds();
    void balloonCloses_data();
    void balloonCloses();
    void hostScreenshot();
};

void TestFusorEditorsHost::interfaceIds_data()
{
    QTest::addColumn<Factory>("factory");
    QTest::addColumn<QString>("className");
    QTest::addColumn<int>("commandId");
    QTest::newRow("alignment") << make<CAlignmentModeWidget>() << "CAlignmentModeWidget" << 1214;
    QTest::newRow("connect imu") << make<CConnectImuDataWidget>() << "CConnectImuDataWidget" << 1428;
    QTest::newRow("heave") << make<CHeaveFilterWidget>() << "CHeaveFilterWidget" << 1427;
    QTest::newRow("orientation") << make<CSetImuOrientationWidget>() << "CSetImuOrientationWidget" << 567;
    QTest::newRow("lever arm") << make<CSetImuToAntOffsetWidget>() << "CSetImuToAntOffsetWidget" << 383;
}

void TestFusorEditorsHost::interfaceIds()
{
    QFETCH(Factory, factory);
    QFETCH(QString, className);
    QFETCH(int, commandId);
    QWidget host;
    // The returned pointer is not needed: the host owns the editor, and the search below has to
    // find it without help.
    factory(&host);
    // The review page finds its editors among its children by the interface id.
    int found = 0;
    // The search is recursive and also returns the labels, buttons and layouts inside the editor.
    // For those qt_metacast gives null and they are passed over.
    for (QObject* child : host.findChildren<QObject*>()) {
        void* iface = child->qt_metacast("com.Orvane.Tarvik.IAbstractFusorCommandWidget/1.0");
        if (!iface)
            continue;
        ++found;
        QVERIFY(child->qt_metacast(className.toLatin1().constData()));
        // qt_metacast returns the address of the interface part as void*, so it may be cast to
        // exactly that interface and nothing else.
        QCOMPARE(static_cast<IAbstractFusorCommandWidget*>(iface)->commandId(), short(commandId));
    }
    // Exactly one match: none would mean a wrong id, and more would mean that an inner widget
    // answers to the id as well.
    QCOMPARE(found, 1);
}

void TestFusorEditorsHost::balloonCloses_data()
{
    QTest::addColumn<Factory>("factory");
    QTest::addColumn<int>("event");
    const QList<QPair<QString, Factory>> editors = {
        {"alignment", make<CAlignmentModeWidget>()},     {"connect imu", make<CConnectImuDataWidget>()},
        {"heave", make<CHeaveFilterWidget>()},           {"orientation", make<CSetImuOrientationWidget>()},
        {"lever arm", make<CSetImuToAntOffsetWidget>()},
    };
    // The position in this list is the number the test switches on, so the order must match its
    // cases. With five editors and four events this gives 20 rows.
    const QStringList events = {"focus out", "hide", "mouse press", "wheel"};
    for (const auto& editor : editors) {
        for (int e = 0; e < events.size(); ++e)
            QTest::newRow(qPrintable(editor.first + QLatin1String(", ") + events.at(e))) << editor.second << e;
    }
}

void TestFusorEditorsHost::balloonCloses()
{
    QFETCH(Factory, factory);
    QFETCH(int, event);
    QWidget host;
    auto* layout = new QVBoxLayout(&host);
    CFusorCommandWidget* editor = factory(&host);
    layout->addWidget(editor);
    // Stands in for the host's part; without this connection the click would only emit the signal
    // and no balloon would appear.
    connect(editor, &CFusorCommandWidget::toShowHelpDialogBesideButton, &showBalloon);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));

    QToolButton* button = editor->helpButton();
    button->click();
    CCommandHelpDialog* dialog = editor->helpDialog();
    QVERIFY(button->isChecked());
    QVERIFY(dialog->isVisible());
    QVERIFY(!dialog->text().isEmpty());
    QVERIFY(dialog->width() > 0);

    switch (event) {
    case 0: {
        // Sent straight to the editor, so the result does not depend on whether the window system
        // really moves the focus.
        QFocusEvent focusOut(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(editor, &focusOut);
        break;
    }
    case 1:
        editor->hide();
        break;
    case 2:
        QTest::mousePress(editor, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
        break;
    default: {
        // An angle delta of 120 is one notch of an ordinary wheel.
        QWheelEvent wheel(QPointF(2, 2), QPointF(editor->mapToGlobal(QPoint(2, 2))), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(editor, &wheel);
        break;
    }
    }
    QVERIFY(!dialog->isVisible());
    // The button must be released together with the balloon. If it stayed checked, the next click
    // would only uncheck it and the help would not open.
    QVERIFY(!button->isChecked());
}

void TestFusorEditorsHost::hostScreenshot()
{
    CFusorConfigWizardData record;
    record.receiverGeneration = 0;
    QWidget host;
    auto* layout = new QVBoxLayout(&host);
    auto* alignment = new CAlignmentModeWidget(&host);
    auto* imu = new CConnectImuDataWidget(&host);
    auto* heave = new CHeaveFilterWidget(&host);
    auto* orientation = new CSetImuOrientationWidget(&host);
    auto* offset = new CSetImuToAntOffsetWidget(&host);
    // The pointers have five different types, so the list type is spelled out for them to convert
    // to QWidget*.
    for (QWidget* editor : std::initializer_list<QWidget*>{alignment, imu, heave, orientation, offset})
        layout->addWidget(editor);
    // The generation goes first, since it sets the modes and the lower limit that the next two
    // calls work with.
    alignment->setGeneration(record.receiverGeneration);
    alignment->setAlignmentMode(eAlignmentInitialAzimuth);
    alignment->setInitAzimuthData(record.initialAzimuth);
    imu->setConnectImuData(2, 31);
    imu->setSupportedImuTypes(1);
    heave->setAveragingPeriod(100);
    orientation->setUpAxis(eImuUpPosX);
    CSetIMUToAntOffsetData arm;
    arm.x = 0.256;
    arm.y = -1.0125;
    offset->setOffsetData(arm);
    host.resize(1100, 900);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    // The record's default uncertainty is raised to the generation 7 minimum of 1. This is checked
    // before the skip below, so it also runs when no picture is wanted.
    QCOMPARE(alignment->initAzimuthData().azimuthStdDev, 1.0f);

    // Without the variable the test ends as skipped and writes nothing; with it, the folder has to
    // exist, because save() does not create one and would return false.
    const QByteArray folder = qgetenv("TARVIK_SCREENSHOT_DIR");
    if (folder.isEmpty())
        QSKIP("set TARVIK_SCREENSHOT_DIR to save the editors");
    QVERIFY(host.grab().save(QDir(QString::fromLocal8Bit(folder)).filePath("fusoreditors.png")));
}

QTEST_MAIN(TestFusorEditorsHost)
#include "tst_fusoreditorshost.moc"
