/*
 * Multiplies waits by one process-wide factor; at 0.001, 120000 ms becomes 120 ms.
 */
#include "CTimeScale.h"

#include <QtGlobal>

namespace {
double g_factor = 1.0;
}

double CTimeScale::factor()
{
    return g_factor;
}

void CTimeScale::setFactor(double factor)
{
    g_factor = factor > 0.0 ? factor : 1.0;
}

int CTimeScale::scaled(int productMs)
{
    return qMax(1, qRound(productMs * g_factor));
}
