/*
 * Turns the receiver's VERSION data into panel texts along two paths that share one brokerage.
 * Binary logs enter through notifyWidgets(), which reads the brokerage's parser, maps fields to
 * labels through the static tables, stores the texts and emits dataReceived(). The text reply to
 * "log version" enters through notifyAbbreviatedAsciiMessage() once sendCommand() has registered
 * the agent as a listener, and leaves through versionData() when the port prompt arrives.
 * requestVersionReport() adds a timer to the second path, so that a refusal or silence ends in
 * versionReportFailed(). setBrokerage() has to come first, because without a brokerage requests
 * and messages are dropped.
 */
#include "CReceiverInfoViewAgent.h"

#include <QDebug>
#include <QMutexLocker>
#include <QTimer>

#include <cstring>

#include "CBroker.h"
#include "CBrokerage.h"
#include "CReceiverProperties.h"
#include "CTimeScale.h"
#include "TilesStatusLogCategory.h"

namespace {

const char kNoBrokerageMessage[] = "Brokerage service doesn't exists for the configuration";
const char kOwnPortSuffix[] = "_30";
const char kCommandEnd[] = "\r\n";
const char kReportCommand[] = "log version";
const char kVersionReplyStart[] = "<VERSION";
const char kVersionName[] = "VERSION";
constexpr int kGeneration7Family = 0;
constexpr int kTextFieldLength = 16;

// The VERSION component fields the panel shows.
enum class Field { Model, SerialNumber, HardwareVersion, SoftwareVersion, BootVersion };

struct LabelField
{
    const char* label;
    Field field;
};

struct ComponentLabels
{
    quint32 type;
    QList<LabelField> labels;
};

// Which labels each component type shows. A type without an entry is not shown at all, since
// isShownComponentType() asks this same table.
const QList<ComponentLabels>& componentTable()
{
    static const QList<LabelField> card{{"PSN:", Field::SerialNumber},
                                        {"SW Version:", Field::SoftwareVersion},
                                        {"HW Version:", Field::HardwareVersion},
                                        {"Model:", Field::Model}};
    static const QList<LabelField> radio{{"Model:", Field::Model},
                                         {"SW Version:", Field::SoftwareVersion},
                                         {"Boot Version:", Field::BootVersion}};
    static const QList<LabelField> application{{"SW Version:", Field::SoftwareVersion}, {"Model:", Field::Model}};
    static const QList<ComponentLabels> table{
        {1, card},
        {13, card},
        {3, {{"PSN:", Field::SerialNumber}}},
        {8, {{"PSN:", Field::SerialNumber}, {"Model:", Field::Model}}},
        {12, {{"SW Version:", Field::SoftwareVersion}}},
        {14, radio},
        {15, radio},
        {16, radio},
        {0x3A7A0000u, {{"Model:", Field::Model}}},
        {0x3A7A0001u, application},
        {0x3A7A0005u, application},
        {0x3A7A0008u, application},
    };
    return table;
}

// Returns null for a type without an entry. The pointer stays valid because it points into the
// static table.
const ComponentLabels* labelsOf(int type)
{
    for (const ComponentLabels& entry : componentTable()) {
        if (entry.type == quint32(type))
            return &entry;
    }
    return nullptr;
}

QString fieldText(const char* field)
{
    // The length is bounded because a text may fill all 16 bytes and leave no room for a
    // terminating zero; a shorter one ends at its first zero.
    return QString::fromUtf8(field, int(qstrnlen(field, kTextFieldLength)));
}

QString fieldOf(const CVersionComponent& component, Field field)
{
    switch (field) {
    case Field::Model:
        return fieldText(component.model);
    case Field::SerialNumber:
        return fieldText(component.serialNumber);
    case Field::HardwareVersion:
        return fieldText(component.hardwareVersion);
    case Field::SoftwareVersion:
        return fieldText(component.softwareVersion);
    case Field::BootVersion:
        return fieldText(component.bootVersion);
    }
    return QString();
}

// Per system (eSatSystem number): its short name and its signal candidates.
struct SystemFeature
{
    int system;
    // A pointer to member, so that featureTexts() can test every system's flag in one loop.
    bool ReceiverFeatureFlags::*supported;
    const char* shortName;
    QStringList candidates;
};

const QList<SystemFeature>& systemTable()
{
    // The order here is the order of the names in "Constellations:" and, through signalNames(), of
    // the signals in "Frequencies:". Numbers need not be consecutive, as they are compared and
    // never used as an index.
    static const QList<SystemFeature> table{
        {0, &ReceiverFeatureFlags::gps, "GPS", {"L1", "L2", "L5"}},
        {1, &ReceiverFeatureFlags::glonass, "GLO", {"L1", "L2"}},
        {3, &ReceiverFeatureFlags::galileo, "GAL", {"E1", "E5a", "E5b", "AltBOC"}},
        {4, &ReceiverFeatureFlags::beiDou, "BDS", {"B1", "B2"}},
        {6, &ReceiverFeatureFlags::navic, "NAVIC", {"L5SPS"}},
    };
    return table;
}

QString joinedOrNone(const QStringList& parts, const QString& separator)
{
    return parts.isEmpty() ? QStringLiteral("None") : parts.join(separator);
}

} // namespace

