#pragma once

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QPair>
#include <QString>

// The receiver's enumerations and the fixed texts and colours shown for them.
// Never instantiated: enumeration types and static lookups only. Every lookup
// reads a table that is built once, completely, on first use (under a once-only
// guard, since the interference data adapter calls the band and frequency
// lookups from its own thread); values outside a table give the table's fixed
// default.
class CGPSDataHelper : public QObject
{
    Q_OBJECT

public:
    // System-wide numbering of satellite systems; a plain enumeration.
    enum eSatSystem {
        eNoSystem = -1,
        eGPSSystem = 0,
        eGLONASSSystem = 1,
        eSBASSystem = 2,
        eGalileoSystem = 3,
        eBeiDouSystem = 4,
        eQZSSSystem = 5,
        eNavICSystem = 6,
        eLBandSystem = 7
    };

    enum eINSSolutionStatus {
        eINSUnknownSolutionStatus = -1,
        eINSInactiveStatus = 0,
        eINSAligningStatus = 1,
        eINSHighVariance = 2,
        eINSSolutionGoodStatus = 3,
        eINSSolutionFreeStatus = 6,
        eINSAlignmentCompleteStatus = 7,
        eINSDeterminingOrientationStatus = 8,
        eINSWaitingInitialPosStatus = 9,
        eInsWaitingAzimuth = 10,
        eInitializingBiases = 11,
        eMotionDetect = 12,
        eWAITING_ALIGNMENTORIENTATION = 14
    };
    Q_ENUM(eINSSolutionStatus)

    enum eGraphOptions {
        eUnknownButton = -1,
        eSaveButton = 0,
        eZoomIn = 1,
        eZoomOut = 2,
        eZoomClear = 3,
        eZoomPrevious = 4
    };
    Q_ENUM(eGraphOptions)

    // The interference toolkit enumerations below keep values as the receiver
    // sends them; their fixed int base makes every received value a valid one.
    enum eITBFrequencyType : int {
        eUnknownITBFrequencyType = -1,
        eGPSL1 = 0,
        eGPSL2 = 1,
        eGLONASSL1 = 2,
        eGLONASSL2 = 3,
        eGPSL1OFF = 4,
        eGPSL5 = 5,
        eLBAND = 6,
        eGALILEOE1 = 7,
        eGALILEOE5A = 8,
        eGALILEOE5B = 9,
        eGALILEOALTBOC = 10,
        eBEIDOUB1 = 11,
        eBEIDOUB2 = 12,
        eQZSSL1 = 13,
        eQZSSL2 = 14,
        eQZSSL5 = 15,
        eQZSSL6 = 16,
        eGALILEOE6 = 17,
        eBEIDOUB3 = 18,
        eGLONASSL3 = 19,
        eNAVICL5 = 20
    };
    Q_ENUM(eITBFrequencyType)

    enum eITBDataSource {
        eUnknownITBDataSource = -1,
        eOFF = 0,
        ePREDECIMATION = 1,
        ePOSTDECIMATION = 2,
        ePOSTFILTER = 3
    };
    Q_ENUM(eITBDataSource)

    enum eITBFFTSize {
        eUnknownITBFFTSize = -1,
        e1K = 0,
        e2K = 1,
        e4K = 2,
        e8K = 3,
        e16K = 4,
        e32K = 5,
        e64K = 6
    };
    Q_ENUM(eITBFFTSize)

    enum eITBFilterSwitch : int {
        eUnknownStatus = -1,
        eDisable = 0,
        eEnable = 1
    };
    Q_ENUM(eITBFilterSwitch)

    enum eITBProgFilterID : int {
        eUnknownFilterID = -1,
        ePF0 = 0,
        ePF1 = 1
    };
    Q_ENUM(eITBProgFilterID)

    enum eITBProgFilterMode : int {
        eUnknownFilterMode = -1,
        eNotchFilter = 0,
        eBandPassFilter = 1,
        eNone = 2
    };
    Q_ENUM(eITBProgFilterMode)

    enum eGNSSFrequencyBand {
        eL1Band = 1,
        eL2Band = 2,
        eL3Band = 3,
        eL5Band = 5,
        eL6Band = 6,
        eLBANDBand = 7,
        eUnknownBand = -1
    };
    Q_ENUM(eGNSSFrequencyBand)

    enum eItFrontMode : int {
        eCIC3 = 0,
        eHDR = 1
    };
    Q_ENUM(eItFrontMode)

