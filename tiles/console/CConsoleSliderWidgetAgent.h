#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>

#include "AgentInterfaces.h"
#include "CBrokerage.h"

// The console's link to the connection's brokerage: writes typed commands and
// receives the text messages the brokerage hands to its text listeners,
// passing on those meant for the console (dataReceived). GUI thread only.
class CConsoleSliderWidgetAgent : public QObject,
                                  public IWidgetAgent,
                                  public IAsciiListenerWidgetAgent,
                                  public IAbbreviatedAsciiListenerWidgetAgent,
                                  public ISpecialListenerWidgetAgent
{
    Q_OBJECT
    Q_INTERFACES(IWidgetAgent IAsciiListenerWidgetAgent IAbbreviatedAsciiListenerWidgetAgent
                     ISpecialListenerWidgetAgent)

public:
    static constexpr int kPlaybackConnection = 3;

    explicit CConsoleSliderWidgetAgent(QObject* parent = nullptr) : QObject(parent) {}

    void requestLog(quint16, MessageType, int, double, double, int, QString) override {}
    void cancelLog(quint16, MessageType, QString) override {}
    CBrokerage* brokerage() override { return m_brokerage; }
    void setBrokerage(CBrokerage* brokerage) override { m_brokerage = brokerage; }

    // Appends "\r\n" to `command` itself and writes it, as the console types
    // it; without a brokerage nothing is sent and nothing is appended.
    void sendConsoleCommand(QString& command);

    // The receive filter: playback, NMEA, compressed-style logs and ASCII logs
    // whose header names the connection's own port pass.
    void notifyAsciiMessage(QByteArray message, QString messageName) override;
    // Abbreviated ASCII logs pass; a command answer ("<OK", "<ERROR") passes
    // only when it answers a line the console sent (CBrokerage::answerOwner),
    // or may, coming late (CBrokerage::mayBeLateAnswerTo), so the answers to
    // the program's own commands, and answers no line of the console drew,
    // stay out of the console. On a playback everything passes.
    void notifyAbbreviatedAsciiMessage(QByteArray message, QString messageName) override;

    void setSpecialValue(int value) override { m_specialValue = value; }
    int specialValue() override { return m_specialValue; }

public slots:
    void notifyWidgets(QByteArray) override {}
    void sendCommand(const QString& command) override;

signals:
    void dataReceived(QByteArray message);

private:
    bool isPlayback() const;

    QPointer<CBrokerage> m_brokerage;
    int m_specialValue = 1;
};
