/*
 * Ties each command's message id and echo length to the members that hold its echoed values. A
 * concrete decoder passes those constants through CPositionModeCommand to CCommandDecoder, and
 * either overrides readEcho() or inherits it from the word, pair or criteria base. The getters
 * return what the latest echo stored, or the initial member values before the first one. The
 * factory classes at the end, one for each concrete decoder, register themselves on construction.
 */
#pragma once

#include <QObject>
#include <QPair>
#include <QString>

#include "CCommandDecoder.h"
#include "CParserFactory.h"
#include "DecoderFactoryBody.h"

// The positioning configuration commands (RTK, PSRDIFF, SBAS, PPP, fixed and
// averaged positions), read back from their echoes, and the receiver's
// responses to them. The response flag is that of the last accepted message;
// a response leaves the echo values as they were.

struct CFixInfo
{
    // Starts as 0, which is eNone_Fix and not eUnknown_Fix, so the value before any echo equals
    // that of an echo with no fix.
    qint32 fixType = 0;        // CFix::eFixPositionTypes
    double latitude = 0.0;
    double longitude = 0.0;
    double height = 0.0;
};

// Filled from a braced list, so the members must stay in echo order: the state, then three floats.
// Exchanging two of the floats would still compile but would swap their values.
struct CPosaveInfo
{
    // The initial -1 equals POSAVE_UNKNOWN_STATE, so a reader can tell that no echo has arrived
    // yet.
    qint32 state = -1;         // CPosave::ePosaveStates
    float maximumTime = 0.0f;
    float maximumHorizontalStdDev = 0.0f;
    float maximumVerticalStdDev = 0.0f;
};

struct CRTKSourceInfo
{
    // Sizes both the array and the copy in CRTKSource::readEcho(), which keeps the two in step. An
    // id that fills all 5 bytes leaves no room for a terminator, so read the array with this
    // length and not as a C string.
    static constexpr int kStationIdLength = 5;
    qint32 sourceType = -1;
    char stationId[kStationIdLength] = {};   // first 5 bytes of the echo's station id, unchanged
};

// Also filled from a braced list: the option, three doubles and four floats, in the order of the
// echo. Insert a new member only together with its field() call.
struct CPPPSeedInfo
{
    qint32 option = -1;        // CGPSDataHelper::ePPPSeedingOption
    double latitude = 0.0;
    double longitude = 0.0;
    double height = 0.0;
    float northingStdDev = 0.0f;
    float eastingStdDev = 0.0f;
    float heightStdDev = 0.0f;
    float fourthValue = 0.0f;
};

// Every decoder of this family: the common constructor arguments.
class CPositionModeCommand : public CCommandDecoder
{
    Q_OBJECT
protected:
    // The default demands an echo of exactly echoLength bytes; CRTKNetwork is the class that
    // passes eAtLeast instead. The flag rule is fixed here, so the whole family treats the
    // response flag alike.
    CPositionModeCommand(quint16 messageId, int echoLength, QObject* parent,
                         eEchoSize size = eEchoSize::eExactly)
        : CCommandDecoder(messageId, echoLength, size, eFlagRule::eOnAccept, parent) {}
};

// FIX (44).
class CFix : public CPositionModeCommand
{
    Q_OBJECT
public:
    // The values are those of the echoed word, which is stored without a range check, so a reader
    // may meet a number that has no enumerator.
    enum eFixPositionTypes { eNone_Fix = 0, eAuto_Fix = 1, eHeight_Fix = 2, ePosition_Fix = 3, eUnknown_Fix = -1 };
    Q_ENUM(eFixPositionTypes)
    static constexpr quint16 kMessageId = 44;
    // One 4-byte word and three 8-byte doubles: 4 + 3 * 8 = 28.
    static constexpr int kEchoLength = 28;
    explicit CFix(QObject* parent = nullptr) : CPositionModeCommand(kMessageId, kEchoLength, parent) {}
    // Returns a copy, so a caller's CFixInfo does not change when a later echo arrives.
    CFixInfo getFix() const { return m_fix; }
protected:
    void readEcho(const QByteArray& message) override;
private:
    CFixInfo m_fix;
};

