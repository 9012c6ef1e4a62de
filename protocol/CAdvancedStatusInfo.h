#pragma once

#include <QString>

// One row of the advanced status table. The parameter name is the row's
// identity and unique within the table; the table's columns show the first
// three texts (0 parameter, 1 status, 2 value).
struct CAdvancedStatusInfo
{
    QString parameterName;
    QString status;       // "Good", "Warning", "NA" ...
    QString value;        // standard deviations read like "0.52m 0.60m 1.10m"
    QString colourName;   // the row's status colour
    QString valueToolTip; // tool tip of the value column
};
