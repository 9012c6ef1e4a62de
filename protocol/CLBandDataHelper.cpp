/*
 * Looks the mode up in a fixed table; only the fallback is translatable.
 */
#include "CLBandDataHelper.h"

#include "CValueDictionary.h"

QString CLBandDataHelper::toText(int value)
{
    static const CValueDictionary table = {{0, "NONE"}, {1, "AUTO"}, {2, "MANUAL"}, {3, "CW"}};
    return table.text(value, tr("UNKNOWN"));
}
