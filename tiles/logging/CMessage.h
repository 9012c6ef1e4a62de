#pragma once

#include <QElapsedTimer>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>

#include "LogPorts.h"
#include "LogRequests.h"
#include "MessageType.h"

// One line of receiver command text: a LOG request for one message (port,
// name, format, trigger, period, offset, hold) or a plain command with its
// arguments, plus the run-time state of its recording. Made only by fromText;
// created without a parent and owned by the profile that holds it.
// GUI thread only. `CMessage*` is a registered meta-type (signals, QVariant).
class CMessage : public QObject
{
    Q_OBJECT

public:
    enum eKind {
        eKindUnparsed = -1,
        eKindLog = 0,
        eKindCommand = 1
    };

    ~CMessage() override = default;

    // A new entry owned by the caller, or null for an empty line, a line of
    // blanks or a first word that is neither LOG nor a catalogue message name.
    static CMessage* fromText(const QString& line);
    // The receiver's text form; empty for a null or unparsed entry.
    static QString toCommand(const CMessage* entry);

    QString getName() const { return m_name; }
    void setName(const QString& name) { if (m_name != name) m_name = name; }
    quint16 getMessageId() const { return m_messageId; }
    void setMessageId(quint16 messageId) { if (m_messageId != messageId) m_messageId = messageId; }
    quint16 getNumber() const { return m_number; }
    void setNumber(quint16 number) { if (m_number != number) m_number = number; }
    int getKind() const { return m_kind; }
    void setKind(int kind) { if (m_kind != kind) m_kind = kind; }
    int getTrigger() const { return m_trigger; }
    void setTrigger(int trigger) { if (m_trigger != trigger) m_trigger = trigger; }
    int getFormat() const { return m_format; }
    void setFormat(int format) { if (m_format != format) m_format = format; }
    double getPeriod() const { return m_period; }
    void setPeriod(double period) { if (m_period != period) m_period = period; }
    double getOffset() const { return m_offset; }
    void setOffset(double offset) { if (m_offset != offset) m_offset = offset; }
    unsigned int getHold() const { return m_hold; }
    void setHold(unsigned int hold) { if (m_hold != hold) m_hold = hold; }
    bool isRecording() const { return m_recording; }
    void setRecording(bool recording) { if (m_recording != recording) m_recording = recording; }
    QStringList getTriggers() const { return m_triggers; }
    void setTriggers(const QStringList& triggers) { if (m_triggers != triggers) m_triggers = triggers; }
    int getPortId() const { return m_portId; }
    void setPortId(int portId) { if (m_portId != portId) m_portId = portId; }
    bool isNmea() const { return m_nmea; }
    void setNmea(bool nmea) { if (m_nmea != nmea) m_nmea = nmea; }
    qint64 getCount() const { return m_count; }
    void incrementCount() { ++m_count; }
    void resetCount() { m_count = 0; }
    bool isLocked() const { return m_locked; }
    void setLocked(bool locked) { if (m_locked != locked) m_locked = locked; }
    QString getCategory() const { return m_category; }
    void setCategory(const QString& category) { if (m_category != category) m_category = category; }
    QString getParameters() const { return m_parameters; }
    void setParameters(const QString& parameters) { if (m_parameters != parameters) m_parameters = parameters; }
    int getPortAddress() const { return m_portAddress; }
    void setPortAddress(int portAddress) { if (m_portAddress != portAddress) m_portAddress = portAddress; }
    QString getRecordFileName() const { return m_recordFileName; }
    void setRecordFileName(const QString& fileName) { if (m_recordFileName != fileName) m_recordFileName = fileName; }

    // Whole seconds since the log was requested; always 0 for a ONCE entry.
    qint64 elapsedSeconds() const;
    // Started when the entry's log is requested; never for a ONCE entry.
    void startElapsedTimer();

private:
    // Entries come only from fromText.
    CMessage();

    static CMessage* logEntryFrom(const QString& line, const QStringList& tokens);
    static CMessage* commandEntryFrom(const QString& line, const QStringList& tokens);
    void takeLogName(const QString& token);

    QString m_name;
    quint16 m_messageId = 0;
    quint16 m_number = 0;
    int m_kind = eKindUnparsed;
    int m_trigger = eOnce;               // TriggerType
    int m_format = eBinaryMessage;       // MessageType: 1 binary, 2 ASCII
    double m_period = 0.0;     // seconds
    double m_offset = 0.0;     // seconds
    unsigned int m_hold = 0;
    bool m_recording = false;
    QStringList m_triggers;
    int m_portId = LogPort::kNone;
    bool m_nmea = false;
    qint64 m_count = 0;
    bool m_locked = false;
    QString m_category;
    QString m_parameters;
    int m_portAddress = 0;
    QString m_recordFileName;
    QElapsedTimer m_elapsedTimer;
};
