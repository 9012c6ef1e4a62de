#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>

#include "IAbstractDevice.h"

// A connected device that keeps what is written to it, for tests that drive
// a brokerage without a receiver. GUI thread only.
class CRecordingDevice : public QObject, public IAbstractDevice
{
    Q_OBJECT
    Q_INTERFACES(IAbstractDevice)

public:
    QList<QByteArray> writes;

    void setConnectionParameters(const QVariant&) override {}
    void setName(QString) override {}
    QString name() const override { return QStringLiteral("recording"); }
    void setConnectionType(const int&) override {}
    int connectionType() const override { return 0; }
    void reserved(int) override {}
    QList<QVariant> connectionParameters() const override { return {}; }
    bool openDevice() override { return true; }
    void closeConnection() override {}
    bool connectToReceiver() override { return true; }
    bool isConnected() const override { return true; }
    bool isReadOnly() const override { return false; }
    void writeData(QByteArray data) override { writes.append(data); }
    void readData() override {}
    CDeviceSettings* deviceSettings() override { return nullptr; }
    void setConnected(bool) override {}
    void applySettings() override {}
    void storeSettings() override {}
    void resetConnectionStatus() override {}

signals:
    void sendDataToMainThread(QByteArray data);
};