// POSAVE (173).
class CPosave : public CPositionModeCommand
{
    Q_OBJECT
public:
    enum ePosaveStates { POSAVE_OFF = 0, POSAVE_ON = 1, POSAVE_UNKNOWN_STATE = -1 };
    Q_ENUM(ePosaveStates)
    static constexpr quint16 kMessageId = 173;
    // One word and three floats: 4 + 3 * 4 = 16.
    static constexpr int kEchoLength = 16;
    explicit CPosave(QObject* parent = nullptr) : CPositionModeCommand(kMessageId, kEchoLength, parent) {}
    CPosaveInfo getSettings() const { return m_settings; }
protected:
    void readEcho(const QByteArray& message) override;
private:
    CPosaveInfo m_settings;
};

// PSRDIFFSOURCE (493): corrections source type and 8-byte station id.
class CPSRDiffSource : public CPositionModeCommand
{
    Q_OBJECT
public:
    static constexpr quint16 kMessageId = 493;
    // The 4-byte source type plus the station id: 4 + 8 = 12. A change to kStationIdLength has to
    // be matched here.
    static constexpr int kEchoLength = 12;
    static constexpr int kStationIdLength = 8;
    explicit CPSRDiffSource(QObject* parent = nullptr) : CPositionModeCommand(kMessageId, kEchoLength, parent) {}
    int getSourceType() const { return m_sourceType; }
    // The text is built from the raw bytes at each call; the length is passed because an
    // 8-character id fills the array and leaves no terminator.
    QString getStationId() const { return LogFrame::text(m_stationId, kStationIdLength); }
protected:
    void readEcho(const QByteArray& message) override;
private:
    qint32 m_sourceType = -1;
    char m_stationId[kStationIdLength] = {};
};

// RTKSOURCE (494).
class CRTKSource : public CPositionModeCommand
{
    Q_OBJECT
public:
    static constexpr quint16 kMessageId = 494;
    // The full 12 bytes are required although only 4 + 5 = 9 of them are stored.
    static constexpr int kEchoLength = 12;
    explicit CRTKSource(QObject* parent = nullptr) : CPositionModeCommand(kMessageId, kEchoLength, parent) {}
    int getSourceType() const { return m_source.sourceType; }
    // Gives the type together with the raw id bytes; unlike CPSRDiffSource, this class makes no
    // text of the id.
    CRTKSourceInfo getSource() const { return m_source; }
protected:
    void readEcho(const QByteArray& message) override;
private:
    CRTKSourceInfo m_source;
};

// SBASCONTROL (652).
class CSBASControl : public CPositionModeCommand
{
    Q_OBJECT
public:
    static constexpr quint16 kMessageId = 652;
    // Four consecutive words, read at offsets 0, 4, 8 and 12.
    static constexpr int kEchoLength = 16;
    explicit CSBASControl(QObject* parent = nullptr) : CPositionModeCommand(kMessageId, kEchoLength, parent) {}
    int getSwitch() const { return m_switch; }
    int getSystem() const { return m_system; }
    int getPrn() const { return m_prn; }
    int getTestMode() const { return m_testMode; }
protected:
    void readEcho(const QByteArray& message) override;
private:
    qint32 m_switch = -1;
    qint32 m_system = -1;
    // Starts at 0 while its three neighbours start at -1, so use one of those to see whether an
    // echo has been read.
    qint32 m_prn = 0;
    qint32 m_testMode = -1;
};

// The commands whose echo is one word.
class CPositionModeWordCommand : public CPositionModeCommand
{
    Q_OBJECT
public:
    static constexpr int kEchoLength = 4;
protected:
    // initialValue is what the subclass getter returns until the first echo. Each subclass chooses
    // it, because 0 is an ordinary value for some commands and -1 marks nothing read for others.
    CPositionModeWordCommand(quint16 messageId, qint32 initialValue, QObject* parent)
        : CPositionModeCommand(messageId, kEchoLength, parent), m_value(initialValue) {}
    // Subclasses inherit this as it is; they add only a message id, an initial value and a getter
    // with a fitting name.
    void readEcho(const QByteArray& message) override { m_value = field<qint32>(message, 0); }
    qint32 m_value;
};

