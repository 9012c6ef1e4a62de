#pragma once

#include <QObject>
#include <QString>

// Texts of the L-band beam assignment mode (ASSIGNLBANDBEAM).
class CLBandDataHelper : public QObject
{
    Q_OBJECT

public:
    CLBandDataHelper() = delete;

    static QString toText(int value); // "UNKNOWN" outside the table
};
