/*
 * Holds a decoder for each INS command message, the records the decoders fill, and the factories
 * that register them. A message enters through parse; in the classes built on CCommandDecoder the
 * results arrive through the overridden hooks readEcho, readHeader and accepted, and the getters
 * return copies of what was stored. State starts from default values, so a getter also answers
 * before the first echo, and its answer alone does not show that the receiver sent anything.
 * CInsWordCommand carries the shared code of the commands whose echo is a single word.
 */
#pragma once

#include <QHash>
#include <QList>
#include <QObject>

#include "CCommandDecoder.h"
#include "CParserFactory.h"
#include "DecoderFactoryBody.h"
#include "IAbstractLogParser.h"

// The INS configuration commands, read back from their echoes, and the
// receiver's responses to them. The response flag follows every message whose
// id matches, also one that is then refused; readers look at it only after an
// accepted message.

// SETIMUTOANTOFFSET echo: lever arm from the IMU to the antenna, m.
struct CSetIMUToAntOffsetData
{
    // These defaults are what getOffset returns until an echo arrives. They are not zero, so a
    // caller cannot detect a missing echo by testing for 0.
    double x = 0.1;
    double y = 0.1;
    double z = 0.1;
    double xStdDev = 0.01;
    double yStdDev = 0.01;
    double zStdDev = 0.01;
};

// SETIMUTOANTOFFSET2 echo: lever arm to the second antenna, m.
struct CSetIMUToAntOffset2Data
{
    // Member order is the wire order, because readEcho fills the struct by position. Unlike the
    // first antenna's record, the arm starts at zero.
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double xStdDev = 0.01;
    double yStdDev = 0.01;
    double zStdDev = 0.01;
};