// MOVINGBASESTATION (763): readers take any value but 0 as enabled.
class CMovingBaseStation : public CPositionModeWordCommand
{
    Q_OBJECT
public:
    static constexpr quint16 kMessageId = 763;
    explicit CMovingBaseStation(QObject* parent = nullptr) : CPositionModeWordCommand(kMessageId, -1, parent) {}
    int getSwitch() const { return m_value; }
};

// RTKTIMEOUT (910).
class CRTKTimeout : public CPositionModeWordCommand
{
    Q_OBJECT
public:
    static constexpr quint16 kMessageId = 910;
    // With 0 as the initial value, the getter cannot tell an echoed 0 from no echo at all. The
    // same holds for the other word commands that start at 0.
    explicit CRTKTimeout(QObject* parent = nullptr) : CPositionModeWordCommand(kMessageId, 0, parent) {}
    int getTimeout() const { return m_value; }
};

// PSRDIFFTIMEOUT (1450).
class CPSRDiffTimeout : public CPositionModeWordCommand
{
    Q_OBJECT
public:
    static constexpr quint16 kMessageId = 1450;
    explicit CPSRDiffTimeout(QObject* parent = nullptr) : CPositionModeWordCommand(kMessageId, 0, parent) {}
    int getTimeout() const { return m_value; }
};

// PPPTIMEOUT (1560).
class CPPPTimeout : public CPositionModeWordCommand
{
    Q_OBJECT
public:
    static constexpr quint16 kMessageId = 1560;
    explicit CPPPTimeout(QObject* parent = nullptr) : CPositionModeWordCommand(kMessageId, 0, parent) {}
    int getTimeout() const { return m_value; }
};

// PPPSOURCE (1707).
class CPPPSource : public CPositionModeWordCommand
{
    Q_OBJECT
public:
    static constexpr quint16 kMessageId = 1707;
    explicit CPPPSource(QObject* parent = nullptr) : CPositionModeWordCommand(kMessageId, 0, parent) {}
    // The stored word is returned as a plain int, so a caller that converts it to the enumeration
    // must expect values outside it.
    int getSourceType() const { return m_value; }   // CGPSDataHelper::ePPPSourceTypes
};

// RTKNETWORK (951): mode and network id; further echo bytes are ignored.
class CRTKNetwork : public CPositionModeCommand
{
    Q_OBJECT
public:
    static constexpr quint16 kMessageId = 951;
    // A lower limit, not an exact size: the two words read by readEcho() end at byte 8, so an echo
    // of 20 bytes is accepted and its last 12 bytes are left alone.
    static constexpr int kMinimumEchoLength = 8;
    explicit CRTKNetwork(QObject* parent = nullptr)
        : CPositionModeCommand(kMessageId, kMinimumEchoLength, parent, eEchoSize::eAtLeast) {}
    int getMode() const { return m_mode; }   // CGPSDataHelper::eRTKNetworkMode
    // The mode comes first and the network id second. Both come from the same echo, because
    // readEcho() sets them together.
    QPair<qint32, qint32> getSettings() const { return {m_mode, m_networkId}; }
protected:
    void readEcho(const QByteArray& message) override;
private:
    qint32 m_mode = 0;
    qint32 m_networkId = 0;
};

// SBASECUTOFF (1000).
class CSBASECutoff : public CPositionModeCommand
{
    Q_OBJECT
public:
    static constexpr quint16 kMessageId = 1000;
    static constexpr int kEchoLength = 4;
    explicit CSBASECutoff(QObject* parent = nullptr) : CPositionModeCommand(kMessageId, kEchoLength, parent) {}
    float getCutoffAngle() const { return m_angle; }
protected:
    // The only field is a float, so CPositionModeWordCommand, which would read the same 4 bytes as
    // an integer, does not suit this command.
    void readEcho(const QByteArray& message) override { m_angle = field<float>(message, 0); }
private:
    float m_angle = 0.0f;
};

