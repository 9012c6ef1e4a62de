#pragma once

#include <QHash>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

#include "CMainWindow.h"
#include "CMessageDatabase.h"
#include "CVersion.h"
#include "CWidgetMaker.h"
#include "PortConnectionStatus.h"

class CConfig;
class CConnectionSubWindow;
class CTestReceiver;

// Registers makers under class names for one test and removes them again.
// The product's own tiles are registered too; they are put aside for the
// test's life so that only the test's tiles are made.
class TestMakers
{
public:
    using Make = QWidget* (*)();
    TestMakers();
    ~TestMakers();
    TestMakers(const TestMakers&) = delete;
    TestMakers& operator=(const TestMakers&) = delete;
    void add(const QString& className, Make make);

private:
    QHash<QString, IAbstractWidgetMaker*> m_saved;
    QList<IAbstractWidgetMaker*> m_makers;
};

// What a window-level test sets up once, in initTestCase(): a private home,
// the widgets' resources, the device meta types, the shipped catalogue,
// receiver information that comes at once after every connect, and the time
// scale of the product's timers.
class AppTestEnvironment
{
public:
    // False when the catalogue could not be read.
    bool setUp(double timeScale = 1.0, const QMap<int, CVersionComponent>& receiverComponents = {});
    // In cleanupTestCase(); time runs at its own pace again.
    void tearDown();
    QString homePath() const { return m_home.path(); }

private:
    QTemporaryDir m_home;
    CMessageDatabase m_catalogue;
};

// The main window, shown, with one connection window on the scripted
// receiver on 127.0.0.1 (or on a recorded file). The receiver answers the
// keep-alive and whatever the test's script adds; it can go away and come
// back on the same port, as a receiver that restarts.
class AppTestRig
{
public:
    static constexpr int kNetworkKind = 2;
    static constexpr int kFileKind = 3;

    AppTestRig();
    // Closes the connection window if it is still open.
    ~AppTestRig();
    AppTestRig(const AppTestRig&) = delete;
    AppTestRig& operator=(const AppTestRig&) = delete;

    // A tile or panel the connection makes under `className`, for the rig's
    // life; the first one puts the program's own tiles aside.
    void addTile(const QString& className, TestMakers::Make make);

    // The receiver listening, with the script applied: on a free port the
    // first time, then on the port where it was. False when it cannot listen.
    bool startReceiver();
    // The receiver gone, link and listener.
    void stopReceiver();

    // A network connection to the receiver in a connection window; false when
    // no window opened.
    bool openConnection();
    // A recorded file played back in a connection window.
    bool openRecording(const QString& path);

    // The connection's status as its tab shows it.
    PortConnectionStatus tabStatus() const;
    template <typename Widget>
    Widget* widget(const QString& className) const
    {
        return qobject_cast<Widget*>(findWidget(className));
    }

    // Run on the receiver each time it starts, after the keep-alive answer.
    std::function<void(CTestReceiver&)> script;
    // Declared first: the makers outlive the window and the tiles it made.
    std::unique_ptr<TestMakers> makers;
    std::unique_ptr<CTestReceiver> receiver;
    quint16 port = 0;
    CMainWindow window;
    CConfig* connection = nullptr;
    QPointer<CConnectionSubWindow> sub;

private:
    QObject* findWidget(const QString& className) const;
    bool open(CConfig* newConnection);
};
