/*
 * Creates devices by numeric kind through CDeviceFactory and checks what a caller may rely on: the
 * concrete class, ownership, the IAbstractDevice interface and the reported status. Most slots
 * hold the result as a QObject in a unique_ptr and reach the device through qobject_cast, or by
 * signal and method name, as code that knows only the kind would. The last pair moves a device to
 * a worker thread and expects closeConnection to hand it back.
 */
#include <QtTest>

#include "CDebugCapture.h"
#include "CDeviceFactory.h"
#include "CDeviceSettings.h"
#include "CFileDevice.h"
#include "CNetworkDevice.h"
#include "CSerialDevice.h"
#include "IAbstractDevice.h"

#include <memory>


class TestDeviceFactory : public QObject
{
    Q_OBJECT

private slots:
    // The requested kind and the reported kind are separate columns because they can differ: kind
    // 1 yields a CSerialDevice that reports 0, in the device and in its settings alike.
    void createsDeviceForKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("className");
        QTest::addColumn<int>("reportedKind");
        QTest::addColumn<QString>("deviceName");
        QTest::addColumn<int>("settingsKind");
        QTest::newRow("serial") << 0 << "COM5" << "CSerialDevice" << 0 << "COM5" << 0;
        QTest::newRow("usb reports serial kind") << 1 << "COM7" << "CSerialDevice" << 0 << "COM7" << 0;
        QTest::newRow("network") << 2 << "192.168.0.10:3001" << "CNetworkDevice" << 2 << "192.168.0.10:3001" << 2;
        // A file device keeps only the last path component as its name, so "/data/rec/run1.gps"
        // becomes "run1.gps".
        QTest::newRow("file named without folder") << 3 << "/data/rec/run1.gps" << "CFileDevice" << 3 << "run1.gps"
                                                   << 3;
    }

    void createsDeviceForKind()
    {
        QFETCH(int, kind);
        QFETCH(QString, name);
        QFETCH(QString, className);
        QFETCH(int, reportedKind);
        QFETCH(QString, deviceName);
        QFETCH(int, settingsKind);
        std::unique_ptr<QObject> object(CDeviceFactory::createDevice(name, kind));
        QVERIFY(object);
        QCOMPARE(QString::fromLatin1(object->metaObject()->className()), className);
        // Without a parent the unique_ptr is the sole owner, and the object can be moved to
        // another thread, which Qt refuses for an object with a parent.
        QCOMPARE(object->parent(), static_cast<QObject*>(nullptr));
        auto* device = qobject_cast<IAbstractDevice*>(object.get());
        QVERIFY2(device, "the device answers the IAbstractDevice interface");
        QVERIFY(object->inherits("IAbstractDevice"));
        QCOMPARE(device->connectionType(), reportedKind);
        QCOMPARE(device->name(), deviceName);
        QVERIFY(device->deviceSettings());
        QCOMPARE(device->deviceSettings()->connectionType(), settingsKind);
    }

    void rejectsUnknownKind_data()
    {
        QTest::addColumn<int>("kind");
        // The values just outside the accepted range of 0 to 3.
        QTest::newRow("4") << 4;
        QTest::newRow("-1") << -1;
    }

    void rejectsUnknownKind()
    {
        QFETCH(int, kind);
        // Must exist before the factory call so that the message printed during it is captured.
        CDebugCapture capture;
        QCOMPARE(CDeviceFactory::createDevice(QStringLiteral("x"), kind), static_cast<QObject*>(nullptr));
        QVERIFY2(capture.contains(QStringLiteral("Not a valid Device type!")), qPrintable(capture.messages().join('|')));
    }

    void queuedTypesAreRegisteredByName()
    {
        // Created before the lookups because the types only have to be known once a device exists.
        // Qt cannot queue a signal argument of an unregistered type between threads and drops the
        // call with a warning.
        std::unique_ptr<QObject> device(CDeviceFactory::createDevice(QStringLiteral("COM1"), 0));
        QVERIFY(QMetaType::type("PortConnectionStatus") != QMetaType::UnknownType);
        QVERIFY(QMetaType::type("QMap<eConnectionConfigurationType,QVariant>") != QMetaType::UnknownType);
        QVERIFY(QMetaType::type("NetworkDeviceProperties") != QMetaType::UnknownType);
    }

    // The kept status suppresses repeats; a reset lets the same status out again.
    void lostStatusIsReportedOnceUntilReset_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("serial") << 0;
        QTest::newRow("network") << 2;
    }

    void lostStatusIsReportedOnceUntilReset()
    {
        QFETCH(int, kind);
        std::unique_ptr<QObject> object(CDeviceFactory::createDevice(QStringLiteral("127.0.0.1:1"), kind));
        auto* device = qobject_cast<IAbstractDevice*>(object.get());
        // The string form is needed because the object is known here only as a QObject, which does
        // not declare this signal.
        QSignalSpy statuses(object.get(), SIGNAL(connectionStatus(PortConnectionStatus)));
        device->setConnected(true);
        // Becoming connected is not announced by setConnected itself. The two false calls that
        // follow give one signal, and after the reset a third gives the second.
        QCOMPARE(statuses.count(), 0);
        device->setConnected(false);
        device->setConnected(false);
        QCOMPARE(statuses.count(), 1);
        QCOMPARE(statuses.at(0).at(0).value<PortConnectionStatus>(), eConnectionLost);
        QVERIFY(!device->isConnected());
        device->resetConnectionStatus();
        device->setConnected(false);
        QCOMPARE(statuses.count(), 2);
    }

    void fileDeviceIsReadOnlyAndReportsNoLoss()
    {
        CFileDevice device(QStringLiteral("/tmp/none.gps"));
        QSignalSpy statuses(&device, &CFileDevice::connectionStatus);
        // A file device ignores the loss: it emits nothing and still answers isConnected with
        // true.
        device.setConnected(false);
        QCOMPARE(statuses.count(), 0);
        QVERIFY(device.isReadOnly());
        QVERIFY(device.isConnected());
        // Opening succeeds although this test creates no file at that path.
        QVERIFY(device.openDevice());
    }

    // A close always brings the device back to the main thread, even when its
    // link never opened, so the connection can reconnect or delete it there.
    void closeReturnsUnopenedDeviceToMainThread_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("serial") << 0;
        QTest::newRow("network") << 2;
        QTest::newRow("file") << 3;
    }

    void closeReturnsUnopenedDeviceToMainThread()
    {
        QFETCH(int, kind);
        std::unique_ptr<QObject> object(CDeviceFactory::createDevice(QStringLiteral("/nonexistent/port"), kind));
        QThread worker;
        // Qt lets an object be pushed only from the thread it lives in, so this happens on the
        // main thread and the way back has to happen on the worker.
        object->moveToThread(&worker);
        worker.start();
        // Queued, so the worker's event loop runs closeConnection in the device's own thread,
        // where it can move the device away.
        QMetaObject::invokeMethod(object.get(), "closeConnection", Qt::QueuedConnection);
        // Polls for up to two seconds while main-thread events keep running. The worker is stopped
        // only afterwards, since the queued close needs its event loop.
        QTRY_COMPARE_WITH_TIMEOUT(object->thread(), QCoreApplication::instance()->thread(), 2000);
        worker.quit();
        // The thread must have finished before its QThread is destroyed at the end of the slot, as
        // Qt aborts on destroying a running one.
        QVERIFY(worker.wait(2000));
    }
};

QTEST_MAIN(TestDeviceFactory)
#include "tst_devicefactory.moc"