// SBASTIMEOUT (1001).
class CSBASTimeout : public CPositionModeCommand
{
    Q_OBJECT
public:
    static constexpr quint16 kMessageId = 1001;
    // A word and two doubles: 4 + 8 + 8 = 20. The doubles therefore sit at offsets 4 and 12.
    static constexpr int kEchoLength = 20;
    explicit CSBASTimeout(QObject* parent = nullptr) : CPositionModeCommand(kMessageId, kEchoLength, parent) {}
    int getMode() const { return m_mode; }   // CGPSDataHelper::eSBASTimeOutOptions
    double getTimeout() const { return m_timeout; }
protected:
    void readEcho(const QByteArray& message) override;
private:
    // The initial -1 shows that no echo has been read, which the timeout's 0.0 cannot show.
    qint32 m_mode = -1;
    double m_timeout = 0.0;
    double m_secondValue = 0.0;
};

// The commands whose echo is two words.
class CPositionModePairCommand : public CPositionModeCommand
{
    Q_OBJECT
public:
    static constexpr int kEchoLength = 8;
protected:
    // Only the first word's initial value can be chosen; the second always starts at 0.
    CPositionModePairCommand(quint16 messageId, qint32 first, QObject* parent)
        : CPositionModeCommand(messageId, kEchoLength, parent), m_first(first) {}
    void readEcho(const QByteArray& message) override
    {
        m_first = field<qint32>(message, 0);
        m_second = field<qint32>(message, 4);
    }
    // Protected so that subclasses can return the two words under names that suit their command.
    qint32 m_first;
    qint32 m_second = 0;
};

// GENERATERTKCORRECTIONS (1260): corrections type and port.
class CGenerateRtkCorrections : public CPositionModePairCommand
{
    Q_OBJECT
public:
    static constexpr quint16 kMessageId = 1260;
    // The -1 marks a corrections type not yet read; the port beside it starts at 0 and carries no
    // such mark.
    explicit CGenerateRtkCorrections(QObject* parent = nullptr) : CPositionModePairCommand(kMessageId, -1, parent) {}
    QPair<qint32, qint32> getSettings() const { return {m_first, m_second}; }
};

// GENERATEDIFFCORRECTIONS (1296): readers need only the response.
class CGenerateDiffCorrections : public CPositionModePairCommand
{
    Q_OBJECT
public:
    static constexpr quint16 kMessageId = 1296;
    explicit CGenerateDiffCorrections(QObject* parent = nullptr) : CPositionModePairCommand(kMessageId, 0, parent) {}
};

// PSRDIFFSOURCETIMEOUT (1449).
class CPSRDiffSourceTimeout : public CPositionModePairCommand
{
    Q_OBJECT
public:
    static constexpr quint16 kMessageId = 1449;
    explicit CPSRDiffSourceTimeout(QObject* parent = nullptr) : CPositionModePairCommand(kMessageId, 0, parent) {}
    // The pair base stores the option as the first word and the timeout as the second, so these
    // two getters depend on the order in its readEcho().
    int getOption() const { return m_first; }   // CGPSDataHelper::ePSRDIFFSourceTimeOutOptions
    int getTimeout() const { return m_second; }
};

// PPPSEED (1544).
class CPPPSeed : public CPositionModeCommand
{
    Q_OBJECT
public:
    static constexpr quint16 kMessageId = 1544;
    // One word, three doubles and four floats: 4 + 24 + 16 = 44.
    static constexpr int kEchoLength = 44;
    explicit CPPPSeed(QObject* parent = nullptr) : CPositionModeCommand(kMessageId, kEchoLength, parent) {}
    CPPPSeedInfo getSeed() const { return m_seed; }
protected:
    void readEcho(const QByteArray& message) override;
private:
    CPPPSeedInfo m_seed;
};

