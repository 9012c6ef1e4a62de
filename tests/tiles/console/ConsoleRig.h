#pragma once

#include <QByteArray>
#include <QList>
#include <QTemporaryDir>
#include <QtTest>

#include "CBrokerage.h"
#include "CConfig.h"
#include "CConsoleFileDialogs.h"
#include "CConsoleSliderLineEdit.h"
#include "CConsoleSliderWidget.h"
#include "CMessageBoxService.h"
#include "CRecordingDevice.h"

// A device that plays a recording back: the console shows everything and
// takes no commands.
class CPlaybackRecordingDevice : public CRecordingDevice
{
public:
    int connectionType() const override { return 3; }
};

// A console attached to a connection whose brokerage writes into a
// recording device and whose receiver port is COM1. Message boxes and file
// dialogs are answered by the rig and recorded.
struct ConsoleRig
{
    CRecordingDevice liveDevice;
    CPlaybackRecordingDevice playbackDevice;
    CConfig config;
    CConsoleSliderWidget console;
    QList<CMessageBoxService::Request> boxes;
    QMessageBox::StandardButton boxAnswer = QMessageBox::Yes;
    QList<CConsoleFileDialogs::Request> dialogs;
    QString dialogAnswer;

    explicit ConsoleRig(int kind = 0, bool attach = true)
        : config(kind == 3 ? QStringLiteral("/tmp/recording.gps") : QStringLiteral("COM1"), kind)
    {
        config.brokerage()->setDevice(kind == 3 ? static_cast<QObject*>(&playbackDevice) : &liveDevice);
        config.brokerage()->setPortName(QStringLiteral("COM1"));
        CMessageBoxService::setHandler([this](const CMessageBoxService::Request& request) {
            boxes.append(request);
            return boxAnswer;
        });
        CConsoleFileDialogs::setHandler([this](const CConsoleFileDialogs::Request& request) {
            dialogs.append(request);
            return dialogAnswer;
        });
        console.setWidgetId(QStringLiteral("CConsoleSliderWidget"));
        // The window's part of the housekeeping is done by hand: a test emits
        // sendSaveConfig() when the program's logs would be off the receiver.
        QObject::connect(&config, &CConfig::sendSaveConfig, &console, &CConsoleSliderWidget::onSendSaveConfig);
        if (attach)
            console.setConfiguration(&config);
    }
    ~ConsoleRig()
    {
        CMessageBoxService::setHandler({});
        CConsoleFileDialogs::setHandler({});
    }

    QList<QByteArray> writes() const
    {
        return config.connectionType() == 3 ? playbackDevice.writes : liveDevice.writes;
    }
    void clearWrites()
    {
        liveDevice.writes.clear();
        playbackDevice.writes.clear();
    }
    void type(const QString& command)
    {
        console.lineEdit()->setText(command);
        QTest::keyClick(console.lineEdit(), Qt::Key_Return);
    }
    // One received text message, through the brokerage's text routing.
    void receive(const QByteArray& frame, const QString& name, MessageType type)
    {
        config.brokerage()->routeTobroker(frame, name, type);
    }
    void receiveAnswer(const QByteArray& answer) { receive(answer, QString(), eAbbreviatedAsciiMessage); }
};
