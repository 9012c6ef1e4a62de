#pragma once

#include <QString>

// The keyword of a feature number of the receiver's MODELFEATURES log, e.g.
// 10 "HEDRA_HEADING"; empty for a number without one. GUI thread only.
QString receiverFeatureName(int feature);