ReceiverFeatureFlags ReceiverFeatureFlags::fromModel(const CReceiverProperties& model)
{
    ReceiverFeatureFlags flags;
    flags.gps = model.supportsGps();
    flags.glonass = model.supportsGlonass();
    flags.galileo = model.supportsGalileo();
    flags.beiDou = model.supportsBeiDou();
    flags.navic = model.supportsNavic();
    flags.qzss = model.supportsQzss();
    flags.sbas = model.supportsSbas();
    flags.lBand = model.supportsLband();
    flags.rtkFixed = model.supportsRtkFixed();
    flags.rtkFloat = model.supportsRtkFloat();
    flags.baseStation = model.supportsBaseStation();
    flags.rtkRover = model.supportsRtkRover();
    flags.dgpsRover = model.supportsDgpsRover();
    flags.generation7 = model.getReceiverFamily() == kGeneration7Family;
    flags.frequencyOptions = model.getFrequencyOptions();
    flags.maxPositionRateHz = unsigned(model.getMaxPositionRate());
    return flags;
}

CReceiverInfoViewAgent::CReceiverInfoViewAgent(QObject* parent)
    : QObject(parent)
{
}

CReceiverInfoViewAgent::~CReceiverInfoViewAgent()
{
    // The QPointer is null if the brokerage was destroyed first; otherwise it must not keep a
    // listener that is about to vanish.
    if (m_brokerage)
        m_brokerage->removeListener(this);
    delete m_receiverModel;
}

// Appends the suffix to the brokerage's port name, so "COM1" becomes "COM1_30". Callers check
// m_brokerage beforehand, as this method does not.
QString CReceiverInfoViewAgent::ownPort() const
{
    return m_brokerage->portName() + QLatin1String(kOwnPortSuffix);
}

void CReceiverInfoViewAgent::requestLog(quint16 messageId, MessageType format, int trigger, double period,
                                        double offset, int hold, QString)
{
    if (!m_brokerage) {
        qCDebug(lcTilesStatus) << kNoBrokerageMessage;
        return;
    }
    // The caller's port argument is ignored in favour of ownPort(). cancelLog() does the same, so
    // both calls name the same port.
    m_brokerage->requestLog(this, messageId, format, trigger, period, offset, hold, ownPort());
}

void CReceiverInfoViewAgent::cancelLog(quint16 messageId, MessageType format, QString)
{
    if (!m_brokerage) {
        qCDebug(lcTilesStatus) << kNoBrokerageMessage;
        return;
    }
    m_brokerage->cancelLog(this, messageId, format, ownPort());
}

CBrokerage* CReceiverInfoViewAgent::brokerage()
{
    return m_brokerage.data();
}

void CReceiverInfoViewAgent::setBrokerage(CBrokerage* brokerage)
{
    m_brokerage = brokerage;
}

void CReceiverInfoViewAgent::sendCommand(const QString& text)
{
    const QString line = text + QLatin1String(kCommandEnd);
    if (!m_brokerage)
        return;
    // Registered before the line goes out, so that no part of the reply can arrive unheard. The
    // registration ends when a whole report has been collected or the agent is destroyed.
    m_brokerage->addListener(this);
    // Owned by this agent, so that a refusal of the line reaches it; the
    // brokerage takes the report as the line's answer when no "<OK" comes first.
    m_brokerage->sendText(line, this, kReportWaitMs);
}