    enum eItFrontEndFreqBands : int {
        eDEFAULT = 1,
        eL1 = 2,
        eL2 = 3,
        eLBANDFrontEndBand = 4,
        eL5 = 5
    };
    Q_ENUM(eItFrontEndFreqBands)

    enum eSolutionSource {
        eUnknownSource = -1,
        ePrimaryAntenna = 0,
        eSecondaryAntenna = 1
    };
    Q_ENUM(eSolutionSource)

    enum eHeadingUpdate {
        eHeadingUpdateUnknown = -1,
        eHeadingUpdateInActive = 0,
        eHeadingUpdateActive = 1,
        eHeadingUpdateUsed = 2
    };
    Q_ENUM(eHeadingUpdate)

    enum eWheelSensorState {
        eWheelSensorStateUnknown = -1,
        eWheelSensorStateInActive = 0,
        eWheelSensorStateActive = 1,
        eWheelSensorStateUsed = 2,
        eWheelSensorStateUnSynced = 3,
        eWheelSensorStateBadMisc = 4,
        eWheelSensorStateHighRotation = 5
    };
    Q_ENUM(eWheelSensorState)

    // Signal combinations of the receiver's channel configuration list; 2 and 3 are unused.
    enum eChanCongListSignalType {
        eChanConfigUnknownChanCongListSignalType = -1,
        eChanConfigGPSL1 = 0,
        eChanConfigGPSL1L2 = 1,
        eChanConfigSBASL1 = 4,
        eChanConfigGPSL5 = 5,
        eChanConfigGPSL1L2C = 6,
        eChanConfigGPSL1L2AUTO = 7,
        eChanConfigGLOL1L2 = 8,
        eChanConfigLBAND = 9,
        eChanConfigGLOL1 = 10,
        eChanConfigGALE1 = 11,
        eChanConfigGALE5A = 12,
        eChanConfigGALE5B = 13,
        eChanConfigGALALTBOC = 14,
        eChanConfigBEIDOUB1 = 15,
        eChanConfigGPSL1L2PL2C = 16,
        eChanConfigGPSL1L5 = 17,
        eChanConfigSBASL1L5 = 18,
        eChanConfigGPSL1L2PL2CL5 = 19,
        eChanConfigGPSL1L2PL5 = 20,
        eChanConfigGALE1E5AE5B = 21,
        eChanConfigGALE1E5AE5BALTBOC = 22,
        eChanConfigGALE1E5A = 23,
        eChanConfigGLOL1L2C = 24,
        eChanConfigGLOL1L2PL2C = 25,
        eChanConfigQZSSL1CA = 26,
        eChanConfigQZSSL1CAL2C = 27,
        eChanConfigQZSSL1CAL2CL5 = 28,
        eChanConfigQZSSL1CAL5 = 29,
        eChanConfigBEIDOUB1B2 = 30,
        eChanConfigGALE1E5B = 31,
        eChanConfigBEIDOUB1B3 = 32,
        eChanConfigBEIDOUB3 = 33,
        eChanConfigBEIDOUB1B2B3 = 34,
        eChanConfigGALE1E5AE5BALTBOCE6 = 35,
        eChanConfigGPSL1L2PL2CL5L1C = 36,
        eChanConfigQZSSL1CAL2CL5L1C = 37,
        eChanConfigQZSSL1CAL2CL5L1CL6 = 38,
        eChanConfigGLOL1L3 = 39,
        eChanConfigGLOL3 = 40,
        eChanConfigGLOL1L2PL2CL3 = 41,
        eChanConfigGPSL1L2PL2CL1C = 42,
        eChanConfigQZSSL1CAL2CL1C = 43,
        eChanConfigNAVICL5 = 44,
        eChanConfigBEIDOUB1C = 45,
        eChanConfigBEIDOUB1B1C = 46,
        eChanConfigBEIDOUB1B1CB2B3 = 47,
        eChanConfigBEIDOUB1B1CB2 = 48
    };
    Q_ENUM(eChanCongListSignalType)

