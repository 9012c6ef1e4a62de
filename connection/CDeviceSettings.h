#pragma once

#include <QMap>
#include <QObject>
#include <QVariant>

#include "ConnectionConfigurationType.h"
#include "PortConnectionStatus.h"

class QDomNode;

// The parameters of one link, owned by its device. They meet three parties:
// the connection's entry in the connection settings file (saveToXml and
// loadFromXml), the settings forms and the port tile (the settings map), and
// the device, which copies them in at every connect. Changing them never
// reconnects by itself.
class CDeviceSettings : public QObject
{
    Q_OBJECT

public:
    explicit CDeviceSettings(QObject* parent = nullptr);

    // 0 for serial and USB settings, 2 network, 3 file.
    virtual int connectionType() const = 0;
    // Appends the parameter elements to the connection element.
    virtual bool saveToXml(QDomNode& connectionElement) = 0;
    virtual bool loadFromXml(const QDomNode& connectionElement) = 0;

public slots:
    // Takes the entries of `settings` that this kind uses; other keys are ignored.
    virtual void onDeviceSettingsChanged(QMap<eConnectionConfigurationType, QVariant> settings) = 0;
    virtual void onConnect();
    virtual void onConnectionStatusChanged(PortConnectionStatus status);
    virtual void onSettingsDataRequested() = 0;

signals:
    void esConnect();
    // For the settings panels' per-value update; no settings class emits it.
    void esConfigData(eConnectionConfigurationType type, QVariant value);
    void esConnectionEstablished(bool established);
    void esSettingsData(QMap<eConnectionConfigurationType, QVariant> settings);

protected:
    // Appends <tag>text</tag> to `element`.
    static void appendTextElement(QDomNode& element, const QString& tag, const QString& text);
    // Text of the first child element `tag`, empty when there is none.
    static QString childText(const QDomNode& element, const QString& tag);
};
