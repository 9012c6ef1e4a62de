#pragma once

#include <QObject>

#include "CFileDeviceSettings.h"
#include "IAbstractDevice.h"
#include "PortConnectionStatus.h"

// The playback device: plays a recorded data file back as if a receiver sent
// it. Named by the file's path; reports connection kind 3 and is always
// read-only.
//
// Playback itself is not built yet: `connectToReceiver` opens nothing and
// answers false, and no recorded bytes are delivered. What is here is the
// device's place behind IAbstractDevice and its settings.
class CFileDevice : public QObject, public IAbstractDevice
{
    Q_OBJECT
    Q_INTERFACES(IAbstractDevice)

public:
    explicit CFileDevice(const QString& filePath, QObject* parent = nullptr);
    ~CFileDevice() override;

    void setConnectionParameters(const QVariant& parameters) override;
    // The file name after the last "/".
    QString name() const override;
    void setConnectionType(const int& kind) override;
    int connectionType() const override;
    void reserved(int value) override;
    QList<QVariant> connectionParameters() const override;
    bool openDevice() override;
    bool connectToReceiver() override;
    bool isConnected() const override;
    bool isReadOnly() const override;
    CDeviceSettings* deviceSettings() override;
    void setConnected(bool connected) override;
    void applySettings() override;
    void storeSettings() override;
    void resetConnectionStatus() override;

    QString filePath() const { return m_filePath; }

public slots:
    void setName(QString name) override;
    void writeData(QByteArray data) override;
    void readData() override;
    void closeConnection() override;
    void onConnect();

signals:
    void connectionStatus(PortConnectionStatus status);
    void sendDataToMainThread(QByteArray data);
    // The binary message ids found in the file.
    void sendAvailableBinaryLogsList(QList<quint16> messageIds);

private:
    QString m_filePath;
    int m_connectionType = 3;
    bool m_connected = false;
    int m_status = eNotConnected;
    QList<QVariant> m_parameters;
    bool m_repeat = false;
    quint16 m_rate = 0;   // percent
    CFileDeviceSettings m_settings;
};
