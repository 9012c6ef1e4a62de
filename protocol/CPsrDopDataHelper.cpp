/*
 * Gives the label for a dilution of precision code from a table built on first use; the label is
 * translated at each call.
 */
#include "CPsrDopDataHelper.h"

#include "CValueDictionary.h"

QString CPsrDopDataHelper::toText(int value)
{
    static const CValueDictionary table = {
        {0, QT_TR_NOOP("GDOP")}, {1, QT_TR_NOOP("PDOP")}, {2, QT_TR_NOOP("HDOP")},
        {3, QT_TR_NOOP("VDOP")}, {4, QT_TR_NOOP("TDOP")}, {5, QT_TR_NOOP("HTDOP")},
    };
    const auto it = table.entries().constFind(value);
    return it == table.entries().constEnd() ? tr("Unknown") : tr(it.value().toUtf8().constData());
}
