/*
 * Two linear searches that stop at the first match, one comparing widget pointers by identity, the
 * other testing ids for membership.
 */
#include "ListHelpers.h"

int indexOfWidget(const QList<TileRecord>& records, const QWidget* widget)
{
    for (int i = 0; i < records.size(); ++i) {
        if (records.at(i).first == widget)
            return i;
    }
    return -1;
}

bool containsAnyId(const QList<quint16>& first, const QList<quint16>& second)
{
    for (quint16 id : first) {
        if (second.contains(id))
            return true;
    }
    return false;
}