// Criteria word and tolerance, shared by the two converged-criteria commands.
class CPPPCriteriaCommand : public CPositionModeCommand
{
    Q_OBJECT
public:
    static constexpr int kEchoLength = 8;
    // The word and the tolerance are returned together so that a caller sees values from one echo.
    QPair<qint32, float> getSettings() const { return {m_criteria, m_tolerance}; }
protected:
    CPPPCriteriaCommand(quint16 messageId, QObject* parent) : CPositionModeCommand(messageId, kEchoLength, parent) {}
    void readEcho(const QByteArray& message) override
    {
        m_criteria = field<qint32>(message, 0);
        m_tolerance = field<float>(message, 4);
    }
private:
    // Private, unlike the members of the word and pair bases, because both subclasses use the
    // inherited getSettings() and add no getter of their own.
    qint32 m_criteria = -1;
    float m_tolerance = 0.0f;
};

// PPPCONVERGEDCRITERIA (1566).
class CPPPConvergedCriteria : public CPPPCriteriaCommand
{
    Q_OBJECT
public:
    static constexpr quint16 kMessageId = 1566;
    // Differs from the basic variant only in its message id; a change to the shared base affects
    // both.
    explicit CPPPConvergedCriteria(QObject* parent = nullptr) : CPPPCriteriaCommand(kMessageId, parent) {}
};

// PPPBASICCONVERGEDCRITERIA (1949).
class CPPPBasicConvergedCriteria : public CPPPCriteriaCommand
{
    Q_OBJECT
public:
    static constexpr quint16 kMessageId = 1949;
    explicit CPPPBasicConvergedCriteria(QObject* parent = nullptr) : CPPPCriteriaCommand(kMessageId, parent) {}
};

// ASSIGNLBANDBEAM (1733): option (0 idle, 1 automatic, 2 the named beam),
// beam name and the beam's assignment values.
class CAssignLBandBeam : public CPositionModeCommand
{
    Q_OBJECT
public:
    static constexpr quint16 kMessageId = 1733;
    // The option, the name and three words: 4 + 8 + 3 * 4 = 24.
    static constexpr int kEchoLength = 24;
    static constexpr int kBeamNameLength = 8;
    // Reported by getThirdValue() until an echo replaces it, so reading 6000 does not prove that
    // an echo has arrived.
    static constexpr quint32 kDefaultThirdValue = 6000;
    explicit CAssignLBandBeam(QObject* parent = nullptr) : CPositionModeCommand(kMessageId, kEchoLength, parent) {}
    int getOption() const { return m_option; }
    // The beam name without the padding that the command adds: a name of zeros
    // only (idle, automatic) reads as empty; the "0" appended to a name shorter
    // than 4 characters is dropped; zeros that belong to the name stay.
    QString getBeamName() const;
    quint32 getFirstBeamValue() const { return m_firstValue; }
    quint32 getSecondBeamValue() const { return m_secondValue; }
    quint32 getThirdValue() const { return m_thirdValue; }
protected:
    void readEcho(const QByteArray& message) override;
private:
    // The initial -1 lies outside the options 0 to 2 and so marks an option not yet read.
    qint32 m_option = -1;
    // Holds the bytes as echoed, padding included; the padding is removed only in getBeamName().
    char m_beamName[kBeamNameLength] = {};
    quint32 m_firstValue = 0;
    quint32 m_secondValue = 0;
    quint32 m_thirdValue = kDefaultThirdValue;
};

