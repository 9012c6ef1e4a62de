#include "LogTriggers.h"

namespace {

// Indexed by TriggerType value.
const char* const kTriggerDisplayTexts[] = {"OnNew", "OnChanged", "OnTime", "OnNext", "Once", "OnMark"};

} // namespace

int triggerFromText(const QString& text)
{
    int trigger = 0;
    for (const char* display : kTriggerDisplayTexts) {
        if (text.compare(QLatin1String(display), Qt::CaseInsensitive) == 0)
            return trigger;
        ++trigger;
    }
    return eOnce;
}

QString triggerToText(int trigger)
{
    // One keyword table for the whole program: the brokerage's.
    return triggerName(trigger);
}
