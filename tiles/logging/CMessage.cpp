/*
 * Converts between a line of receiver command text and a CMessage entry. fromText() splits the
 * line at blanks and hands it to the LOG parser or the plain command parser, which set the entry's
 * kind; toCommand() chooses the written form by that kind. Names, ids, triggers and categories
 * come from the message catalogue. The elapsed timer runs apart from the text and is ignored for
 * entries with the trigger eOnce.
 */
#include "CMessage.h"

#include <QRegularExpression>

#include "CMessageDatabase.h"
#include "LogTriggers.h"
#include "NmeaTables.h"

namespace {

const char* const kLogKeyword = "LOG";
const char* const kCommandsCategory = "Commands";
constexpr double kDefaultOnTimePeriodSeconds = 1.0;
constexpr int kPeriodSignificantDigits = 6;
constexpr qint64 kMsPerSecond = 1000;

// The fields of a LOG line, in the order they are written after the keyword.
enum eLogLineField {
    // The values are the order in which logEntryFrom() walks the words, so a new field belongs at
    // its written place before eFieldCount.
    eFieldPort = 0,
    eFieldName,
    eFieldTrigger,
    eFieldPeriod,
    eFieldOffset,
    eFieldHold,
    eFieldCount
};

void registerMessageMetaType()
{
    // The static makes the registration happen once, however many entries are built.
    static const int id = qRegisterMetaType<CMessage*>("CMessage*");
    Q_UNUSED(id);
}

} // namespace

CMessage::CMessage()
{
    registerMessageMetaType();
}

CMessage* CMessage::fromText(const QString& line)
{
    if (line.isEmpty())
        return nullptr;
    const QString trimmed = line.trimmed();
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList tokens = trimmed.split(blanks);
    // Splitting an empty string gives one empty word, not an empty list, so a line of blanks is
    // caught by the second test.
    if (tokens.isEmpty() || tokens.first().isEmpty())
        return nullptr;

    if (tokens.first().compare(QLatin1String(kLogKeyword), Qt::CaseInsensitive) == 0)
        return logEntryFrom(trimmed, tokens);
    return commandEntryFrom(trimmed, tokens);
}

// Walks the words and the fields side by side. "LOG COM1 BESTPOSA ONTIME 5" fills port, name,
// trigger and period in turn; words after the hold field are not read, though m_parameters keeps
// the whole line. A line that ends early leaves the remaining fields at their defaults.
CMessage* CMessage::logEntryFrom(const QString& line, const QStringList& tokens)
{
    auto* entry = new CMessage;
    entry->m_parameters = line;
    entry->m_kind = eKindLog;

    int field = eFieldPort;
    int index = 1;
    while (index < tokens.size() && field < eFieldCount) {
        const QString& token = tokens.at(index);
        switch (field) {
        case eFieldPort: {
            const int portId = portIdByName(token);
            if (portId != LogPort::kNone) {
                // The word is used up only when it names a port. Otherwise index stays put while
                // field moves on, so the next round reads the same word as the message name.
                entry->m_portId = portId;
                ++index;
            } else {
                // No port written: the word is the message name.
                entry->m_portId = LogPort::kThisPort;
            }
            break;
        }
        case eFieldName:
            entry->takeLogName(token);
            ++index;
            break;
        case eFieldTrigger:
            if (!token.isEmpty()) {
                entry->m_trigger = triggerFromText(token);
                // Covers a line that ends after the trigger; a period that follows overwrites this
                // value.
                if (entry->m_trigger == eOnTime)
                    entry->m_period = kDefaultOnTimePeriodSeconds;
            }
            ++index;
            break;
        case eFieldPeriod:
            if (!token.isEmpty())
                entry->m_period = token.toDouble();
            ++index;
            break;
        case eFieldOffset:
            if (!token.isEmpty())
                entry->m_offset = token.toDouble();
            ++index;
            break;
        case eFieldHold:
            if (!token.isEmpty())
                entry->m_hold = token.toUInt(nullptr, 10);
            ++index;
            break;
        default:
            break;
        }
        ++field;
    }
    return entry;
}

