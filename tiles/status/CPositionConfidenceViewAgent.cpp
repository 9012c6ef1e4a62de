/*
 * Copies the DOP values out of the PSRDOP decoder when the broker announces that message, then
 * signals the tile, which reads them back through dopData().
 */
#include "CPositionConfidenceViewAgent.h"

#include <QMutexLocker>

#include "CBroker.h"
#include "CBrokerage.h"

CPositionConfidenceViewAgent::CPositionConfidenceViewAgent(QObject* parent)
    : CWidgetAgentBase(parent)
{
}

void CPositionConfidenceViewAgent::notifyWidgets()
{
    notifyWidgets(QByteArray());
}

void CPositionConfidenceViewAgent::notifyWidgets(QByteArray)
{
    QMutexLocker lock(&messageMutex());
    auto* broker = qobject_cast<CBroker*>(sender());
    if (!broker)
        return;
    if (broker->getMessageId() == kPsrDopId) {
        auto* decoder = brokerage() ? qobject_cast<CPSRDOP*>(brokerage()->parserFor(kPsrDopId))
                                    : nullptr;
        // Without a decoder the previous values stay and no signal goes out.
        if (!decoder)
            return;
        // VDOP is derived by the decoder from PDOP and HDOP.
        for (DOP_TYPE type : {CPSRDOP::GDOP, CPSRDOP::TDOP, CPSRDOP::PDOP, CPSRDOP::HDOP,
                              CPSRDOP::VDOP})
            m_dopData.insert(type, decoder->getDop(type));
    }
    // Also reached for the broker's other messages, with the values unchanged.
    emit UpdateData();
}