    // Port fields of log requests and commands. The "_ALL" values are port
    // codes; a port's own identifier is its code times 32 (codes 1 to 7) or
    // (code - 8) * 256 + 160 (codes 9 and above); THISPORT_30 is THISPORT plus
    // sub-port 30. THISPOST_ALL is the receiver's own spelling.
    enum ePortIdentifier {
        NO_PORTS = 0,
        COM1_ALL = 1,
        COM2_ALL = 2,
        COM3_ALL = 3,
        THISPOST_ALL = 6,
        FILE_ALL = 7,
        ALL_PORTS = 8,
        XCOM1_ALL = 9,
        XCOM2_ALL = 10,
        USB1_ALL = 13,
        USB2_ALL = 14,
        USB3_ALL = 15,
        AUX_ALL = 16,
        XCOM3_ALL = 17,
        COM4_ALL = 19,
        ETH1_ALL = 20,
        IMU_ALL = 21,
        ICOM1_ALL = 23,
        ICOM2_ALL = 24,
        ICOM3_ALL = 25,
        NCOM1_ALL = 26,
        NCOM2_ALL = 27,
        NCOM3_ALL = 28,
        WCOM1_ALL = 30,
        COM1 = 32,
        COM2 = 64,
        COM3 = 96,
        THISPORT = 192,
        THISPORT_30 = 222,
        FILE = 224,
        XCOM1 = 416,
        XCOM2 = 672,
        USB1 = 1440,
        USB2 = 1696,
        USB3 = 1952,
        XCOM3 = 2464,
        COM4 = 2976,
        ICOM1 = 4000,
        ICOM2 = 4256,
        ICOM3 = 4512,
        NCOM1 = 4768,
        NCOM2 = 5024,
        NCOM3 = 5280,
        ICOM4 = 5536,
        WCOM1 = 5792,
        COM5 = 6048,
        COM6 = 6304,
        BT1 = 6560,
        COM7 = 6816,
        COM8 = 7072,
        COM9 = 7328,
        COM10 = 7584,
        CCOM1 = 7840,
        CCOM2 = 8096,
        ICOM5 = 9888,
        ICOM6 = 10144,
        ICOM7 = 10400,
        UNKNOWN = -1
    };
    Q_ENUM(ePortIdentifier)

    // The receiver's response codes to commands (the names keep the receiver's spellings).
    enum eCommandResponseMessage {
        UNKNOWN_RESPONSE_MESSAGE = -1,
        OK = 1,
        REQUESTED_LOG_DOES_NOT_EXIST = 2,
        NOT_ENOUGH_RESOURCES_SYSTEM = 3,
        DATA_PACKET_DOESNT_VERIFY = 4,
        COMMAND_FAILED_N_RECEIVER = 5,
        INVALID_MESSAGE_ID = 6,
        INVALID_MESSAGE_FEILD = 7,
        INVALID_CHECKSUM = 8,
        MESSAGE_MISSING_FIELD = 9,
        ARRAY_SIZE_MAX = 10,
        PARAMETER_OUT_OF_RANGE = 11,
        TRIGGER_NOT_VALID = 14,
        INVALID_DATE_FORMAT = 16,
        CHANNEL_INVALID = 20,
        REQUESTED_RATE_INVALID = 21,
        WORD_HAS_NO_MASK = 22,
        CHANNELS_LOCKED_DUETO_ERROR = 23,
        INJECTED_TIME_INVALID = 24,
        COM_PORT_NOT_SUPPORTED = 25,
        MESSAGE_INCORRECT = 26,
        INVALID_PRN = 27,
        PRN_NOT_LOCKED_OUT = 28,
        PRN_LOCKOUT_LIST_FULL = 29,
        PRN_ALREADY_LOCKED_OUT = 30,
        MESSAGE_TIMED_OUT = 31,
        UNKNOWN_COMPORT_REQUESTED = 33,
        HEX_STRING_NOT_FORMATED_CORRECTLY = 34,
        INVALID_BAUD_RATE = 35,
        MESSAGE_INVALID_FOR_MODEL = 36,
        COMMAND_ONLY_VALID_IN_NVM_FAIL_MODE = 40,
        INVALID_OFFSET = 41,
        MAXIMUM_NUMBER_OF_USER_MESSAGES_REACHED = 78,
        GPS_PRECISE_TIME_IS_ALREADY_KNOWN = 84,
        FILTER_CANNOT_CASCADE = 213,
        MAX_NUMBER_OF_LOGS_EXCEEDED = 222,
        FINAL_LOGREQUEST_MUST_USE_ONCE_TRIGGER = 224
    };
    Q_ENUM(eCommandResponseMessage)

