#pragma once

#include <QObject>

// Translation contexts of the INS command editors; these commands carry no
// enumerated fields of their own.
class CAlignmentModeCommandDataHelper : public QObject
{
    Q_OBJECT

public:
    CAlignmentModeCommandDataHelper() = delete;
};

class CApplyVehicleBodyRotationCommandDataHelper : public QObject
{
    Q_OBJECT

public:
    CApplyVehicleBodyRotationCommandDataHelper() = delete;
};

class CHeaveModeCommandDataHelper : public QObject
{
    Q_OBJECT

public:
    CHeaveModeCommandDataHelper() = delete;
};

class CSetInsRotationCommandDataHelper : public QObject
{
    Q_OBJECT

public:
    CSetInsRotationCommandDataHelper() = delete;
};

class CSetInsTranslationCommandDataHelper : public QObject
{
    Q_OBJECT

public:
    CSetInsTranslationCommandDataHelper() = delete;
};
