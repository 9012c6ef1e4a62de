#pragma once

#include <QObject>
#include <QString>

// Texts of the SBAS system of the SBASCONTROL command.
class CSbasControlDataHelper : public QObject
{
    Q_OBJECT

public:
    CSbasControlDataHelper() = delete;

    static QString toText(int value); // "UNKNOWN" outside the table
};
