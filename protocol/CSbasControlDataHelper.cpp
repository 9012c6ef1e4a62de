/*
 * Gives the name for an SBAS system number; only the fallback text is translated.
 */
#include "CSbasControlDataHelper.h"

#include "CValueDictionary.h"

QString CSbasControlDataHelper::toText(int value)
{
    static const CValueDictionary table = {
        {0, "NONE"}, {1, "AUTO"}, {2, "ANY"}, {3, "WAAS"},
        {4, "EGNOS"}, {5, "MSAS"}, {6, "GAGAN"}, {7, "QZSS"},
    };
    return table.text(value, tr("UNKNOWN"));
}
