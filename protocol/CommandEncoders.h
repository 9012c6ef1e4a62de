#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// One free function per receiver configuration command. Each returns the
// binary command (28-byte header, body, CRC-32) as a Latin-1 string, one
// character per byte, ready for a command list; the writer converts it back
// with toLatin1(). Values are encoded as given: the receiver's response tells
// whether it accepted them. A null record pointer gives an empty string.
// GUI thread; no state is kept between calls.

// SETINSROTATION / SETINSTRANSLATION: type, X, Y, Z and their three standard
// deviations, and a final value (rotation: a 4-byte integer; translation: the
// input frame).
struct InsFrameValues
{
    int type = 0;
    float values[6] = {};
    int last = 0;
};

// SETINITAZIMUTH: azimuth and its standard deviation.
struct InitAzimuthValues
{
    double azimuth = 0.0;
    float standardDeviation = 0.0f;
};

QString buildAlignmentModeCommand(int alignmentMode);
QString buildApplyVehicleBodyRotationCommand(int applySwitch);
QString buildConnectImuCommand(const int* imuPortAndType);   // two ints: port, type
// The ASCII CONNECTIMU line for an IMU given by name ("COM2", "IMU_MYIMU"), as
// Latin-1 text; empty when either text could add fields or lines.
QString buildConnectImuAsciiCommand(const QString& imuPort, const QString& imuType);
QString buildDualAntennaHedraCommand(int headingSwitch, uint firstRate, uint secondRate);
QString buildDualCardConfigCommand(int setting);
QString buildEchoCommand(int port, int echoSwitch);
QString buildHeaveFilterCommand(int heaveFilterMode);
QString buildSetImuOrientationCommand(int orientation);
QString buildIcomConfigCommand(int port, int protocol, const QString& endpoint);
QString buildInterfaceModeCommand(int port, int receiveMode, int transmitMode, int responses);
QString buildLogCommand(quint16 messageId, int trigger, double period, double offset, int hold,
                        int port);
QString buildResetCommand();
QString buildSbasControlCommand(int sbasSwitch, int sbasSystem, uint prn, int testMode);
QString buildSbasECutoffCommand(float angle);
QString buildSbasTimeoutCommand(int timeoutMode, double timeout);
QString buildSaveConfigCommand();
QString buildSerialConfigCommand(int port, uint baudRate, int parity, uint dataBits, uint stopBits,
                                 int handshake, int breakSwitch);
QString buildSetHeaveWindowCommand(int heaveWindow);
QString buildSetImuToAntOffsetCommand(const double* offsets);    // X, Y, Z, and 3 std devs
QString buildSetImuToAntOffset2Command(const double* offsets);   // X, Y, Z, and 3 std devs
QString buildSetInsOffsetCommand(const double* offsets);         // X, Y, Z
QString buildSetInsProfileCommand(int profile);
QString buildSetInitAzimuthCommand(const InitAzimuthValues* values);
QString buildSetInsRotationCommand(const InsFrameValues* values);
QString buildSetInsTranslationCommand(const InsFrameValues* values);
QString buildSoftloadCommitCommand();
QString buildSoftloadResetCommand();
QString buildSoftloadSetupCommand(int setupType, const QString& setupValue);
QString buildSoftloadSrecCommand(const QString& sRecord);
QString buildVehicleBodyRotationCommand(const double* angles);   // X, Y, Z, and 3 uncertainties
QString buildElevationCutoffCommand(int satelliteSystem, float angle);

// Position and base-station set-up of the configuration wizards.
// FIX: fix type (0 none, 1 auto, 2 height, 3 position), latitude and longitude
// in degrees, height in metres; the three doubles are always sent.
QString buildFixCommand(int fixType, double latitude, double longitude, double height);
// POSAVE: state (0 off, 1 on), maximum time in hours, maximum horizontal and
// vertical standard deviations in metres; the three floats are always sent.
QString buildPosaveCommand(int state, float maxTimeHours, float maxHorizontalStdDev,
                           float maxVerticalStdDev);