// Looks the whole name up first and splits off a format letter only when that finds nothing. This
// order matters for a catalogue name that itself ends in A or B, which would otherwise lose its
// last letter.
void CMessage::takeLogName(const QString& token)
{
    QString name = token.toUpper();
    QString suffix;
    quint16 messageId = CMessageDatabase::messageIdByName(name);
    if (messageId == 0 && !name.isEmpty()) {
        // The last character is the format letter ("BESTPOSA", "RANGEB").
        suffix = name.right(1);
        name.chop(1);
        messageId = CMessageDatabase::messageIdByName(name);
    }

    if (!name.isEmpty()) {
        // The name is stored in upper case and without the format letter; toCommand() adds the
        // letter again.
        m_name = name;
        m_nmea = nmeaLogNames().contains(name, Qt::CaseSensitive);
        const QStringList triggers = CMessageDatabase::triggersFor(name);
        if (!triggers.isEmpty())
            m_triggers = triggers;
        const QString category =
            CMessageDatabase::categoryOfMessage(name, QLatin1String(kCommandsCategory));
        if (!category.isEmpty())
            m_category = category;
    }
    m_messageId = messageId;
    // A name that matched whole has an empty suffix and so counts as binary, as does any suffix
    // other than A.
    m_format = suffix.compare(QLatin1String("A"), Qt::CaseInsensitive) == 0 ? eAsciiMessage
                                                                             : eBinaryMessage;
}

CMessage* CMessage::commandEntryFrom(const QString& line, const QStringList& tokens)
{
    const QString& word = tokens.first();
    // The match ignores case, but the entry keeps the word as it was typed.
    if (!CMessageDatabase::allMessageNames().contains(word, Qt::CaseInsensitive))
        return nullptr;

    auto* entry = new CMessage;
    entry->m_kind = eKindCommand;
    entry->m_name = word;
    if (tokens.size() > 1) {
        const int portId = portIdByName(tokens.at(1));
        // The second word is taken as a port if it names one. It also remains in m_parameters,
        // from which toCommand() writes it back.
        entry->m_portId = portId != LogPort::kNone ? portId : LogPort::kThisPort;
    }
    // The first catalogue category listing the command word.
    const QString category = CMessageDatabase::messageCategory(word);
    if (!category.isEmpty())
        entry->m_category = category;
    // The line is already trimmed and starts with the word, so skipping its length leaves exactly
    // the arguments.
    entry->m_parameters = line.mid(word.size()).trimmed();
    return entry;
}

QString CMessage::toCommand(const CMessage* entry)
{
    if (!entry)
        return QString();

    switch (entry->m_kind) {
    case eKindLog: {
        QString text = QLatin1String(kLogKeyword);
        const QString portName = portNameById(entry->m_portId);
        // This port is the receiver's default and is left unwritten, which matches how
        // logEntryFrom() reads a line without a port.
        if (entry->m_portId != LogPort::kThisPort && !portName.isEmpty())
            text += QLatin1Char(' ') + portName;
        // The format letter belongs to the name: an entry without a name
        // must not turn the keyword into "LOGB". NMEA sentences have no
        // format letter ("LOG GPGGA", never "GPGGAA").
        if (!entry->m_name.isEmpty()) {
            text += QLatin1Char(' ') + entry->m_name;
            if (!entry->m_nmea)
                text += entry->m_format == eBinaryMessage ? QLatin1Char('B') : QLatin1Char('A');
        }
        const QString trigger = triggerToText(entry->m_trigger);
        if (!trigger.isEmpty())
            text += QLatin1Char(' ') + trigger;
        // The period is written with up to six significant digits and no trailing zeros: 1.0 gives
        // "1" and 0.05 gives "0.05".
        if (entry->m_trigger == eOnTime && entry->m_period != 0.0)
            text += QLatin1Char(' ') + QString::number(entry->m_period, 'g', kPeriodSignificantDigits);
        return text;
    }
    case eKindCommand:
        return entry->m_name + QLatin1Char(' ') + entry->m_parameters;
    default:
        return QString();
    }
}

qint64 CMessage::elapsedSeconds() const
{
    // The timer is tested because elapsed() has no defined result before start(). The division
    // drops the remainder, so 1999 ms counts as 1 second.
    if (m_trigger == eOnce || !m_elapsedTimer.isValid())
        return 0;
    return m_elapsedTimer.elapsed() / kMsPerSecond;
}

void CMessage::startElapsedTimer()
{
    if (m_trigger != eOnce)
        m_elapsedTimer.start();
}
