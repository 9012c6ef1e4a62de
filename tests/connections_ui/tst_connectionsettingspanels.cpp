/*
 * Checks the panels that edit a connection's settings, first alone and then attached to a
 * connection tile with a real device behind it. A panel borrows one unit per setting from a shared
 * pool, takes device values through onSettingsDatafromDevice and sends its own as a map with
 * esSettingsData. Tests follow the order defaultSettings, showSettings, work, closeSettings, since
 * closing returns the units to the pool for later panels. The tile tests go further: Apply stores
 * the values and, on an open connection, closes and reopens the link through timers, so they wait
 * on the event loop rather than read results at once.
 */
#include <QtTest>

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>

#include "CConfig.h"
#include "CConnectionSettingsPanels.h"
#include "CConnectionSettingsUnits.h"
#include "CConnectionTileWidget.h"
#include "CFrameBuilder.h"
#include "CPingPong.h"
#include "CTestReceiver.h"
#include "CTimeScale.h"
#include "ConnectionSettingsFile.h"
#include "DataFolders.h"
#include "PageTestSupport.h"
#include "IAbstractDevice.h"
#include "CDeviceSettings.h"

using SettingsMap = QMap<eConnectionConfigurationType, QVariant>;

namespace {

// Returns the offered rates as shown. The cast is needed because unitFor hands back the general
// unit type; an empty list means the panel holds no baud rate drop-down.
QStringList baudChoices(CConnectionSettingsUI& panel)
{
    auto* dropDown = dynamic_cast<CConnectionSettingsUnitDropDown*>(panel.unitFor(eBaudRate));
    return dropDown ? dropDown->items() : QStringList();
}

// Uses click() rather than setChecked(), so the box also emits clicked as it does for a user.
// QVERIFY leaves only this helper when it fails, not the test that called it.
void clickPassive(CConnectionSettingsUI& panel)
{
    auto* passive = dynamic_cast<CConnectionSettingsUnitCheckBox*>(panel.unitFor(ePassive));
    QVERIFY(passive);
    passive->click();
}

} // namespace