// The wizards' SAVECONFIG: the same message as buildSaveConfigCommand.
QString buildPageSaveConfigCommand();
// GENERATEDIFFCORRECTIONS: corrections type (interface-mode value), port code.
QString buildGenerateDiffCorrectionsCommand(int correctionsType, int port);
// PSRDIFFSOURCETIMEOUT: option (1 auto, 2 set) and the time-out in seconds.
QString buildPsrdiffSourceTimeoutCommand(int option, uint timeoutSeconds);
// PSRDIFFTIMEOUT: the maximum age of differential data in seconds.
QString buildPsrdiffTimeoutCommand(uint timeoutSeconds);

// Encoders shared by the RTK, PSRDIFF and heading configuration pages.
// INTERFACEMODE: port code (COM1 1, COM2 2 ...), receive and transmit
// interface-mode values, responses (0 off, 1 on).
QString encodeInterfaceModeCommand(int port, int receiveMode, int transmitMode, int responses);
// MOVINGBASESTATION: 0 disable, 1 enable.
QString encodeMovingBaseStationCommand(int movingBaseSwitch);
// GENERATERTKCORRECTIONS: corrections type (interface-mode value), port code.
QString encodeGenerateRtkCorrectionsCommand(int correctionsType, int port);
// RTKTIMEOUT: the maximum age of RTK corrections in seconds.
QString encodeRtkTimeoutCommand(uint delaySeconds);
// UNLOG: message-port value (COM1 32, COM2 64 ...), the log's message id, its
// message type byte and the reserved byte.
QString encodeUnlogCommand(int port, quint16 messageId, quint8 messageType, quint8 reserved);
// Interference toolkit. ITSPECTRALANALYSIS: data source, signal, update
// period (ms), FFT size, time and sub-carrier averaging, as given.
QString buildItSpectralAnalysisCommand(int dataSource, int frequency, uint updatePeriodMs, int fftSize,
                                       uint timeAveraging, uint subCarrierAveraging);
// ITFRONTENDMODE: front-end band and mode (0 CIC3, 1 HDR).
QString buildItFrontEndModeCommand(int frontEndBand, int mode);
// ITPROGFILTCONFIG: signal, programmable filter, switch, mode, frequency (MHz)
// and band width (MHz).
QString buildItProgFiltConfigCommand(int frequency, int filterId, int filterSwitch, int mode,
                                     float frequencyMHz, float bandWidthMHz);
// ITBANDPASSCONFIG: signal, switch and cut-off frequency (MHz) of the
// signal's fixed band-pass filter.
QString buildItBandPassConfigCommand(int frequency, int filterSwitch, float cutOffMHz);

// SOFTLOADDATA, framed by hand on port 0xDE ("THISPORT_30"): address, byte
// count and the data bytes read two hexadecimal digits at a time from each text
// (a final single digit is one byte). A firmware image must never be altered,
// so the result is empty when a text holds anything but hexadecimal digits,
// when the bytes produced disagree with byteCount, or when the body would not
// fit the 16-bit message length.
QString buildSoftloadDataCommand(quint32 address, quint32 byteCount, const QStringList& data);

// PPP service: ASSIGNLBANDBEAM (option, beam name, frequency, baud rate, a
// value the receiver expects as 6000), PPPTIMEOUT, PPPSOURCE, PPPSEED (option,
// position, three standard deviations, a final 0), PPPCONVERGEDCRITERIA and
// PPPBASICCONVERGEDCRITERIA (criteria type, threshold).
QString buildAssignLbandBeamCommand(int option, const QString& beamName, uint frequency, uint baudRate,
                                    uint reserved = 6000);
QString buildPppTimeoutCommand(uint timeoutSeconds);
QString buildPppSourceCommand(int source);
QString buildPppSeedCommand(int option, double latitude, double longitude, double height,
                            float northStdDev, float eastStdDev, float heightStdDev);
QString buildPppConvergedCriteriaCommand(int criteriaType, float threshold);
QString buildPppBasicConvergedCriteriaCommand(int criteriaType, float threshold);