// Construction is what registers a factory, so each of these classes needs an object in the .cpp.
// A new decoder takes three steps: its class, its factory here and the file-scope object there.
class CFixFactory : public QObject, public CParserFactory
{ Q_OBJECT public: CFixFactory() { registerFactory(this); } TARVIK_DECODER_FACTORY_BODY(CFix) };
class CPosaveFactory : public QObject, public CParserFactory
{ Q_OBJECT public: CPosaveFactory() { registerFactory(this); } TARVIK_DECODER_FACTORY_BODY(CPosave) };
class CPSRDiffSourceFactory : public QObject, public CParserFactory
{ Q_OBJECT public: CPSRDiffSourceFactory() { registerFactory(this); } TARVIK_DECODER_FACTORY_BODY(CPSRDiffSource) };
class CRTKSourceFactory : public QObject, public CParserFactory
{ Q_OBJECT public: CRTKSourceFactory() { registerFactory(this); } TARVIK_DECODER_FACTORY_BODY(CRTKSource) };
class CSBASControlFactory : public QObject, public CParserFactory
{ Q_OBJECT public: CSBASControlFactory() { registerFactory(this); } TARVIK_DECODER_FACTORY_BODY(CSBASControl) };
class CMovingBaseStationFactory : public QObject, public CParserFactory
{ Q_OBJECT public: CMovingBaseStationFactory() { registerFactory(this); } TARVIK_DECODER_FACTORY_BODY(CMovingBaseStation) };
class CRTKTimeoutFactory : public QObject, public CParserFactory
{ Q_OBJECT public: CRTKTimeoutFactory() { registerFactory(this); } TARVIK_DECODER_FACTORY_BODY(CRTKTimeout) };
class CRTKNetworkFactory : public QObject, public CParserFactory
{ Q_OBJECT public: CRTKNetworkFactory() { registerFactory(this); } TARVIK_DECODER_FACTORY_BODY(CRTKNetwork) };
class CSBASECutoffFactory : public QObject, public CParserFactory
{ Q_OBJECT public: CSBASECutoffFactory() { registerFactory(this); } TARVIK_DECODER_FACTORY_BODY(CSBASECutoff) };
class CSBASTimeoutFactory : public QObject, public CParserFactory
{ Q_OBJECT public: CSBASTimeoutFactory() { registerFactory(this); } TARVIK_DECODER_FACTORY_BODY(CSBASTimeout) };
class CGenerateRtkCorrectionsFactory : public QObject, public CParserFactory
{ Q_OBJECT public: CGenerateRtkCorrectionsFactory() { registerFactory(this); } TARVIK_DECODER_FACTORY_BODY(CGenerateRtkCorrections) };
class CGenerateDiffCorrectionsFactory : public QObject, public CParserFactory
{ Q_OBJECT public: CGenerateDiffCorrectionsFactory() { registerFactory(this); } TARVIK_DECODER_FACTORY_BODY(CGenerateDiffCorrections) };
class CPSRDiffSourceTimeoutFactory : public QObject, public CParserFactory
{ Q_OBJECT public: CPSRDiffSourceTimeoutFactory() { registerFactory(this); } TARVIK_DECODER_FACTORY_BODY(CPSRDiffSourceTimeout) };
class CPSRDiffTimeoutFactory : public QObject, public CParserFactory
{ Q_OBJECT public: CPSRDiffTimeoutFactory() { registerFactory(this); } TARVIK_DECODER_FACTORY_BODY(CPSRDiffTimeout) };
class CPPPSeedFactory : public QObject, public CParserFactory
{ Q_OBJECT public: CPPPSeedFactory() { registerFactory(this); } TARVIK_DECODER_FACTORY_BODY(CPPPSeed) };
class CPPPTimeoutFactory : public QObject, public CParserFactory
{ Q_OBJECT public: CPPPTimeoutFactory() { registerFactory(this); } TARVIK_DECODER_FACTORY_BODY(CPPPTimeout) };
class CPPPConvergedCriteriaFactory : public QObject, public CParserFactory
{ Q_OBJECT public: CPPPConvergedCriteriaFactory() { registerFactory(this); } TARVIK_DECODER_FACTORY_BODY(CPPPConvergedCriteria) };
class CPPPSourceFactory : public QObject, public CParserFactory
{ Q_OBJECT public: CPPPSourceFactory() { registerFactory(this); } TARVIK_DECODER_FACTORY_BODY(CPPPSource) };
class CAssignLBandBeamFactory : public QObject, public CParserFactory
{ Q_OBJECT public: CAssignLBandBeamFactory() { registerFactory(this); } TARVIK_DECODER_FACTORY_BODY(CAssignLBandBeam) };
// The macro argument is what names the decoder, so a copied factory line needs a new argument as
// well as a new class name.
class CPPPBasicConvergedCriteriaFactory : public QObject, public CParserFactory
{ Q_OBJECT public: CPPPBasicConvergedCriteriaFactory() { registerFactory(this); } TARVIK_DECODER_FACTORY_BODY(CPPPBasicConvergedCriteria) };
