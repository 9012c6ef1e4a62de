#include "PositionModeWizardTypes.h"

namespace PositionModeWizardTypes {

void registerMetaTypes()
{
    qRegisterMetaType<SERIAL_PORT>("SERIAL_PORT");
    qRegisterMetaType<INTERFACE_MODE_TYPE>("INTERFACE_MODE_TYPE");
    qRegisterMetaType<eSelectedPosModeType>("eSelectedPosModeType");
}

} // namespace PositionModeWizardTypes

namespace {
// Registered before any wizard field is read by type name.
const bool kRegistered = (PositionModeWizardTypes::registerMetaTypes(), true);
} // namespace
