#pragma once

#include "CPositionConfidenceTypes.h"
#include "CWidgetAgentBase.h"

// The position confidence tile's agent: keeps the DOP values of the last
// PSRDOP and tells the tile to refresh. GUI thread only.
class CPositionConfidenceViewAgent : public CWidgetAgentBase
{
    Q_OBJECT

public:
    static constexpr quint16 kPsrDopId = 174;

    explicit CPositionConfidenceViewAgent(QObject* parent = nullptr);

    // The values of the last PSRDOP: GDOP, PDOP, HDOP, VDOP and TDOP; empty before.
    CPositionConfidenceDopMap dopData() const { return m_dopData; }

public slots:
    void notifyWidgets(QByteArray message) override;
    void notifyWidgets();

signals:
    void UpdateData();

private:
    CPositionConfidenceDopMap m_dopData;
};
