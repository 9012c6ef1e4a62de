#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QStringList>

class CTestReceiver;

// The soft-load side of the scripted test receiver: answers SOFTLOADRESET,
// SOFTLOADSETUP, SOFTLOADDATA, SOFTLOADSREC, SOFTLOADCOMMIT and RESET with
// responses and reports SOFTLOADSTATUS as a receiver does: 2 (ready for
// setup) after the reset, 3 (ready for data) after the data-type setup, 8
// (complete) after the commit. It keeps the data it is given by address.
// The flash write can be spread over time: after the commit's answer it
// reports given statuses one per interval, then Complete.
// Scripted faults, each at the n-th command (counted from 1) of an id: a
// refusal with a response code, an error status before the answer, silence
// from then on (until resume()), a link dropped instead of the answer, or a
// link dropped right after the answer (a receiver that resets on its own).
class CSoftloadResponder : public QObject
{
    Q_OBJECT

public:
    static constexpr quint16 kCommitId = 475;
    static constexpr quint16 kSoftloadResetId = 476;
    static constexpr quint16 kSrecId = 477;
    static constexpr quint16 kDataId = 1218;
    static constexpr quint16 kSetupId = 1219;
    static constexpr quint16 kStatusId = 1235;
    static constexpr quint16 kResetId = 18;

    explicit CSoftloadResponder(CTestReceiver* receiver, QObject* parent = nullptr);

    void rejectAt(quint16 commandId, int occurrence, quint32 responseCode);
    void errorStatusAt(quint16 commandId, int occurrence, qint32 status);
    void silentAt(quint16 commandId, int occurrence);
    void dropLinkAt(quint16 commandId, int occurrence);
    void dropLinkAfterAnswerAt(quint16 commandId, int occurrence);
    // After the commit's OK: each of `statuses` (5 writing flash, 6 wrote
    // flash...) one `intervalMs` (product time, scaled by CTimeScale) after
    // the other, then Complete one interval after the last. Without a call,
    // Complete comes with the commit's answer.
    void spreadFlashStatuses(const QList<qint32>& statuses, int intervalMs);
    // The link goes right after the Complete that follows the commit (a
    // receiver that restarts once its flash is written, before RESET).
    void dropLinkAfterComplete() { m_dropAfterComplete = true; }
    // Answers again after a silence.
    void resume() { m_silent = false; }

    // The port address in the headers of its answers and logs (also set on
    // the receiver's responses); 0xC0 by default.
    void setPortAddress(quint8 address);
    // The SOFTLOADSTATUS log with this value, as the receiver sends it.
    static QByteArray statusLog(qint32 status, quint8 portAddress = 0xC0);

    // What it heard.
    QList<quint16> commands() const { return m_commands; }
    int count(quint16 commandId) const { return m_commands.count(commandId); }
    // The data bytes received, by address (each block's bytes at its address).
    QMap<quint32, QByteArray> blocks() const { return m_blocks; }
    // The data bytes received, joined in address order.
    QByteArray image() const;
    QList<quint32> blockSizes() const { return m_blockSizes; }
    QStringList srecTexts() const { return m_srecTexts; }
    // Setups heard, as (type, value).
    QList<QPair<quint32, QByteArray>> setups() const { return m_setups; }

signals:
    void commandHeard(quint16 commandId, int occurrence);
    // A SOFTLOADSTATUS log went out with this status.
    void statusSent(qint32 status);
    // The link was dropped by a scripted fault.
    void linkDropped();

private:
    enum class Fault { Reject, ErrorStatus, Silent, DropLink, DropAfterAnswer };
    struct Step
    {
        quint16 commandId;
        int occurrence;
        Fault fault;
        qint64 value;
    };

    void onBinary(quint16 messageId, const QByteArray& frame);
    const Step* stepFor(quint16 commandId, int occurrence) const;
    void sendStatus(qint32 status);
    // The next spread flash status, or Complete after the last.
    void sendNextFlashStatus(int index);
    void dropLink();

    CTestReceiver* m_receiver;
    QList<Step> m_steps;
    bool m_silent = false;
    quint8 m_portAddress = 0xC0;
    QList<qint32> m_flashStatuses;
    int m_flashIntervalMs = 0;
    bool m_dropAfterComplete = false;
    QList<quint16> m_commands;
    QMap<quint32, QByteArray> m_blocks;
    QList<quint32> m_blockSizes;
    QStringList m_srecTexts;
    QList<QPair<quint32, QByteArray>> m_setups;
};
