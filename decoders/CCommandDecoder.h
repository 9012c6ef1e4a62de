#pragma once

#include <QObject>

#include "IAbstractLogParser.h"
#include "LogFrame.h"

// The shared form of the configuration command decoders: a response keeps the
// receiver's response code; a command echo (response bit clear) of the
// command's parameter size hands its body to the concrete decoder.
// GUI thread only.
class CCommandDecoder : public QObject, public IAbstractLogParser
{
    Q_OBJECT
    Q_INTERFACES(IAbstractLogParser)

public:
    bool parse(const QByteArray& message) override;

    // Response bit of the last message (see eFlagRule).
    bool isResponse() const { return m_isResponse; }
    // Response code of the last accepted response; -1 until one arrives.
    qint32 getResponseId() const { return m_responseId; }

protected:
    // When the response flag is taken from a message.
    enum class eFlagRule {
        eAfterHeaderCheck, // as soon as the id matches, also for a message then refused
        eOnAccept          // only from an accepted message
    };
    enum class eEchoSize { eExactly, eAtLeast };

    CCommandDecoder(quint16 messageId, int echoLength, eEchoSize echoSize, eFlagRule flagRule,
                    QObject* parent);

    // Whether the echo body of `message` is decoded; by default the body
    // length given to the constructor.
    virtual bool echoFits(const QByteArray& message) const;
    // Copies the parameters of an echo that `echoFits` admitted.
    virtual void readEcho(const QByteArray& message) = 0;
    // Runs for every message of the decoder's id, before any length test.
    virtual void readHeader(const QByteArray& message) { Q_UNUSED(message) }
    // Runs after every accepted message, response or echo.
    virtual void accepted() {}

    // A field at `bodyOffset` from the start of the body.
    template <typename T>
    static T field(const QByteArray& message, int bodyOffset)
    {
        return LogFrame::read<T>(message, LogFrame::kHeaderLength + bodyOffset);
    }

private:
    const quint16 m_messageId;
    const int m_echoLength;
    const eEchoSize m_echoSize;
    const eFlagRule m_flagRule;
    bool m_isResponse = false;
    qint32 m_responseId = -1;
};
