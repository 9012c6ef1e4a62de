#pragma once

#include <QObject>
#include <QString>

// Texts of the kind of a dilution of precision.
class CPsrDopDataHelper : public QObject
{
    Q_OBJECT

public:
    CPsrDopDataHelper() = delete;

    static QString toText(int value); // "Unknown" outside the table
};