// SETINSOFFSET echo, m.
struct CSetInsOffsetData
{
    // Three doubles and no deviations, so the echo is 24 bytes, half the size of the antenna
    // offsets.
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

// VEHICLEBODYROTATION echo: angles and their uncertainties, degrees.
struct CVehicleBodyRotationLogData
{
    // Filled by position from six doubles: the angles at 0, 8 and 16, the uncertainties at 24, 32
    // and 40. Swapping members would silently swap values.
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double xUncertainty = 5.0;
    double yUncertainty = 5.0;
    double zUncertainty = 5.0;
};

// SETINITAZIMUTH echo, degrees.
struct CSetInitAzimuthLogData
{
    double azimuth = 0.0;
    // A float on the wire as well; making it a double here would not change the 4 bytes that
    // readEcho must read.
    float azimuthStdDev = 0.0002778f;
};

// SETINSROTATION echo (32 bytes). The default is the rotation readers assume
// when the receiver reported none.
struct CSetInsRotationLogData
{
    // Equals CSetINSRotation::kFallbackType, so the default record looks like a type 11 echo with
    // zero angles and deviations of 5. Keep the two in step.
    qint32 rotationType = 11;
    float x = 0.0f;             // degrees
    float y = 0.0f;
    float z = 0.0f;
    float xStdDev = 5.0f;
    float yStdDev = 5.0f;
    float zStdDev = 5.0f;
    quint32 lastField = 0;      // the command's last field, kept as received
};

// SETINSTRANSLATION echo (32 bytes).
struct CSetInsTranslationLogData
{
    // Starts at 0, a value that neither hasTranslationType1 nor hasTranslationType2 looks for.
    qint32 translationType = 0;
    float x = 0.0f;             // m
    float y = 0.0f;
    float z = 0.0f;
    float xStdDev = 0.0f;
    float yStdDev = 0.0f;
    float zStdDev = 0.0f;
    // Taken from the last word of the echo, at body offset 28, and converted from unsigned to
    // signed.
    qint32 inputFrame = 0;
};

// CONNECTIMU (1428): IMU port and IMU type code.
class CConnectImu : public CCommandDecoder
{
    Q_OBJECT
public:
    static constexpr quint16 kMessageId = 1428;
    // Two 32-bit words, port at 0 and type at 4. The size rule is exact, so this must change
    // together with readEcho.
    static constexpr int kEchoLength = 8;
    explicit CConnectImu(QObject* parent = nullptr);
    int getImuPort() const { return m_imuPort; }
    int getImuType() const { return m_imuType; }
protected:
    void readEcho(const QByteArray& message) override;
private:
    // Values before the first echo: port 1 and type 0.
    qint32 m_imuPort = 1;
    qint32 m_imuType = 0;
};

// INSCOMMAND (379): keeps the response code and the echo's first word only.
class CINSCommand : public QObject, public IAbstractLogParser
{
    Q_OBJECT
    Q_INTERFACES(IAbstractLogParser)
public:
    static constexpr quint16 kMessageId = 379;
    // Size of the one word that parse reads; longer echoes are accepted too.
    static constexpr int kMinimumEchoLength = 4;
    explicit CINSCommand(QObject* parent = nullptr) : QObject(parent) {}
    // A response and an echo update different members: the response path returns before m_command
    // is touched, and the echo path leaves m_responseId alone. The two getters may therefore
    // describe different messages.
    bool parse(const QByteArray& message) override;
    qint32 getResponseId() const { return m_responseId; }
    qint32 getCommand() const { return m_command; }
private:
    // Both members start at -1, which stands for nothing received yet.
    qint32 m_responseId = -1;
    qint32 m_command = -1;
};

// SETIMUTOANTOFFSET (383).
class CSetIMUToAntOffset : public CCommandDecoder
{
    Q_OBJECT
public:
    static constexpr quint16 kMessageId = 383;
    // Six doubles of 8 bytes. The readEcho offsets run up to 40, so the last field ends exactly at
    // 48.
    static constexpr int kEchoLength = 48;
    explicit CSetIMUToAntOffset(QObject* parent = nullptr);
    CSetIMUToAntOffsetData getOffset() const { return m_offset; }
    // True once any message, response or echo, was accepted.
    bool hasData() const { return m_hasData; }
protected:
    void readEcho(const QByteArray& message) override;
    // Runs for responses as well as echoes, so hasData can be true while m_offset still holds its
    // defaults. It is never set back to false.
    void accepted() override { m_hasData = true; }
private:
    CSetIMUToAntOffsetData m_offset;
    bool m_hasData = false;
};

// SETIMUTOANTOFFSET2 (1205).
class CSetIMUToAntOffset2 : public CCommandDecoder
{
    Q_OBJECT
public:
    static constexpr quint16 kMessageId = 1205;
    static constexpr int kEchoLength = 48;
    explicit CSetIMUToAntOffset2(QObject* parent = nullptr);
    // Returns the defaults until an echo arrives; this class keeps no flag that would tell them
    // from received values.
    CSetIMUToAntOffset2Data getOffset() const { return m_offset; }
protected:
    void readEcho(const QByteArray& message) override;
private:
    CSetIMUToAntOffset2Data m_offset;
};

// SETINSOFFSET (676).
class CSetInsOffset : public CCommandDecoder
{
    Q_OBJECT
public:
    static constexpr quint16 kMessageId = 676;
    // Three doubles at 0, 8 and 16.
    static constexpr int kEchoLength = 24;
    explicit CSetInsOffset(QObject* parent = nullptr);
    CSetInsOffsetData getOffset() const { return m_offset; }
    // The single-axis getters read the same record as getOffset, so the axes agree as long as no
    // message is parsed between the calls.
    double getOffsetX() const { return m_offset.x; }
    double getOffsetY() const { return m_offset.y; }
    double getOffsetZ() const { return m_offset.z; }
protected:
    void readEcho(const QByteArray& message) override;
private:
    CSetInsOffsetData m_offset;
};

// VEHICLEBODYROTATION (642).
class CVehicleToBodyRotation : public CCommandDecoder
{
    Q_OBJECT
public:
    static constexpr quint16 kMessageId = 642;
    // Three angles and three uncertainties, 6 * 8 bytes.
    static constexpr int kEchoLength = 48;
    explicit CVehicleToBodyRotation(QObject* parent = nullptr);
    CVehicleBodyRotationLogData getRotation() const { return m_rotation; }
protected:
    void readEcho(const QByteArray& message) override;
private:
    CVehicleBodyRotationLogData m_rotation;
};

// SETINITAZIMUTH (863).
class CSetInitAzimuth : public CCommandDecoder
{
    Q_OBJECT
public:
    static constexpr quint16 kMessageId = 863;
    // An 8-byte double followed by a 4-byte float, so the length is not a multiple of 8.
    static constexpr int kEchoLength = 12;
    explicit CSetInitAzimuth(QObject* parent = nullptr);
    CSetInitAzimuthLogData getAzimuth() const { return m_azimuth; }
protected:
    void readEcho(const QByteArray& message) override;
private:
    CSetInitAzimuthLogData m_azimuth;
};

// The INS commands whose echo is one word.
class CInsWordCommand : public CCommandDecoder
{
    Q_OBJECT
public:
    // One qint32; the derived classes inherit this length and their readEcho.
    static constexpr int kEchoLength = 4;
protected:
    // Protected, so that only derived classes supply an id. The initial value is what their getter
    // returns until an echo replaces it.
    CInsWordCommand(quint16 messageId, qint32 initialValue, QObject* parent);
    void readEcho(const QByteArray& message) override;
    // Has no initialiser here because the constructor, the only one, sets it. Each derived class
    // reads it through a getter of its own name.
    qint32 m_value;
};

// ALIGNMENTMODE (1214).
class CAlignmentMode : public CInsWordCommand
{
    Q_OBJECT
public:
    static constexpr quint16 kMessageId = 1214;
    // kMessageId is a static constant, so it can be handed to the base before any part of this
    // object exists.
    explicit CAlignmentMode(QObject* parent = nullptr) : CInsWordCommand(kMessageId, 0, parent) {}
    // The word as received, with no range check; a caller that maps it to an enumeration must
    // expect unknown values.
    int getMode() const { return m_value; }
};

// SETIMUORIENTATION (567).
class CSetIMUOrientation : public CInsWordCommand
{
    Q_OBJECT
public:
    static constexpr quint16 kMessageId = 567;
    explicit CSetIMUOrientation(QObject* parent = nullptr) : CInsWordCommand(kMessageId, 0, parent) {}
    int getOrientation() const { return m_value; }
};

// HEAVEFILTER (1427).
class CHeaveFilter : public CInsWordCommand
{
    Q_OBJECT
public:
    static constexpr quint16 kMessageId = 1427;
    explicit CHeaveFilter(QObject* parent = nullptr) : CInsWordCommand(kMessageId, 0, parent) {}
    int getMode() const { return m_value; }
};

// APPLYVEHICLEBODYROTATION (1071).
class CApplyVehicleBodyRotation : public CInsWordCommand
{
    Q_OBJECT
public:
    static constexpr quint16 kMessageId = 1071;
    explicit CApplyVehicleBodyRotation(QObject* parent = nullptr) : CInsWordCommand(kMessageId, 0, parent) {}
    // Returned as the received integer and not reduced to a bool, so a value other than 0 or 1
    // stays visible.
    int getSwitch() const { return m_value; }
};

// SETHEAVEWINDOW (1383); the receiver's default window is 20.
class CSetHeaveWindow : public CInsWordCommand
{
    Q_OBJECT
public:
    static constexpr quint16 kMessageId = 1383;
    // Stored as the initial value, so getWindow returns 20 until an echo brings another one. That
    // makes a missing echo look the same as an echo of 20.
    static constexpr qint32 kDefaultWindow = 20;
    explicit CSetHeaveWindow(QObject* parent = nullptr)
        : CInsWordCommand(kMessageId, kDefaultWindow, parent) {}
    int getWindow() const { return m_value; }
};

// SETINSROTATION (1921): the last echo, and the echoes of the two rotation
// types that readers use (4 preferred, else 11).
class CSetINSRotation : public CCommandDecoder
{
    Q_OBJECT
public:
    static constexpr quint16 kMessageId = 1921;
    static constexpr int kEchoLength = 32;
    // Only echoes of these two types are kept by type. A reader that needs a third one must also
    // have it added to the test in readEcho.
    static constexpr qint32 kPreferredType = 4;
    static constexpr qint32 kFallbackType = 11;
    explicit CSetINSRotation(QObject* parent = nullptr);
    // The kept echo of `type`, or the default record (type 11) when there is none.
    CSetInsRotationLogData getRotation(int type) const;
    // Follows every accepted echo whatever its type, so it may hold a record that getRotation
    // cannot find.
    CSetInsRotationLogData getLastRotation() const { return m_last; }
    // Lets a reader choose the type before it calls getRotation. Without this test, asking for a
    // missing type 4 yields the default record, which says type 11.
    bool hasPreferredRotation() const { return m_byType.contains(kPreferredType); }
protected:
    void readEcho(const QByteArray& message) override;
private:
    CSetInsRotationLogData m_last;
    // Keyed by rotationType; a later echo of the same type overwrites the earlier one.
    QHash<int, CSetInsRotationLogData> m_byType;
};

// SETINSTRANSLATION (1920): at most one record per translation type, in order
// of first arrival; never cleared.
class CSetINSTranslation : public CCommandDecoder
{
    Q_OBJECT
public:
    static constexpr quint16 kMessageId = 1920;
    static constexpr int kEchoLength = 32;
    explicit CSetINSTranslation(QObject* parent = nullptr);
    // The returned list is a copy, so a caller may go on using it while later messages change the
    // decoder's own list.
    QList<CSetInsTranslationLogData> getTranslations() const { return m_translations; }
    // Asks the kept records, not the last message: once a type has arrived, the answer stays true
    // because records are never removed.
    bool hasTranslationType1() const { return hasType(1); }
    bool hasTranslationType2() const { return hasType(2); }
    // A response alone makes this true, so the list may still be empty. Test the list or the type
    // queries before relying on a translation.
    bool hasData() const { return m_hasData; }
    // Sequence number of the last message of this id, also of a refused one.
    quint16 getSequence() const { return m_sequence; }
protected:
    void readHeader(const QByteArray& message) override { m_sequence = LogFrame::sequence(message); }
    void readEcho(const QByteArray& message) override;
    void accepted() override { m_hasData = true; }
private:
    // A linear search is enough, since the list grows only with the number of distinct types.
    bool hasType(qint32 type) const;
    QList<CSetInsTranslationLogData> m_translations;
    quint16 m_sequence = 0;
    bool m_hasData = false;
};

// SETINSPROFILE (1944): response only; a message without the response bit is
// accepted and changes nothing but the response flag.
class CSetInsProfile : public CCommandDecoder
{
    Q_OBJECT
public:
    static constexpr quint16 kMessageId = 1944;
    explicit CSetInsProfile(QObject* parent = nullptr);
protected:
    // Must exist even though it does nothing, because the decoder has no echo fields to store.
    void readEcho(const QByteArray& message) override { Q_UNUSED(message) }
};

// The constructor registers the object itself, so an instance must stay alive while it is
// registered; the objects in the .cpp have static storage for that reason. The other factories
// here follow the same pattern.
class CConnectImuFactory : public QObject, public CParserFactory
{
    Q_OBJECT
public:
    CConnectImuFactory() { registerFactory(this); }
    // The macro argument selects the decoder. When copying a factory, change it too, or two
    // factories will stand for the same message id.
    TARVIK_DECODER_FACTORY_BODY(CConnectImu)
};

class CINSCommandFactory : public QObject, public CParserFactory
{
    Q_OBJECT
public:
    CINSCommandFactory() { registerFactory(this); }
    TARVIK_DECODER_FACTORY_BODY(CINSCommand)
};

class CSetIMUToAntOffsetFactory : public QObject, public CParserFactory
{
    Q_OBJECT
public:
    CSetIMUToAntOffsetFactory() { registerFactory(this); }
    TARVIK_DECODER_FACTORY_BODY(CSetIMUToAntOffset)
};

class CSetIMUToAntOffset2Factory : public QObject, public CParserFactory
{
    Q_OBJECT
public:
    CSetIMUToAntOffset2Factory() { registerFactory(this); }
    TARVIK_DECODER_FACTORY_BODY(CSetIMUToAntOffset2)
};

class CSetInsOffsetFactory : public QObject, public CParserFactory
{
    Q_OBJECT
public:
    CSetInsOffsetFactory() { registerFactory(this); }
    TARVIK_DECODER_FACTORY_BODY(CSetInsOffset)
};

// The decoder's class name differs from the factory's: this one serves CVehicleToBodyRotation.
class CVehicleBodyRotationFactory : public QObject, public CParserFactory
{
    Q_OBJECT
public:
    CVehicleBodyRotationFactory() { registerFactory(this); }
    TARVIK_DECODER_FACTORY_BODY(CVehicleToBodyRotation)
};

class CSetInitAzimuthFactory : public QObject, public CParserFactory
{
    Q_OBJECT
public:
    CSetInitAzimuthFactory() { registerFactory(this); }
    TARVIK_DECODER_FACTORY_BODY(CSetInitAzimuth)
};

class CAlignmentModeFactory : public QObject, public CParserFactory
{
    Q_OBJECT
public:
    CAlignmentModeFactory() { registerFactory(this); }
    TARVIK_DECODER_FACTORY_BODY(CAlignmentMode)
};

class CSetIMUOrientationFactory : public QObject, public CParserFactory
{
    Q_OBJECT
public:
    CSetIMUOrientationFactory() { registerFactory(this); }
    TARVIK_DECODER_FACTORY_BODY(CSetIMUOrientation)
};

class CHeaveFilterFactory : public QObject, public CParserFactory
{
    Q_OBJECT
public:
    CHeaveFilterFactory() { registerFactory(this); }
    TARVIK_DECODER_FACTORY_BODY(CHeaveFilter)
};

class CApplyVehicleBodyRotationFactory : public QObject, public CParserFactory
{
    Q_OBJECT
public:
    CApplyVehicleBodyRotationFactory() { registerFactory(this); }
    TARVIK_DECODER_FACTORY_BODY(CApplyVehicleBodyRotation)
};

class CSetHeaveWindowFactory : public QObject, public CParserFactory
{
    Q_OBJECT
public:
    CSetHeaveWindowFactory() { registerFactory(this); }
    TARVIK_DECODER_FACTORY_BODY(CSetHeaveWindow)
};

class CSetINSRotationFactory : public QObject, public CParserFactory
{
    Q_OBJECT
public:
    CSetINSRotationFactory() { registerFactory(this); }
    TARVIK_DECODER_FACTORY_BODY(CSetINSRotation)
};

class CSetINSTranslationFactory : public QObject, public CParserFactory
{
    Q_OBJECT
public:
    CSetINSTranslationFactory() { registerFactory(this); }
    TARVIK_DECODER_FACTORY_BODY(CSetINSTranslation)
};

class CSetInsProfileFactory : public QObject, public CParserFactory
{
    Q_OBJECT
public:
    CSetInsProfileFactory() { registerFactory(this); }
    TARVIK_DECODER_FACTORY_BODY(CSetInsProfile)
};
