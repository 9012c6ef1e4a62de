#pragma once

#include <QString>

#include "LogRequests.h"   // TriggerType and triggerName, shared with the brokerage

// The trigger of a display text or keyword ("OnTime", "ONTIME", "ontime" ...);
// eOnce for any other text.
int triggerFromText(const QString& text);
// The keyword ("ONNEW" ... "ONMARK") of 0 to 5; empty for any other value.
QString triggerToText(int trigger);
