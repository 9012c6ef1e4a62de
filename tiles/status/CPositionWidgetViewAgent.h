#pragma once

#include <QByteArray>

#include "CPositionGraphicsScene.h"
#include "CWidgetAgentBase.h"
#include "ReceiverTexts.h"

class CBestPos;
class CBestSats;

// The position tile's agent: turns BESTPOS, BESTSATS and TIME into the 34
// position rows, rebuilt after every BESTPOS. TIME and BESTSATS only keep the
// offsets and the QZSS signal mask that the next rebuild uses. GUI thread only;
// the tile reads the rows after dataReceived() (queued), outside the lock.
class CPositionWidgetViewAgent : public CWidgetAgentBase
{
    Q_OBJECT

public:
    static constexpr quint16 kTimeMessageId = 101;
    static constexpr quint16 kBestSatsMessageId = 1194;
    static constexpr quint16 kBestPosMessageId = 42;
    static constexpr int kRowCount = 34;
    // BESTSATS numbers QZSS 7 (not the program's own system number).
    static constexpr quint32 kBestSatsQzssSystem = 7;

    explicit CPositionWidgetViewAgent(QObject* parent = nullptr);

    // A copy of the rows; empty before the first BESTPOS.
    PositionRows positionData() const { return m_positionRows; }

public slots:
    // Called by the broker of each subscribed id; the message bytes are not
    // used: the values come from the brokerage's decoder of the broker's id.
    void notifyWidgets(QByteArray message = QByteArray()) override;
    // The position tile sends no commands.
    void sendCommand(const QString& command) override;

signals:
    void dataReceived();

private:
    void rebuildRows(CBestPos& position);
    void keepQzssSignalMask(const CBestSats& satellites);

    PositionRows m_positionRows;
    quint32 m_qzssSignalMask = 0;
    // From the last TIME: GPS time until it calls its UTC offset valid.
    ReceiverTimeScale m_timeScale;
};