void CReceiverInfoViewAgent::requestVersionReport()
{
    if (!m_brokerage)
        return;
    // Created at the first request and then reused. The connection is made in here too; made on
    // each request, it would report one timeout several times.
    if (!m_reportTimer) {
        m_reportTimer = new QTimer(this);
        m_reportTimer->setSingleShot(true);
        connect(m_reportTimer, &QTimer::timeout, this, [this] {
            // The "<OK" answer does not stop the timer, it only selects which of the two texts a
            // timeout gives.
            if (m_reportAccepted)
                emit versionReportFailed(tr("The receiver accepted \"log version\" but sent no report within %1 "
                                            "seconds, so nothing was copied.")
                                             .arg(kReportWaitMs / 1000));
            else
                emit versionReportFailed(tr("The receiver did not answer \"log version\" within %1 seconds, so "
                                            "nothing was copied.")
                                             .arg(kReportWaitMs / 1000));
        });
    }
    // Cleared before sending, so that the "<OK" of an earlier request cannot shape this one's
    // timeout text.
    m_reportAccepted = false;
    sendCommand(QLatin1String(kReportCommand));
    // Read directly after sending, while the last awaited line is still this one. The number later
    // tells its answer from the answers to the agent's other lines.
    m_reportLine = m_brokerage->lastAwaitedLine();
    // Starting a running timer restarts it, so a repeated COPY gets the full wait again.
    m_reportTimer->start(CTimeScale::scaled(kReportWaitMs));
}

void CReceiverInfoViewAgent::notifyWidgets(QByteArray)
{
    QMutexLocker lock(&m_mutex);
    // The method relies on being called by a broker's signal: without a CBroker as sender, or with
    // one for another message, it returns. The bytes passed in are not used, because the
    // brokerage's parser supplies the decoded message.
    auto* broker = qobject_cast<CBroker*>(sender());
    if (!broker || broker->getMessageId() != kVersionMessageId || !m_brokerage)
        return;
    auto* version = qobject_cast<CVersion*>(m_brokerage->parserFor(kVersionMessageId));
    if (!version)
        return;
    for (int type : version->getComponentTypes()) {
        if (!version->hasComponent(type))
            continue;
        if (!isShownComponentType(type))
            continue;
        // Features are renewed by each VERSION that holds the receiver card, unlike the component
        // texts below. The test comes after the filter above, so it needs the card's type to have
        // an entry in componentTable().
        if (type == CReceiverProperties::kReceiverCard)
            updateFeatures(version->getComponents());
        // The first VERSION that holds a type fixes its texts.
        if (!m_components.contains(type))
            m_components.insert(type, componentLabels(version->getComponent(type)));
    }
    // Emitted with the mutex still held. A directly connected slot that led back into
    // notifyWidgets() would deadlock, so receivers should connect queued, as the panel does.
    emit dataReceived();
}

bool CReceiverInfoViewAgent::isShownComponentType(int type)
{
    return labelsOf(type) != nullptr;
}

QMap<QString, QString> CReceiverInfoViewAgent::componentLabels(const CVersionComponent& component)
{
    QMap<QString, QString> labels;
    const ComponentLabels* entry = labelsOf(int(component.type));
    if (!entry)
        return labels;
    // The map sorts by label, so the order of the table's labels is not passed on to the caller.
    for (const LabelField& labelField : entry->labels)
        labels.insert(QLatin1String(labelField.label), fieldOf(component, labelField.field));
    return labels;
}

void CReceiverInfoViewAgent::updateFeatures(const QMap<int, CVersionComponent>& components)
{
    delete m_receiverModel;
    m_receiverModel = new CReceiverProperties(components);
    const QMap<QString, QString> texts = featureTexts(ReceiverFeatureFlags::fromModel(*m_receiverModel));
    // featureTexts() returns the same six keys each time, so this overwrites every earlier text
    // and leaves none stale.
    for (auto it = texts.cbegin(); it != texts.cend(); ++it)
        m_features.insert(it.key(), it.value());
}