    // Shown by the text before the first "_" (RTCMV3_DGPS shows as RTCMV3).
    enum eDGPSType {
        eDGPSUnknown = -1,
        RTCM_DGPS = 0,
        RTCA_DGPS = 1,
        CMR_DGPS = 2,
        OMNISTAR_DGPS = 3,
        Reserved1 = 4,
        SBAS_DGPS = 5,
        RTK_DGPS = 6,
        AUTO_DGPS = 10,
        NONE_DGPS = 11,
        Reserved2 = 12,
        RTCMV3_DGPS = 13,
        ORVANEX_DGPS = 14
    };
    Q_ENUM(eDGPSType)

    enum eRTKNetworkMode {
        DISABLE = 0,
        RESERVED1 = 1,
        RESERVED2 = 2,
        RESERVED3 = 3,
        RESERVED4 = 4,
        VRS = 5,
        IMAX = 6,
        FKP = 7,
        MAX = 8,
        RESERVED9 = 9,
        AUTO = 10
    };
    Q_ENUM(eRTKNetworkMode)

    enum ePPPSourceTypes {
        UNKOWN_PPPSOURCE = -1,
        NONE = 0,
        MERIDEX = 1,
        VELMORA = 2,
        MERIDEX_L = 8,
        MERIDEX_C = 10,
        AUTO_PPPSOURCE = 100
    };
    Q_ENUM(ePPPSourceTypes)

    enum eSBASTimeOutOptions {
        UNKOWN_SbasTimeout = -1,
        AUTO_SBASTimeOut = 1,
        SET = 2
    };
    Q_ENUM(eSBASTimeOutOptions)

    enum ePSRDIFFSourceTimeOutOptions {
        UNKOWN_PSRDIFFSourceTimeOut = -1,
        AUTO_PSRDIFFSourceTimeOut = 1,
        SET_PSRDIFFSourceTimeOut = 2
    };
    Q_ENUM(ePSRDIFFSourceTimeOutOptions)

    enum ePositionMode {
        ePositionModeUnknown = -1,
        ePositionMode_NRTK = 0,
        ePositionMode_RTK = 1,
        ePositionMode_PPP = 2,
        ePositionMode_PSRDiff = 3,
        ePositionMode_SBAS = 4
    };
    Q_ENUM(ePositionMode)

    enum ePositionAveragingStatus {
        UNKNOWN_PositionAveragingStatus = -1,
        OFF = 0,
        INPROGRESS = 1,
        COMPLETE = 2
    };
    Q_ENUM(ePositionAveragingStatus)

    enum ePPPSeedingOption {
        UNKOWN_PPPSeedingOption = -1,
        CLEAR_PPPSeedingOption = 0,
        SET_PPPSeedingOption = 1,
        STORE_PPPSeedingOption = 2,
        RESTORE_PPPSeedingOption = 3,
        AUTO_PPPSeedingOption = 4
    };
    Q_ENUM(ePPPSeedingOption)

    CGPSDataHelper() = delete;

    // Short legend label and colour ("#RRGGBB") of a tracked signal's type text
    // (exact, case-sensitive key); two empty texts for an unknown signal.
    static QPair<QString, QString> signalTypeDisplay(const QString& signalType);

    static QString commandResponseText(int responseCode);
    static QString positionTypeText(int positionType);
    static QString solutionStatusText(int solutionStatus);
    static QString satelliteStatusText(int statusCode);
    static QString ionosphereModelText(int ionosphereModel);
    static QString satelliteSystemName(int system);
    static QString bandName(int band);

    // Interference toolkit frequencies, bands and systems.
    static QString frequencyTypeToText(int frequencyType);
    static eITBFrequencyType frequencyTypeFromText(const QString& name);
    static QList<eITBFrequencyType> frequenciesOfBand(int band);
    static QList<eITBFrequencyType> frequenciesOfSystem(int system);
    // Treated as a set by callers: the order of the result is not defined.
    static QList<eITBFrequencyType> frequenciesOfSystemInBand(int band, int system);
    static int bandOfFrequency(int frequencyType);
    static eSatSystem systemOfFrequency(int frequencyType);
    static eItFrontEndFreqBands frontEndBandOf(int band);

    // The value itself when it is an enumerator of the type, otherwise -1.
    static eITBFrequencyType toFrequencyType(int value);
    static eITBDataSource toDataSource(int value);
    static eITBFFTSize toFFTSize(int value);
};

// Lists of satellite systems travel in queued signals; the users register
// QList<CGPSDataHelper::eSatSystem> under that name.
Q_DECLARE_METATYPE(CGPSDataHelper::eSatSystem)