// Panels share the unit pool and the application's QSettings, so what one test leaves there can
// reach the next. The settings are cleared before each test; the pool is not, and a test that
// counts pooled units has to allow for earlier ones.
class TestConnectionSettingsPanels : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A QSettings made without arguments takes its place from these two names, so they have to
        // be set before init() first uses one.
        QCoreApplication::setOrganizationName("TarvikTests");
        QCoreApplication::setApplicationName("settingspanels");
        QVERIFY(PageTest::useTemporaryHome(m_home));
    }
    // Drops the whole group, including the advanced mode that one test switches on and that
    // changes which units a serial panel shows.
    void init() { QSettings().remove("settings"); }

    // Kinds 0 to 3 each have a panel that reports the same kind back; an unknown kind such as 7
    // gives a null pointer instead of a fallback panel. The caller owns what create() returns.
    void panelsAreRegisteredByKind()
    {
        for (int kind = 0; kind <= 3; ++kind) {
            std::unique_ptr<CConnectionSettingsUI> panel(CConnectionSettingsUIWareHouse::instance().create(kind));
            QVERIFY(panel);
            QCOMPARE(panel->connectionType(), kind);
        }
        QVERIFY(!CConnectionSettingsUIWareHouse::instance().create(7));
    }

    void defaultsPerKind()
    {
        CConnectionSettingsUINetwork network;
        network.defaultSettings();
        // Compares the whole map, so an additional default would fail as well.
        QCOMPARE(network.settingsMap(), SettingsMap({{eProtocol, "TCP"}}));
        CConnectionSettingsUIFile file;
        file.defaultSettings();
        QCOMPARE(file.settingsMap().value(ePlaybackRate).toInt(), 100);
        QCOMPARE(file.settingsMap().value(ePlaybackRepeat).toString(), QString("No"));
        CConnectionSettingsUIUSB usb;
        usb.defaultSettings();
        QSignalSpy sent(&usb, &CConnectionSettingsUI::esSettingsData);
        usb.showSettings();
        usb.collectUnitData();
        // A panel without settings still reports when asked to collect: one signal, carrying an
        // empty map.
        QCOMPARE(sent.count(), 1);
        QVERIFY(sent.at(0).at(0).value<SettingsMap>().isEmpty());
        usb.closeSettings();
    }

    // AUTO goes with the Passive box: ticking it removes the choice and the selected AUTO falls to
    // 921600, unticking it brings the choice back and selects it again. Each click must also send
    // the new values, so the device never hears AUTO together with passive.
    void serialOffersAutoOnlyWhenNotPassive()
    {
        CConnectionSettingsUISerial panel;
        panel.defaultSettings();
        panel.showSettings();
        QVERIFY(baudChoices(panel).contains("AUTO"));
        QCOMPARE(panel.unitFor(eBaudRate)->value().toString(), QString("AUTO"));
        // Rows: baud rate, passive (read only withheld), handshake.
        QCOMPARE(panel.unitAt(0, 0), panel.unitFor(eBaudRate));
        QCOMPARE(panel.unitAt(1, 0), panel.unitFor(ePassive));
        QCOMPARE(panel.unitAt(2, 0), panel.unitFor(eHardwareHandshake));
        // isVisibleTo asks whether the unit would show if the panel did, so the answer does not
        // depend on the window system having shown the panel yet.
        QVERIFY(!panel.unitFor(eReadOnly)->widget()->isVisibleTo(&panel));

        QSignalSpy sent(&panel, &CConnectionSettingsUI::esSettingsData);
        clickPassive(panel);
        QVERIFY(!baudChoices(panel).contains("AUTO"));
        QCOMPARE(panel.unitFor(eBaudRate)->value().toString(), QString("921600"));
        QVERIFY(!sent.isEmpty());
        // The last report counts, because one click may cause several while the list of rates is
        // rebuilt.
        const SettingsMap afterPassive = sent.last().at(0).value<SettingsMap>();
        QCOMPARE(afterPassive.value(ePassive).toBool(), true);
        QCOMPARE(afterPassive.value(eBaudRate).toString(), QString("921600"));   // never AUTO for a passive link
        QCOMPARE(afterPassive.value(eDataBits).toString(), QString("8"));

        clickPassive(panel);
        QVERIFY(baudChoices(panel).contains("AUTO"));
        QCOMPARE(sent.last().at(0).value<SettingsMap>().value(eBaudRate).toString(), QString("AUTO"));
        panel.closeSettings();
    }

    void readOnlyShowsBesidePassiveInAdvancedMode()
    {
        // Has to be set before the panel is built and shown; init() removes it again for the next
        // test.
        QSettings().setValue("settings/advancedmode", true);
        CConnectionSettingsUISerial panel;
        panel.defaultSettings();
        panel.showSettings();
        panel.onSettingsDatafromDevice({{eBaudRate, 115200}, {ePassive, true}, {eReadOnly, true},
                                        {eDataBits, 8}, {eHardwareHandshake, false}});
        // Row 1 is also the row of Passive; the column is 3 and not 1, so the two share a row
        // without being neighbours in the grid.
        QCOMPARE(panel.unitAt(1, 3), panel.unitFor(eReadOnly));
        QCOMPARE(panel.unitFor(eReadOnly)->value().toBool(), true);
        QCOMPARE(panel.unitFor(eBaudRate)->value().toString(), QString("115200"));
        panel.closeSettings();
    }

    // The device gives an automatic rate as the number 0, which is not a choice in the list. The
    // panel has to turn 0 into AUTO, and it may do so here because passive is off.
    void automaticRateReportedAsZeroShowsAuto()
    {
        CConnectionSettingsUISerial panel;
        panel.defaultSettings();
        panel.showSettings();
        panel.onSettingsDatafromDevice({{eBaudRate, 0}, {ePassive, false}, {eReadOnly, false}, {eDataBits, 8},
                                        {eHardwareHandshake, true}});
        QCOMPARE(panel.unitFor(eBaudRate)->value().toString(), QString("AUTO"));
        QCOMPARE(panel.unitFor(eHardwareHandshake)->value().toBool(), true);
        panel.closeSettings();
    }

    // The ports page can set the link's own port to a rate this list does
    // not offer (4800, 300, ...). The panel shows that rate and keeps it:
    // opening it, or changing another setting, never moves the link to
    // AUTO or to the list's first rate.
    void rateTheListDoesNotOfferIsShownAndKept_data()
    {
        // Three rows use rates outside the list, with passive on and off; the last uses an offered
        // one, to show that the same path leaves ordinary rates alone.
        QTest::addColumn<int>("rate");
        QTest::addColumn<bool>("passive");
        QTest::newRow("4800, active") << 4800 << false;
        QTest::newRow("4800, passive") << 4800 << true;
        QTest::newRow("300, passive") << 300 << true;
        QTest::newRow("offered rate, passive") << 115200 << true;
    }
    void rateTheListDoesNotOfferIsShownAndKept()
    {
        QFETCH(int, rate);
        QFETCH(bool, passive);
        // QSignalSpy can record an argument only if its type is known to the meta-object system.
        qRegisterMetaType<SettingsMap>();
        CConnectionSettingsUISerial panel;
        panel.defaultSettings();
        panel.showSettings();
        QSignalSpy sent(&panel, &CConnectionSettingsUI::esSettingsData);
        // Takes the part of the device. For the row 4800, passive, the drop-down must show 4800
        // and offer no AUTO; with passive off AUTO is offered but not selected.
        panel.onSettingsDatafromDevice({{eBaudRate, rate}, {ePassive, passive}, {eReadOnly, false}, {eDataBits, 8},
                                        {eHardwareHandshake, false}});
        QCOMPARE(panel.unitFor(eBaudRate)->value().toString(), QString::number(rate));
        QCOMPARE(baudChoices(panel).contains("AUTO"), !passive);
        // Taking over the device's values may itself cause reports. Any such report must already
        // carry the right rate, or merely opening the panel would change the link.
        for (const QList<QVariant>& report : qAsConst(sent))
            QCOMPARE(report.at(0).value<SettingsMap>().value(eBaudRate).toString(), QString::number(rate));

        auto* handshake = dynamic_cast<CConnectionSettingsUnitCheckBox*>(panel.unitFor(eHardwareHandshake));
        QVERIFY(handshake);
        // Changes a setting that has nothing to do with the rate, then applies. The report has to
        // hold the new handshake next to the untouched rate and passive state.
        handshake->click();
        panel.applyButton()->click();
        QVERIFY(!sent.isEmpty());
        const SettingsMap applied = sent.last().at(0).value<SettingsMap>();
        QCOMPARE(applied.value(eBaudRate).toString(), QString::number(rate));
        QCOMPARE(applied.value(eHardwareHandshake).toBool(), true);
        QCOMPARE(applied.value(ePassive).toBool(), passive);
        panel.closeSettings();
    }

    // Values from the device are fitted to what the unit can show: a playback rate of 5000 is cut
    // to 1000, and "yes" and "tcp" find the choices Yes and TCP despite their case.
    void fileAndNetworkUnits()
    {
        CConnectionSettingsUIFile file;
        file.defaultSettings();
        file.showSettings();
        file.onSettingsDatafromDevice({{ePlaybackRate, 5000}, {ePlaybackRepeat, "yes"}});
        QCOMPARE(file.unitFor(ePlaybackRate)->value().toInt(), 1000);
        QCOMPARE(file.unitFor(ePlaybackRepeat)->value().toString(), QString("Yes"));
        QCOMPARE(file.unitAt(1, 0), file.unitFor(ePlaybackRepeat));
        file.closeSettings();

        CConnectionSettingsUINetwork network;
        network.defaultSettings();
        network.showSettings();
        network.onSettingsDatafromDevice({{eProtocol, "tcp"}});
        QCOMPARE(network.unitFor(eProtocol)->value().toString(), QString("TCP"));
        network.closeSettings();
    }

    // Whoever handles the apply signal works with the values already received, so the data has to
    // come first. Both lambdas run directly in this thread, which makes the list the true order of
    // the signals.
    void applyIsShownAndSendsTheValuesFirst()
    {
        CConnectionSettingsUINetwork panel;
        panel.defaultSettings();
        panel.showSettings();
        QVERIFY(panel.applyButton()->isVisibleTo(&panel));
        QStringList order;
        connect(&panel, &CConnectionSettingsUI::esSettingsData, this, [&order] { order << "data"; });
        connect(&panel, &CConnectionSettingsUI::esApplySettings, this, [&order] { order << "apply"; });
        panel.applyButton()->click();
        QCOMPARE(order, QStringList({"data", "apply"}));
        panel.closeSettings();
    }

    // keyClick with a modifier sends a press of Alt before the Tab, so the panel asks to be hidden
    // twice. Tab alone must not do it, since it moves the focus between units.
    void altAloneOrWithTabHidesThePanel()
    {
        CConnectionSettingsUINetwork panel;
        QSignalSpy hide(&panel, &CConnectionSettingsUI::esHideSettingsWindow);
        QTest::keyClick(&panel, Qt::Key_Tab);
        QCOMPARE(hide.count(), 0);
        QTest::keyClick(&panel, Qt::Key_Tab, Qt::AltModifier);   // Alt, then Alt+Tab
        QCOMPARE(hide.count(), 2);
    }

    // While two panels are open they must not share a unit, as a widget has one parent and one
    // value. After both are closed, a third panel must be served with one of the two and not with
    // a new unit.
    void unitsAreHeldByOnePanelAtATimeAndComeBackFromThePool()
    {
        CConnectionSettingsUINetwork first;
        first.defaultSettings();
        first.showSettings();
        CAbstractConnectionSettingsUIUnit* held = first.unitFor(eProtocol);
        QVERIFY(held);
        CConnectionSettingsUINetwork second;
        second.defaultSettings();
        second.showSettings();
        CAbstractConnectionSettingsUIUnit* secondHeld = second.unitFor(eProtocol);
        QVERIFY(secondHeld && secondHeld != held);
        // Guards show that a unit came back alive (a new unit could take a
        // deleted one's address).
        QPointer<QWidget> heldAlive = held->widget();
        QPointer<QWidget> secondAlive = secondHeld->widget();
        // Closing hands the units back; until then they belong to their panels.
        first.closeSettings();
        second.closeSettings();
        QVERIFY(heldAlive && secondAlive);
        CConnectionSettingsUINetwork third;
        third.defaultSettings();
        third.showSettings();
        CAbstractConnectionSettingsUIUnit* reused = third.unitFor(eProtocol);
        QVERIFY2((reused == held && heldAlive) || (reused == secondHeld && secondAlive),
                 "the third panel takes a released unit from the pool");
        third.closeSettings();
    }

    void unitsBeyondThePoolAreDeleted()
    {
        // Earlier tests may have left units in the pool, so the room still free has to be known.
        // Were the limit 5 with 2 already waiting, 7 new units would be released, 3 kept and 4
        // deleted.
        const int pooledBefore = pooledUnitCount("CSU_SPIN_BOX");
        QList<QPointer<QWidget>> units;
        QList<CAbstractConnectionSettingsUIUnit*> made;
        for (int index = 0; index < kUnitPoolLimit + 2; ++index) {
            auto* unit = new CConnectionSettingsUISpinBox;
            made << unit;
            units << unit;
        }
        for (CAbstractConnectionSettingsUIUnit* unit : made)
            releaseSettingsUnit(unit);
        QCOMPARE(pooledUnitCount("CSU_SPIN_BOX"), kUnitPoolLimit);
        // Units deleted with deleteLater() go only when their event is handled. No event loop runs
        // here, so the deferred deletions are sent by hand before the count.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        int alive = 0;
        for (const QPointer<QWidget>& unit : units)
            alive += unit ? 1 : 0;
        // The pool kept as many as it had room for; every other one is gone.
        QCOMPARE(alive, kUnitPoolLimit - pooledBefore);
    }

    // A pooled box can serve another setting next time. Changing its kind therefore has to change
    // the label and also clear the tick, or Read Only would start out ticked because Passive was.
    void checkBoxTakenForAnotherKindIsRelabelled()
    {
        auto* unit = createSettingsUnit(ePassive);
        QVERIFY(unit);
        auto* box = dynamic_cast<CConnectionSettingsUnitCheckBox*>(unit);
        QCOMPARE(box->text(), QString("Passive"));
        box->setChecked(true);
        unit->setKind(eReadOnly);
        QCOMPARE(box->text(), QString("Read Only"));
        QVERIFY(!box->isChecked());
        destroySettingsUnit(unit);
    }

    void networkTileAppliesNewSettingsAndReconnects()
    {
        // Shortens the reconnect pauses so the test need not sit through them. The factor holds
        // for the whole process, so it is set back to 1.0 at the end.
        CTimeScale::setFactor(0.02);
        CTestReceiver receiver;
        QVERIFY(receiver.listenTcp());
        // The prepared answer to the ping lets the link reach eConnected, which the test waits for
        // before it touches the settings.
        receiver.answerBinary(CPingPong::kPingMessageId, FrameBuilder::response(CPingPong::kPingMessageId, 1));
        CConfig connection(receiver.networkName(), 2);
        auto* settings = qobject_cast<IAbstractDevice*>(connection.device())->deviceSettings();
        settings->onDeviceSettingsChanged({{eProtocol, "TCP"}, {eNetworkAddress, "127.0.0.1"},
                                           {eNetworkPort, receiver.networkPort()}});
        // Declared after the connection it points to, so it is destroyed before it.
        CConnectionTileWidget tile(&connection);
        QVERIFY(tile.settingsPanel());
        QVERIFY(connection.open());
        QTRY_COMPARE(connection.lastStatus(), eConnected);

        // Started once the link is up, so it holds only the status changes caused by Apply.
        QSignalSpy statuses(&connection, &CConfig::emitConnectionStatus);
        tile.openSettings();
        QVERIFY(tile.settingsPanel()->isVisible());
        // The device's values arrive after the panel has opened. Applying before they are there
        // would send a map without the protocol.
        QTRY_VERIFY(tile.settingsPanel()->settingsMap().contains(eProtocol));
        tile.settingsPanel()->applyButton()->click();
        // The pauses before closing and reopening are timers: the click returns
        // before the link has changed at all.
        QVERIFY2(statuses.isEmpty(), "Apply blocked the window while the link reconnected");
        // A second Apply while the first reconnect is on its way opens nothing twice.
        QSignalSpy opened(&connection, &CConfig::esConfigOCState);
        tile.openSettings();
        tile.settingsPanel()->applyButton()->click();
        // One change for going down and at least one for coming up again. Waiting for eConnected
        // alone would succeed at once, since the link has not dropped yet.
        QTRY_VERIFY(statuses.count() >= 2);
        QTRY_COMPARE(connection.lastStatus(), eConnected);
        // Leaves time for a second reopening to show itself before the openings are counted.
        QTest::qWait(CTimeScale::scaled(4000));
        // Two clicks on Apply, one opening.
        QCOMPARE(opened.count(QList<QVariant>{true}), 1);
        QVERIFY(!tile.settingsPanel()->isVisible());
        connection.close();
        CTimeScale::setFactor(1.0);
    }

    // The window closed while Apply reconnects (before the link closed, or
    // in the pause before it opens again) closes the connection: the Apply
    // opens nothing afterwards, so no link is left running without a window.
    void closeDuringAnApplysReconnectLeavesTheLinkClosed_data()
    {
        QTest::addColumn<bool>("inThePause");
        QTest::newRow("before the link closed") << false;
        QTest::newRow("in the pause before it opens") << true;
    }
    // Both rows end in the same state and differ in how far the Apply has got when the connection
    // is closed. The first closes it while the link is still up, the second after Apply has sent
    // its own close and is waiting to open.
    void closeDuringAnApplysReconnectLeavesTheLinkClosed()
    {
        QFETCH(bool, inThePause);
        CTimeScale::setFactor(0.02);
        CTestReceiver receiver;
        QVERIFY(receiver.listenTcp());
        receiver.answerBinary(CPingPong::kPingMessageId, FrameBuilder::response(CPingPong::kPingMessageId, 1));
        CConfig connection(receiver.networkName(), 2);
        auto* settings = qobject_cast<IAbstractDevice*>(connection.device())->deviceSettings();
        settings->onDeviceSettingsChanged({{eProtocol, "TCP"}, {eNetworkAddress, "127.0.0.1"},
                                           {eNetworkPort, receiver.networkPort()}});
        CConnectionTileWidget tile(&connection);
        QVERIFY(connection.open());
        QTRY_COMPARE(connection.lastStatus(), eConnected);

        QSignalSpy openClose(&connection, &CConfig::esConfigOCState);
        tile.openSettings();
        QTRY_VERIFY(tile.settingsPanel()->settingsMap().contains(eProtocol));
        tile.settingsPanel()->applyButton()->click();
        QCoreApplication::processEvents();   // the Apply, queued from the panel, starts
        QVERIFY(!tile.settingsPanel()->isVisible());
        if (inThePause)
            QTRY_VERIFY(openClose.contains(QList<QVariant>{false}));   // the Apply closed the link
        else
            QVERIFY(openClose.isEmpty());
        connection.deleteWidgets();   // as the window does when it goes
        connection.close();
        // Marks where the list stands after the close. Earlier entries belong to the Apply and are
        // left out, so any true after this point would be a link opened behind the user's back.
        const int closedAt = openClose.count();
        QTest::qWait(CTimeScale::scaled(6000));
        QCOMPARE(openClose.mid(closedAt).count(QList<QVariant>{true}), 0);
        // The status is checked as well, since a link still trying to connect counts as running
        // too.
        QVERIFY(connection.lastStatus() != eConnected && connection.lastStatus() != eConnecting);
        CTimeScale::setFactor(1.0);
    }

    // Apply on a connection that was never opened keeps the new settings, in
    // the device and in the connection settings file, and opens nothing.
    void applyOnAClosedTileOnlyKeepsTheSettings()
    {
        CTimeScale::setFactor(0.02);
        CTestReceiver receiver;
        QVERIFY(receiver.listenTcp());
        CConfig connection(receiver.networkName(), 2);
        auto* settings = qobject_cast<IAbstractDevice*>(connection.device())->deviceSettings();
        settings->onDeviceSettingsChanged({{eProtocol, "TCP"}, {eNetworkAddress, "127.0.0.1"},
                                           {eNetworkPort, receiver.networkPort()}});
        CConnectionTileWidget tile(&connection);
        // Both spies are set before anything happens to the connection and must stay empty to the
        // end, as it is never opened.
        QSignalSpy opened(&connection, &CConfig::esConfigOCState);
        QSignalSpy statuses(&connection, &CConfig::emitConnectionStatus);
        tile.openSettings();
        QTRY_VERIFY(tile.settingsPanel()->settingsMap().contains(eProtocol));
        settings->onDeviceSettingsChanged({{eProtocol, "UDP"}});
        tile.settingsPanel()->applyButton()->click();
        // Waited for, because the panel's Apply is handled through the event loop and not within
        // the click.
        QTRY_VERIFY(!tile.settingsPanel()->isVisible());
        QTest::qWait(CTimeScale::scaled(6000));
        QVERIFY2(opened.isEmpty(), "Apply opened a connection that was not open");
        QVERIFY(statuses.isEmpty());
        QVERIFY(connection.lastStatus() != eConnected && connection.lastStatus() != eConnecting);
        QFile stored(connectionSettingsFilePath());
        QVERIFY2(stored.open(QIODevice::ReadOnly), "Apply did not store the settings");
        // Entries are recognised by the connection's name, so finding it in the file shows that
        // this connection was written.
        QVERIFY(stored.readAll().contains(receiver.networkName().toUtf8()));
        CTimeScale::setFactor(1.0);
    }

    // A change the user leaves without Apply is neither stored nor used: the
    // file keeps its bytes and the device gets its old value back.
    void panelClosedWithoutApplyChangesNothingStored()
    {
        CConfig connection(QStringLiteral("127.0.0.1:3001"), 2);
        connection.setSection(CConfig::eHistoryConnection);
        auto* settings = qobject_cast<IAbstractDevice*>(connection.device())->deviceSettings();
        settings->onDeviceSettingsChanged({{eProtocol, "TCP"}, {eNetworkAddress, "127.0.0.1"}, {eNetworkPort, 3001}});
        // Gives the file a known state first; its bytes are kept and compared at the end.
        QVERIFY(connection.writeConnectionSettings());
        QFile stored(connectionSettingsFilePath());
        QVERIFY(stored.open(QIODevice::ReadOnly));
        const QByteArray before = stored.readAll();
        stored.close();
        // Makes sure the stored file really names the protocol; otherwise equal bytes at the end
        // would say nothing about it.
        QVERIFY(QString::fromUtf8(before).contains(QLatin1String("tcp"), Qt::CaseInsensitive));

        CConnectionTileWidget tile(&connection);
        // Records what the device itself reports, apart from what the panel shows.
        QSignalSpy deviceData(settings, &CDeviceSettings::esSettingsData);
        tile.openSettings();
        QTRY_COMPARE(tile.settingsPanel()->settingsMap().value(eProtocol).toString(), QStringLiteral("TCP"));
        auto* protocol = dynamic_cast<CConnectionSettingsUnitRadiogroup*>(tile.settingsPanel()->unitFor(eProtocol));
        QVERIFY(protocol);
        QRadioButton* udp = nullptr;
        // The buttons are told apart by their text, and the pointer stays null if none reads UDP.
        for (QRadioButton* button : protocol->buttons())
            udp = button->text() == QLatin1String("UDP") ? button : udp;
        QVERIFY(udp);
        // click() does nothing on a disabled button, so it is enabled first in case the choice is
        // greyed out.
        udp->setEnabled(true);
        udp->click();
        // The panel's map follows the click at once, before any Apply. This is the value that
        // closing has to take back.
        QCOMPARE(tile.settingsPanel()->settingsMap().value(eProtocol).toString(), QStringLiteral("UDP"));
        // Closes the panel the way the tile's settings button does when it is switched off,
        // without Apply.
        tile.onSettingsClicked(false);
        QVERIFY(!tile.settingsPanel()->isVisible());

        // The old value returns through the event loop, so the map goes from UDP back to TCP a
        // little later.
        QTRY_VERIFY(tile.settingsPanel()->settingsMap().value(eProtocol).toString() == QLatin1String("TCP"));
        // The device's own report says what it now holds.
        deviceData.clear();
        // Asked for after the spy was emptied, so the entry that follows answers this request and
        // is not a report from before the panel closed.
        settings->onSettingsDataRequested();
        QTRY_VERIFY(!deviceData.isEmpty());
        QCOMPARE(deviceData.last().at(0).value<SettingsMap>().value(eProtocol).toString(), QStringLiteral("TCP"));
        // Closed before the file is read again, so a write made on closing would be noticed as
        // well.
        connection.close();
        QVERIFY(stored.open(QIODevice::ReadOnly));
        QCOMPARE(stored.readAll(), before);
    }

    void renderedSerialPanel()
    {
        CConnectionSettingsUISerial panel;
        panel.defaultSettings();
        panel.showSettings();
        panel.move(100, 100);
        // Lets the show and layout events run; before that the units' geometry need not be final.
        QTest::qWait(20);
        panel.layoutUnits();
        QTest::qWait(20);
        const QString out = qEnvironmentVariable("TARVIK_RENDER_DIR");
        if (!out.isEmpty())
            panel.grab().save(out + "/serial-settings.png");
        // Every unit the panel shows is shown whole inside it, none over
        // another, and the Apply button below them all.
        const QList<eConnectionConfigurationType> shown = panel.displayedKinds();
        QVERIFY(shown.contains(eBaudRate));
        QList<QRect> placed;
        for (eConnectionConfigurationType kind : shown) {
            CAbstractConnectionSettingsUIUnit* unit = panel.unitFor(kind);
            QVERIFY2(unit, qPrintable(QString::number(kind)));
            QWidget* widget = unit->widget();
            QVERIFY(widget->isVisible());
            // geometry() is relative to the parent, so the rectangles can be compared with each
            // other and with the panel only if the panel is the direct parent.
            QCOMPARE(widget->parentWidget(), &panel);
            const QRect area = widget->geometry();
            // An empty rectangle has to be ruled out separately, because a unit without size would
            // overlap nothing.
            QVERIFY2(!area.isEmpty() && panel.rect().contains(area), qPrintable(QString::number(kind)));
            for (const QRect& other : qAsConst(placed))
                QVERIFY2(!other.intersects(area), qPrintable(QString::number(kind)));
            placed << area;
        }
        QPushButton* apply = panel.applyButton();
        QVERIFY(apply && apply->isVisible());
        QVERIFY(panel.rect().contains(apply->geometry()));
        // QRect::bottom() is the last row inside the rectangle: a unit at y 10 with height 20 ends
        // at 29, and a button directly beneath it starts at 30.
        for (const QRect& area : qAsConst(placed))
            QVERIFY(apply->geometry().top() >= area.bottom());
        panel.closeSettings();
    }

private:
    // Holds the home folder for the whole run, including the connection settings file that the
    // tile tests write and read.
    QTemporaryDir m_home;
};

QTEST_MAIN(TestConnectionSettingsPanels)
#include "tst_connectionsettingspanels.moc"