QMap<QString, QString> CReceiverInfoViewAgent::featureTexts(const ReceiverFeatureFlags& flags)
{
    QStringList constellations;
    QList<int> systems;
    for (const SystemFeature& entry : systemTable()) {
        if (flags.*entry.supported) {
            constellations << QLatin1String(entry.shortName);
            systems << entry.system;
        }
    }
    // Generation 7 shows its options unfiltered; for others only signals of supported systems
    // remain. With GPS and Galileo supported and the options L1, E1 and B1, generation 7 gives
    // "L1/E1/B1" and the others "L1/E1".
    const QStringList signalList =
        flags.generation7 ? flags.frequencyOptions : signalNames(systems, flags.frequencyOptions);

    QStringList others;
    if (flags.qzss)
        others << QStringLiteral("QZSS");
    if (flags.sbas)
        others << QStringLiteral("SBAS");
    if (flags.lBand)
        others << QStringLiteral("L-Band");

    QStringList rtk;
    if (flags.rtkFixed)
        rtk << QStringLiteral("Fixed");
    if (flags.rtkFloat)
        rtk << QStringLiteral("Float");

    QStringList corrections;
    if (flags.baseStation)
        corrections << QStringLiteral("RTK TX");
    if (flags.rtkRover)
        corrections << QStringLiteral("RTK RX");
    // The base station flag is tested a second time to keep the RTK entries ahead of the DGPS
    // ones: with baseStation and dgpsRover set, the text is "RTK TX, DGPS TX, DGPS RX".
    if (flags.baseStation)
        corrections << QStringLiteral("DGPS TX");
    if (flags.dgpsRover)
        corrections << QStringLiteral("DGPS RX");

    // A rate of 20 gives "20Hz", and 0 gives "Disabled".
    const QString rate = flags.maxPositionRateHz != 0
                             ? QStringLiteral("%1Hz").arg(flags.maxPositionRateHz)
                             : QStringLiteral("Disabled");

    // The first two texts are empty when nothing is supported, while the next three then read
    // "None".
    return {{QStringLiteral("Constellations:"), constellations.join(QStringLiteral(", "))},
            {QStringLiteral("Frequencies:"), signalList.join(QLatin1Char('/'))},
            {QStringLiteral("Others:"), joinedOrNone(others, QStringLiteral("/"))},
            {QStringLiteral("RTK:"), joinedOrNone(rtk, QStringLiteral(", "))},
            {QStringLiteral("Corrections:"), joinedOrNone(corrections, QStringLiteral(", "))},
            {QStringLiteral("Position Rate:"), rate}};
}

// The order follows the systems and their candidates, not the options: systems {0, 3} with options
// E1, L2, L1 give L1, L2, E1. A signal shared by two systems, such as L1 of GPS and GLONASS, is
// listed once.
QStringList CReceiverInfoViewAgent::signalNames(const QList<int>& systems, const QStringList& options)
{
    QStringList names;
    for (int system : systems) {
        for (const SystemFeature& entry : systemTable()) {
            if (entry.system != system)
                continue;
            for (const QString& candidate : entry.candidates) {
                if (options.contains(candidate) && !names.contains(candidate))
                    names << candidate;
            }
        }
    }
    return names;
}

void CReceiverInfoViewAgent::notifyAbbreviatedAsciiMessage(QByteArray message, QString messageName)
{
    if (!m_brokerage)
        return;
    // Answers to this agent's lines are handled here and return early, so they never become part
    // of the report text.
    if (isCommandAnswer(message)
        && (m_brokerage->answerOwner() == this || m_brokerage->mayBeLateAnswerTo(this))) {
        // "<OK" is followed by the report; "<ERROR" ends COPY's request.
        const bool waiting = m_reportTimer && m_reportTimer->isActive();
        // A refusal stops the timer before reporting, so one request cannot fail twice. With no
        // COPY waiting it is dropped silently.
        if (waiting && message.trimmed().toUpper().startsWith("<ERROR")) {
            m_reportTimer->stop();
            // Only the answer known to belong to COPY's own line counts as acceptance. An "<OK"
            // for a line sent by a plain sendCommand() has another number and changes nothing.
            emit versionReportFailed(tr("The receiver refused \"log version\": %1\nNothing was copied.")
                                         .arg(QString::fromLatin1(message.trimmed())));
        } else if (waiting && m_brokerage->answerOwner() == this && m_brokerage->isAnswerKnown()
                   && m_brokerage->answerLine() == m_reportLine) {
            m_reportAccepted = true;
        }
        return;
    }
    // A VERSION message opens a report; while one is being collected, messages of any name are
    // taken, because the rest of the report may arrive in further pieces.
    if (messageName.toUpper() != QLatin1String(kVersionName) && !m_collecting)
        return;
    if (message.startsWith(kVersionReplyStart)) {
        // A new header discards whatever an unfinished report had left behind.
        m_replyText.clear();
        m_collecting = true;
    }
    m_replyText += QString::fromUtf8(message);
    const QString prompt = QLatin1Char('[') + m_brokerage->portName() + QLatin1Char(']');
    // The whole collected text is tested, not just the newest piece, so a prompt split into "[CO"
    // and "M1]" is still found.
    if (m_replyText.endsWith(prompt)) {
        m_collecting = false;
        // Stopped before the report is passed on, so that no timeout can follow a success.
        if (m_reportTimer)
            m_reportTimer->stop();
        emit versionData(m_replyText);
        m_brokerage->removeListener(this);
    }
}
