#pragma once

#include <QMap>

#include <cstring>
#include <memory>

#include "CReceiverProperties.h"

// Receiver models built from a receiver card's option code and hardware
// version, as the VERSION log gives them.
namespace ReceiverModels {

inline std::unique_ptr<CReceiverProperties> model(const char* optionCode, const char* hardware)
{
    CVersionComponent card;
    card.type = CReceiverProperties::kReceiverCard;
    std::strncpy(card.model, optionCode, sizeof card.model - 1);
    std::strncpy(card.hardwareVersion, hardware, sizeof card.hardwareVersion - 1);
    return std::make_unique<CReceiverProperties>(QMap<int, CVersionComponent>{{card.type, card}});
}

// RTK (base station), PPP, PSRDIFF and SBAS.
inline std::unique_ptr<CReceiverProperties> rtkBase() { return model("FDxLxxxB", "ZNQ7"); }
// RTK rover, PPP, PSRDIFF and SBAS; no base station.
inline std::unique_ptr<CReceiverProperties> rtkRover() { return model("FDxRxxxA", "ZNQ7"); }

} // namespace ReceiverModels
