#pragma once

#include <QList>
#include <QObject>

#include "CParserFactory.h"
#include "IAbstractLogParser.h"

// One ELEVATIONCUTOFF command echo (12 bytes).
struct CElevationCutOffInfo
{
    qint32 constellation = -1;   // the command's constellation value
    float angle = 0.0f;          // degrees
    quint32 reserved = 0;
};

// ELEVATIONCUTOFF (1735): the elevation mask command, as echo or response.
class CElevationCutOff : public QObject, public IAbstractLogParser
{
    Q_OBJECT
    Q_INTERFACES(IAbstractLogParser)

public:
    static constexpr quint16 kMessageId = 1735;
    static constexpr int kEchoLength = 12;

    explicit CElevationCutOff(QObject* parent = nullptr) : QObject(parent) {}

    bool parse(const QByteArray& message) override;

    CElevationCutOffInfo getCutoff() const { return m_lastEcho; }
    // At most one echo per constellation, in order of first arrival.
    QList<CElevationCutOffInfo> getCutoffs() const { return m_echoes; }
    qint32 getResponseId() const { return m_responseId; }
    bool isResponse() const { return m_isResponse; }

private:
    CElevationCutOffInfo m_lastEcho;
    QList<CElevationCutOffInfo> m_echoes;
    qint32 m_responseId = -1;
    bool m_isResponse = false;
};

class CElevationCutOffFactory : public QObject, public CParserFactory
{
    Q_OBJECT
public:
    CElevationCutOffFactory() { registerFactory(this); }
    QObject* create() override { return new CElevationCutOff(); }
    quint16 messageId() override { return CElevationCutOff::kMessageId; }
};
