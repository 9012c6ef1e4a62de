/*
 * Carries framed messages from one device to the agents, and the agents' log requests and commands
 * back to the device. Incoming frames are routed at once or queued and handed over in one batch
 * from the event loop. A binary frame visits the listeners, then its decoder, then the broker of
 * its id; a text frame goes to the listeners alone. Each command line written is noted in a
 * first-in, first-out list, and each "<OK" or "<ERROR" that comes in is matched against the front
 * of that list, so writing and routing share state and depend on answers arriving in the order of
 * the lines.
 */
#include "CBrokerage.h"

#include <QDebug>
#include <QMetaType>
#include <QtEndian>

#include <algorithm>
#include <utility>

#include "AgentInterfaces.h"
#include "CBroker.h"
#include "CMessageDatabase.h"
#include "CParserFactory.h"
#include "CTimeScale.h"
#include "ConnectionLogCategory.h"
#include "DeviceMetaTypes.h"
#include "IAbstractDevice.h"
#include "IAbstractLogParser.h"
#include "LogFrame.h"
#include "LogRequests.h"

namespace {

constexpr int kBinaryFormat = eBinaryMessage;
constexpr int kAsciiFormat = eAsciiMessage;
constexpr int kPlaybackConnection = 3;

// Long binary header fields used to learn the connection's port.
constexpr int kPortLearningHeaderLength = LogFrame::kHeaderLength;
constexpr int kMessageTypeByte = LogFrame::kMessageTypeOffset;
constexpr int kPortAddressByte = LogFrame::kPortAddressOffset;
constexpr quint8 kResponseFlag = LogFrame::kResponseBit;
using LogFrame::kSync;
// A port address is the port's code (a multiple of 32) plus a virtual port 0 to 31.
constexpr int kPhysicalPortMask = 0xE0;
constexpr int kOwnVirtualPort = 30;

// The port text of an ASCII request: a port whose receiver name is not known
// yet ("_30") is the receiver's own port, as the binary requests' THISPORT_30
// code says, so no request goes out with an empty port name.
QString asciiPortText(const QString& port)
{
    if (port.isEmpty())
        return QStringLiteral("THISPORT_30");
    if (port.startsWith(QLatin1Char('_')))
        return QStringLiteral("THISPORT") + port;
    return port;
}

// A text request for one abbreviated report, once ("log version", "log com1
// version once"): a receiver may answer it with the report alone, without an
// "<OK" before it. The report's name, upper case; empty for any other line.
QByteArray onceReportOf(const QByteArray& line)
{
    static const QList<QByteArray> triggers{"ONNEW", "ONCHANGED", "ONTIME", "ONNEXT", "ONCE", "ONMARK"};
    const QList<QByteArray> words = line.simplified().toUpper().split(' ');
    if (words.size() < 2 || words.size() > 4 || words.at(0) != "LOG")
        return {};
    // "log <name> [trigger]" or "log <port> <name> [trigger]".
    const int name = words.size() > 2 && !triggers.contains(words.at(2)) ? 2 : 1;
    // `value` gives an empty trigger past the end of the list. "log com1 version once" has its
    // name at 2 and the trigger ONCE, so the answer is VERSION; "log version ontime 1" has its
    // name at 1 and the trigger ONTIME, so it is refused, as a repeating log is not one report.
    const QByteArray trigger = words.value(name + 1);
    if (words.size() > name + 2 || (!trigger.isEmpty() && trigger != "ONCE"))
        return {};
    return words.at(name);
}

bool isLongBinaryResponse(const QByteArray& frame)
{
    // The length comes first: the sync bytes and the message type byte are then read without
    // further checks.
    if (frame.size() < kPortLearningHeaderLength)
        return false;
    for (int i = 0; i < int(sizeof(kSync)); ++i) {
        if (quint8(frame.at(i)) != kSync[i])
            return false;
    }
    return (quint8(frame.at(kMessageTypeByte)) & kResponseFlag) != 0;
}

// Drops the entries noted more than `bound` ms before `now` (`notedAt` gives
// when), then takes the first one that `matches` out of the list.
template <typename List, typename NotedAt, typename Matches>
bool takeFirstStillDue(List& list, qint64 now, qint64 bound, NotedAt notedAt, Matches matches)
{
    // An entry exactly `bound` ms old is still due; it goes one millisecond later.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const auto& entry) { return now - notedAt(entry) > bound; }),
               list.end());
    for (int i = 0; i < list.size(); ++i) {
        if (matches(list.at(i))) {
            // One entry per call: two entries that match take two messages to use up.
            list.removeAt(i);
            return true;
        }
    }
    return false;
}

} // namespace

CBrokerage::CBrokerage(QObject* parent)
    : QObject(parent)
{
    // Registered by name so that queued connections can carry the type in their arguments.
    qRegisterMetaType<MessageType>("MessageType");
    registerDeviceMetaTypes();
}

CBrokerage::~CBrokerage()
{
    deleteParsers();
    deleteBrokers();
    clearListeners();
    // The event loop may not have reached these objects' deleteLater() yet. Those it has already
    // deleted read as null here, and deleting null does nothing.
    for (const QPointer<QObject>& object : qAsConst(m_retired))
        delete object.data();
    m_retired.clear();
}

void CBrokerage::setDevice(QObject* device)
{
    if (!device)
        return;
    // The connection type is read once, here. A null device leaves both the former device and its
    // type in place, and an object without the IAbstractDevice interface leaves the former type.
    m_device = device;
    if (IAbstractDevice* d = qobject_cast<IAbstractDevice*>(device))
        m_connectionType = d->connectionType();
}

void CBrokerage::setPortName(const QString& portName)
{
    // While the name is empty, routeBinary learns the port from command responses and isOwnPort
    // goes by the learnt address; a name, once set, takes precedence over it.
    m_portName = portName;
}

void CBrokerage::deleteBrokers()
{
    // The routes hold bare pointers to the brokers and must go with them. The brokers are deleted
    // on the spot, not retired as in cancelLog, so this is not for use inside a broker's own
    // notification.
    m_routes.clear();
    while (!m_brokers.isEmpty())
        delete m_brokers.takeFirst();
    m_subscriptions.clear();
    m_requests.clear();
}

void CBrokerage::deleteParsers()
{
    // Pointers handed out by parserFor() end here, those to replaced decoders included.
    for (QObject* decoder : qAsConst(m_decoders))
        delete decoder;
    m_decoders.clear();
    m_routes.clear();
    qDeleteAll(m_replacedDecoders);
    m_replacedDecoders.clear();
}

void CBrokerage::clearListeners()
{
    m_listeners.clear();
}

// --- routing -----------------------------------------------------------------

void CBrokerage::routeToBroker(const QByteArray& data, int messageID, MessageType)
{
    // Routed at once, past the queue: such a frame overtakes any that takeFrame has noted and not
    // yet handed over.
    routeBinary(data, messageID);
}

void CBrokerage::routeTobroker(const QByteArray& data, QString messageName, MessageType type)
{
    routeText(data, messageName, type);
}

void CBrokerage::takeBinaryFrame(const QByteArray& data, int messageID, MessageType)
{
    // Whatever type it carries, a frame of the binary signal is routed as binary.
    takeFrame(data, messageID, QString(), eBinaryMessage);
}

void CBrokerage::takeTextFrame(const QByteArray& data, QString messageName, MessageType type)
{
    takeFrame(data, 0, messageName, type);
}

void CBrokerage::takeFrame(const QByteArray& data, int messageID, const QString& messageName, MessageType type)
{
    FramedMessage frame;
    frame.bytes = data;
    frame.messageName = messageName;
    frame.messageId = messageID;
    frame.type = type;
    m_pendingFrames.push_back(std::move(frame));
    // Only the first frame of a batch posts a call: a read that yields 100 frames costs one event,
    // and routePendingFrames takes them all in order.
    if (!m_handOverScheduled) {
        m_handOverScheduled = true;
        QMetaObject::invokeMethod(this, &CBrokerage::routePendingFrames, Qt::QueuedConnection);
    }
}

void CBrokerage::routePendingFrames()
{
    // Cleared before routing, so that a frame queued while a listener runs a nested event loop
    // posts its own hand-over. That nested call goes on from m_nextPendingFrame, which keeps the
    // order.
    m_handOverScheduled = false;
    while (m_nextPendingFrame < m_pendingFrames.size()) {
        // Taken out before routing: a nested event loop may add frames, and
        // the vector may move.
        const FramedMessage frame = std::move(m_pendingFrames[m_nextPendingFrame]);
        // Moved on before route(), or a nested call would route this frame again. With three
        // frames and the first being routed, a nested call takes the second and third, empties the
        // vector and sets the index to 0; the outer loop then compares 0 with 0 and ends.
        ++m_nextPendingFrame;
        route(frame);
    }
    // Kept allocated: the next batch is usually as large.
    m_pendingFrames.clear();
    m_nextPendingFrame = 0;
}

void CBrokerage::routeWaitingFrames()
{
    // The call already posted still arrives later and finds nothing left to route.
    if (m_handOverScheduled)
        routePendingFrames();
}

void CBrokerage::route(const FramedMessage& frame)
{
    if (frame.type == eBinaryMessage)
        routeBinary(frame.bytes, frame.messageId);
    else
        routeText(frame.bytes, frame.messageName, frame.type);
}

void CBrokerage::routeBinary(const QByteArray& message, int messageID)
{
    const quint16 id = quint16(messageID);
    if (m_portName.isEmpty())
        learnPortAddress(message);
    // Counted before the check for late answers, so late responses count too; awaitAnswers keeps
    // the matching count of the commands written.
    if (isLongBinaryResponse(message))
        ++m_binaryHeard[id];
    const bool late = takeOwedBinaryAnswer(message, id);

    // A copy, since a listener may add or remove listeners while it is called. One removed
    // meanwhile still gets this message; one deleted meanwhile is null and skipped.
    const QList<QPointer<QObject>> listeners = m_listeners;
    for (const QPointer<QObject>& listener : listeners) {
        if (!listener)
            continue;
        m_lateBinaryAnswer = late;   // a nested routing inside a listener sets its own
        if (auto* binary = qobject_cast<IBinaryListenerWidgetAgent*>(listener.data()))
            binary->notifyBinaryMessage(message, id);
    }
    // A late answer ends here: the listeners saw it with m_lateBinaryAnswer set, and neither the
    // decoder nor the agents of the broker get it.
    m_lateBinaryAnswer = false;
    if (late)
        return;

    // Looked up after the listeners have run, as they may have requested or cancelled this very
    // id. A frame that the decoder refuses reaches no agent.
    const Route route = routeFor(id);
    if (!route.parser || !route.parser->parse(message))
        return;
    // There may be a decoder without a broker: cancelLog releases the broker and keeps the
    // decoder, which goes on parsing frames of its id.
    CBroker* broker = route.broker;
    if (!broker)
        return;
    // A broker released during its own notification is retired, not destroyed,
    // so it outlives this call.
    broker->route(message, m_portName, m_connectionType, m_learnedPortAddress);
}

void CBrokerage::routeText(const QByteArray& message, const QString& messageName, MessageType type)
{
    if (type != eAsciiMessage && type != eAbbreviatedAsciiMessage)
        return;
    // From here to the end of the loop these members describe the answer being routed, for the
    // listeners to ask about while they are called; afterwards they return to the same neutral
    // values.
    m_answerUnclaimed = false;
    m_answerLine = 0;
    m_answerKnown = true;
    m_lateAnswerCandidates[0] = m_lateAnswerCandidates[1] = nullptr;
    if (type == eAbbreviatedAsciiMessage && isCommandAnswer(message)) {
        m_answerOwner = takeAnswerOwner(message.trimmed().toUpper().startsWith("<OK"));
    } else {
        m_answerOwner = nullptr;
        if (type == eAbbreviatedAsciiMessage)
            takeReportAnswer(message, messageName);
    }
    const QList<QPointer<QObject>> listeners = m_listeners;
    for (const QPointer<QObject>& listener : listeners) {
        if (!listener)
            continue;
        if (type == eAsciiMessage) {
            if (auto* ascii = qobject_cast<IAsciiListenerWidgetAgent*>(listener.data()))
                ascii->notifyAsciiMessage(message, messageName);
        } else if (auto* abbreviated =
                       qobject_cast<IAbbreviatedAsciiListenerWidgetAgent*>(listener.data())) {
            abbreviated->notifyAbbreviatedAsciiMessage(message, messageName);
        }
    }
    m_answerOwner = nullptr;
    m_answerUnclaimed = false;
    m_answerLine = 0;
    m_answerKnown = true;
    m_lateAnswerCandidates[0] = m_lateAnswerCandidates[1] = nullptr;
}

void CBrokerage::learnPortAddress(const QByteArray& frame)
{
    // A command response names, in its port address, the port that the
    // receiver heard the command on: the connection's own port.
    if (m_connectionType == kPlaybackConnection || !isLongBinaryResponse(frame))
        return;
    // Drops the virtual port of the response and puts 30 in its place: address 37 is port 32 plus
    // 5, 37 & 0xE0 gives 32, and 32 | 30 gives 62, the address that logs requested on "<port>_30"
    // carry.
    const int address = (quint8(frame.at(kPortAddressByte)) & kPhysicalPortMask) | kOwnVirtualPort;
    if (address != m_learnedPortAddress) {
        m_learnedPortAddress = address;
        qCDebug(lcConnection) << "Port of the connection learnt from a response: port address" << address;
    }
}

// --- subscriptions -------------------------------------------------------------

void CBrokerage::requestLog(QObject* agent, quint16 messageId, int format, int trigger,
                            double period, double offset, int hold, const QString& port)
{
    const int portCode = LogRequest::portCodeOrThisPort(port);
    const QString messageName = CMessageDatabase::messageNameById(messageId);

    CBroker* broker = brokerFor(messageId);
    if (!broker) {
        if (QObject* decoder = CParserFactory::createParser(messageId)) {
            // A decoder left from an earlier subscription gives way to a fresh
            // one, but lives on until the decoders are deleted: whoever took
            // it from parserFor() may still read it.
            if (QObject* old = m_decoders.value(messageId, nullptr))
                m_replacedDecoders.append(old);
            m_decoders.insert(messageId, decoder);
        }
        broker = new CBroker(messageId, messageName);
        m_brokers.append(broker);
        // The decoder of an earlier subscription may have been cached with no broker after a
        // cancel; without this the new broker would never be reached.
        m_routes.remove(messageId);
    }
    // Made on each request: UniqueConnection keeps repeats from piling up, and a broker that
    // onPortAddressMisMatch cut off is connected again.
    connect(broker, &CBroker::portAddressMisMatch, this, &CBrokerage::onPortAddressMisMatch,
            Qt::UniqueConnection);
    broker->addAgent(agent);

    // The same agent, format and port are noted once, however often requested, so a single
    // cancelLog releases them.
    if (agent && !hasSubscriptionOf(agent, messageId, format, portCode))
        m_subscriptions[messageId].append({agent, format, portCode});

    if (format == kBinaryFormat || format == kAsciiFormat) {
        // This list outlives the subscription: cancelLog does not touch it, and it is emptied in
        // deleteBrokers. ownLogIds therefore still names a log that was requested and cancelled
        // since.
        bool known = false;
        for (const OwnRequest& request : qAsConst(m_requests))
            known = known || (request.messageId == messageId && request.portCode == portCode && request.agent == agent);
        if (!known)
            m_requests.append({messageId, portCode, agent});
    }

    // On a playback connection the broker and subscription above are enough, as the frames come
    // without being asked for. An ASCII request below needs a device but not a connected one.
    if (format == kBinaryFormat) {
        if (m_connectionType != kPlaybackConnection)
            writeWhenConnected(
                LogRequest::binaryLog(messageId, trigger, portCode, period, offset, hold));
    } else if (format == kAsciiFormat) {
        const QByteArray request =
            LogRequest::asciiLog(messageName, trigger, asciiPortText(port), period, offset, hold);
        if (request.isEmpty())
            qCDebug(lcConnection) << "ASCII LOG of" << messageName << "refused: port text" << port
                     << "is not a port name";
        else
            writeAlways(request);
    }
}

void CBrokerage::cancelLog(QObject* agent, quint16 messageId, int format, const QString& port)
{
    if (format != kBinaryFormat && format != kAsciiFormat)
        return;
    const int portCode = LogRequest::portCodeOrThisPort(port);
    CBroker* broker = brokerFor(messageId);
    if (format == kBinaryFormat && !broker)
        return;

    const bool released = releaseSubscription(agent, messageId, format, portCode);
    // The agent stays with the broker while it holds this id in any format or on any port: after
    // cancelling the binary log of an id it also has in ASCII, it is still notified.
    if (broker && !agentHoldsSubscription(agent, messageId)) {
        broker->removeAgent(agent);
        if (broker->agentCount() == 0) {
            m_brokers.removeOne(broker);
            m_routes.remove(messageId);
            // The cancel may come from an agent that this broker is notifying right now, so the
            // broker must live until control is back in the event loop.
            retire(broker);
            // An agent deleted without cancelling has left the broker's list but not this one. Its
            // entries go here, or the check below would take the log as still held and leave it
            // running.
            m_subscriptions.remove(messageId);
        }
    }

    // The log stops only when nobody else holds it on that port.
    if (hasSubscription(messageId, format, portCode))
        return;
    if (format == kBinaryFormat) {
        // An agent that held nothing here does not stop a binary log while the id still has a
        // broker. The ASCII UNLOG below goes out either way.
        if (released || !brokerFor(messageId))
            sendBinaryUnlog(messageId, port);
    } else {
        sendAsciiUnlog(messageId, port);
    }
}

void CBrokerage::unlogMessage(quint16 messageId, int format, const QString& port)
{
    // Writes the UNLOG alone: the subscriptions and brokers stay as they are, whoever holds the
    // log.
    if (format == kBinaryFormat)
        sendBinaryUnlog(messageId, port);
    else if (format == kAsciiFormat)
        sendAsciiUnlog(messageId, port);
}

bool CBrokerage::releaseSubscription(QObject* agent, quint16 messageId, int format, int portCode)
{
    auto it = m_subscriptions.find(messageId);
    if (it == m_subscriptions.end())
        return false;
    QList<Subscription>& list = it.value();
    for (int i = 0; i < list.size(); ++i) {
        const Subscription& s = list.at(i);
        if (s.agent == agent && s.format == format && s.portCode == portCode) {
            list.removeAt(i);
            // No id is left with an empty list. The erase also destroys what `list` refers to, so
            // nothing may use it between here and the return.
            if (list.isEmpty())
                m_subscriptions.erase(it);
            return true;
        }
    }
    return false;
}

bool CBrokerage::hasSubscription(quint16 messageId, int format, int portCode) const
{
    const auto it = m_subscriptions.constFind(messageId);
    if (it == m_subscriptions.constEnd())
        return false;
    for (const Subscription& s : it.value()) {
        if (s.format == format && s.portCode == portCode)
            return true;
    }
    return false;
}

bool CBrokerage::hasSubscriptionOf(QObject* agent, quint16 messageId, int format,
                                   int portCode) const
{
    const auto it = m_subscriptions.constFind(messageId);
    if (it == m_subscriptions.constEnd())
        return false;
    for (const Subscription& s : it.value()) {
        if (s.agent == agent && s.format == format && s.portCode == portCode)
            return true;
    }
    return false;
}

bool CBrokerage::agentHoldsSubscription(QObject* agent, quint16 messageId) const
{
    const auto it = m_subscriptions.constFind(messageId);
    if (it == m_subscriptions.constEnd())
        return false;
    for (const Subscription& s : it.value()) {
        if (s.agent == agent)
            return true;
    }
    return false;
}

bool CBrokerage::isOwnPort(int portCode) const
{
    if (portCode == LogRequest::kThisPort30Code)
        return true;
    if (!m_portName.isEmpty()
        && portCode == CMessageDatabase::portValueByName(m_portName + QLatin1String("_30")))
        return true;
    // The learnt address counts only until the port has a name.
    return m_portName.isEmpty() && m_learnedPortAddress >= 0 && portCode == m_learnedPortAddress;
}

QList<quint16> CBrokerage::ownLogIds(const QObject* except) const
{
    QList<quint16> ids;
    // Each id appears once, in the order of the first request that qualifies. A null `except`
    // leaves out nobody.
    for (const OwnRequest& request : m_requests) {
        if (isOwnPort(request.portCode) && (!except || request.agent != except) && !ids.contains(request.messageId))
            ids.append(request.messageId);
    }
    return ids;
}

bool CBrokerage::holdsOwnLog(quint16 messageId, const QObject* except) const
{
    // Goes by the live subscriptions, unlike ownLogIds, so the answer changes as soon as the log
    // is cancelled.
    for (const Subscription& s : m_subscriptions.value(messageId)) {
        if (isOwnPort(s.portCode) && (!except || s.agent != except))
            return true;
    }
    return false;
}

QObject* CBrokerage::parserFor(quint16 messageId) const
{
    return m_decoders.value(messageId, nullptr);
}

CBrokerage::Route CBrokerage::routeFor(quint16 messageId) const
{
    // Saves two lookups and a cast for each frame. The cache holds bare pointers, so whatever
    // deletes or replaces a broker or decoder must remove its entry, as requestLog, cancelLog and
    // the two delete methods do.
    auto cached = m_routes.constFind(messageId);
    if (cached != m_routes.constEnd())
        return *cached;
    Route route;
    QObject* decoder = m_decoders.value(messageId, nullptr);
    if (!decoder)
        return route;   // ids nobody asked for are not kept
    route.parser = qobject_cast<IAbstractLogParser*>(decoder);
    route.broker = brokerFor(messageId);
    m_routes.insert(messageId, route);
    return route;
}

CBroker* CBrokerage::brokerFor(quint16 messageId) const
{
    for (CBroker* broker : m_brokers) {
        if (broker->messageId() == messageId)
            return broker;
    }
    return nullptr;
}

void CBrokerage::onPortAddressMisMatch()
{
    qCDebug(lcConnection) << "\t\t\t--------11----onPortAddressMisMatch-------------";
    // Cuts off all brokers at once, so that a stream of logs that cannot be attributed reports one
    // status change, not one per message. The next requestLog for an id connects its broker again.
    for (CBroker* broker : qAsConst(m_brokers))
        disconnect(broker, &CBroker::portAddressMisMatch, nullptr, nullptr);
    emit connectionStatusChanged(eNotConnected);
}

void CBrokerage::retire(QObject* object)
{
    if (!object)
        return;
    // Drops the entries that the event loop has deleted since the last call, so the list does not
    // grow with every cancel.
    m_retired.removeAll(QPointer<QObject>());
    // Listed as well as scheduled: if the event loop never gets to it, the destructor deletes it.
    m_retired.append(object);
    object->deleteLater();
}

// --- writing -------------------------------------------------------------------

IAbstractDevice* CBrokerage::deviceInterface() const
{
    return m_device ? qobject_cast<IAbstractDevice*>(m_device.data()) : nullptr;
}

bool CBrokerage::isDeviceConnected() const
{
    IAbstractDevice* device = deviceInterface();
    return device && device->isConnected();
}

bool CBrokerage::writeWhenConnected(const QByteArray& bytes, QObject* answerOwner, int answerWaitMs)
{
    // On false nothing was written and no answer is awaited, so the caller has nothing to wait
    // for. True says that the bytes went to the device, not that they were sent.
    if (!isDeviceConnected())
        return false;
    deviceInterface()->writeData(bytes);
    awaitAnswers(bytes, answerOwner, answerWaitMs);
    return true;
}

void CBrokerage::writeAlways(const QByteArray& bytes, QObject* answerOwner, int answerWaitMs)
{
    IAbstractDevice* device = deviceInterface();
    if (!device)
        return;
    device->writeData(bytes);
    awaitAnswers(bytes, answerOwner, answerWaitMs);
}

void CBrokerage::awaitAnswers(const QByteArray& bytes, QObject* answerOwner, int answerWaitMs)
{
    // Binary commands begin with the sync byte and are answered in binary.
    if (bytes.size() >= kPortLearningHeaderLength && LogFrame::startsWithSync(bytes)
        && (quint8(bytes.at(kMessageTypeByte)) & kResponseFlag) == 0)
        ++m_binaryWritten[qFromLittleEndian<quint16>(bytes.constData() + LogFrame::kMessageIdOffset)];
    if (bytes.isEmpty() || quint8(bytes.at(0)) == 0xAA)
        return;
    if (!m_answerClock.isValid())
        m_answerClock.start();
    const qint64 now = m_answerClock.elapsed();
    dropGivenUpAnswers(now);
    // Nothing owed is left before these lines: their answers come in order.
    if (m_awaitedAnswers.isEmpty())
        m_answersMayLag = false;
    // One entry per line, since each line gets an answer of its own: "unlog a\r\nlog b\r\n" adds
    // two entries with consecutive numbers and the same time, and the empty piece after the last
    // line end adds none.
    for (const QByteArray& part : bytes.split('\n')) {
        const QByteArray line = part.trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        AwaitedAnswer awaited;
        awaited.line = ++m_lastLine;
        awaited.writtenMs = now;
        awaited.waitMs = CTimeScale::scaled(answerWaitMs);
        awaited.owner = answerOwner;
        // Kept apart from the owner, which turns null when its object is deleted: takeAnswerOwner
        // can so tell a line that had no owner from one whose owner is gone.
        awaited.owned = answerOwner != nullptr;
        awaited.report = onceReportOf(line);
        m_awaitedAnswers.append(awaited);
    }
}

void CBrokerage::dropGivenUpAnswers(qint64 now)
{
    // A line stays listed past its own wait, up to the longer of the two bounds, so that an answer
    // which comes late still finds its line and is not taken for the next one's. Only the front is
    // tested, which keeps the lines in written order; the owner of the last one dropped is
    // remembered for takeAnswerOwner.
    const qint64 longest = CTimeScale::scaled(kOwnedAnswerWaitMs);
    while (!m_awaitedAnswers.isEmpty()
           && now - m_awaitedAnswers.first().writtenMs > qMax(longest, m_awaitedAnswers.first().waitMs))
        m_givenUpOwner = m_awaitedAnswers.takeFirst().owner;
}

bool CBrokerage::mayHaveBeenAnswered(quint64 line) const
{
    // False too for a line that is no longer awaited.
    for (const AwaitedAnswer& awaited : m_awaitedAnswers)
        if (awaited.line == line)
            return awaited.mayHaveBeenAnswered;
    return false;
}

void CBrokerage::giveUpBinaryAnswer(quint16 messageId)
{
    if (!m_answerClock.isValid())
        m_answerClock.start();
    // From now on one response of this id is owed to nobody: routeBinary marks the next one to
    // arrive within the bound as late, instead of letting it pass for the answer to a newer
    // command.
    m_owedBinaryAnswers.append({messageId, m_answerClock.elapsed()});
}

int CBrokerage::owedBinaryAnswers(quint16 messageId) const
{
    const qint64 now = m_answerClock.isValid() ? m_answerClock.elapsed() : 0;
    const qint64 bound = CTimeScale::scaled(kOwedBinaryAnswerMs);
    int owed = 0;
    // Expired notes are skipped here, not removed; takeOwedBinaryAnswer clears them out by the
    // same bound.
    for (const OwedBinaryAnswer& answer : m_owedBinaryAnswers)
        owed += answer.messageId == messageId && now - answer.givenUpMs <= bound ? 1 : 0;
    return owed;
}

bool CBrokerage::takeOwedBinaryAnswer(const QByteArray& message, quint16 messageId)
{
    if (m_owedBinaryAnswers.isEmpty() || !isLongBinaryResponse(message))
        return false;
    // The clock runs by now: the list is not empty, and giveUpBinaryAnswer starts the clock before
    // it adds to it.
    const qint64 now = m_answerClock.elapsed();
    const qint64 bound = CTimeScale::scaled(kOwedBinaryAnswerMs);
    const bool owed = takeFirstStillDue(
        m_owedBinaryAnswers, now, bound, [](const OwedBinaryAnswer& answer) { return answer.givenUpMs; },
        [messageId](const OwedBinaryAnswer& answer) { return answer.messageId == messageId; });
    if (!owed)
        return false;
    ++m_lateAnswersTaken[messageId];
    qCDebug(lcConnection) << "A late answer of message" << messageId
                          << "answers no later command: its sender had given up on it";
    return true;
}

void CBrokerage::takeReportAnswer(const QByteArray& message, const QString& messageName)
{
    if (m_awaitedAnswers.isEmpty() && m_reportsToFollow.isEmpty())
        return;
    // The text itself must open with "<" and the name, as in "<VERSION"; the name given with the
    // frame is not enough.
    const QByteArray name = messageName.toLatin1().toUpper();
    if (name.isEmpty() || !message.trimmed().toUpper().startsWith('<' + name))
        return;
    const qint64 now = m_answerClock.isValid() ? m_answerClock.elapsed() : 0;
    const qint64 bound = CTimeScale::scaled(kOwnedAnswerWaitMs);
    // The report after the "<OK" that answered its line.
    if (takeFirstStillDue(
            m_reportsToFollow, now, bound, [](const ReportToFollow& report) { return report.okMs; },
            [&name](const ReportToFollow& report) { return report.name == name; }))
        return;
    // Lines too old must go first, or one of them at the front would hide the line that this
    // report answers.
    dropGivenUpAnswers(now);
    // The line it answers in place of an "<OK", late or not: it owes none.
    if (!m_awaitedAnswers.isEmpty() && m_awaitedAnswers.first().report == name)
        m_awaitedAnswers.removeFirst();
}

void CBrokerage::forgetAwaitedAnswers()
{
    m_owedBinaryAnswers.clear();
    // Makes the two counts equal, so no response counts as outstanding. The line counter
    // m_lastLine runs on, and the numbers of forgotten lines are not used again.
    m_binaryHeard = m_binaryWritten;
    m_reportsToFollow.clear();
    m_awaitedAnswers.clear();
    m_givenUpOwner = nullptr;
    m_answersMayLag = false;
}

QObject* CBrokerage::takeAnswerOwner(bool accepted)
{
    const qint64 now = m_answerClock.isValid() ? m_answerClock.elapsed() : 0;
    dropGivenUpAnswers(now);
    if (m_awaitedAnswers.isEmpty()) {
        m_answersMayLag = false;
        // An answer that no line waits for. The owner given up last is named as a candidate once
        // and then forgotten, so a second stray answer is not laid at its door.
        m_answerUnclaimed = true;
        // It may be the answer of the line given up last.
        m_lateAnswerCandidates[0] = std::exchange(m_givenUpOwner, nullptr);
        return nullptr;
    }
    const AwaitedAnswer awaited = m_awaitedAnswers.takeFirst();
    // A report request the receiver accepted: its report follows, and answers no later line.
    if (accepted && !awaited.report.isEmpty())
        m_reportsToFollow.append({awaited.report, now});
    if (now - awaited.writtenMs > awaited.waitMs) {
        // The answer a line owed after its sender stopped waiting: nobody's.
        // Had that line never been answered, this was the next line's own.
        m_lateAnswerCandidates[0] = awaited.owner;
        if (!m_awaitedAnswers.isEmpty()) {
            m_answersMayLag = true;
            m_awaitedAnswers.first().mayHaveBeenAnswered = true;
            m_lateAnswerCandidates[1] = m_awaitedAnswers.first().owner;
        }
        m_answerUnclaimed = true;
        return nullptr;
    }
    m_answerLine = awaited.line;
    if (m_answersMayLag && !m_awaitedAnswers.isEmpty()) {
        // It may be the answer of the line after this one.
        m_answerKnown = false;
        // The doubt moves down the list: if one answer never came, each later one belongs a line
        // further on, until a line is taken with none behind it.
        m_awaitedAnswers.first().mayHaveBeenAnswered = true;
    } else {
        // No line waits after this one: the answer can only be its own.
        m_answersMayLag = false;
    }
    // The owner went away: nobody is waiting for this answer any more.
    m_answerUnclaimed = awaited.owned && !awaited.owner;
    // Null also when the line was written without an owner; m_answerUnclaimed is false in that
    // case.
    return awaited.owner.data();
}

void CBrokerage::sendBinaryUnlog(quint16 messageId, const QString& port)
{
    writeWhenConnected(LogRequest::binaryUnlog(messageId, LogRequest::portCodeOrThisPort(port)));
}

void CBrokerage::sendAsciiUnlog(quint16 messageId, const QString& port)
{
    const QString messageName = CMessageDatabase::messageNameById(messageId);
    // An ASCII UNLOG names its message, so an id without a name in the database cannot be
    // cancelled this way.
    if (messageName.isEmpty())
        return;
    const QByteArray request = LogRequest::asciiUnlog(messageName, asciiPortText(port));
    if (request.isEmpty()) {
        qCDebug(lcConnection) << "ASCII UNLOG of" << messageName << "refused: port text" << port
                 << "is not a port name";
        return;
    }
    writeWhenConnected(request);
}

void CBrokerage::sendCommand(const QString& command)
{
    // No line end is added; the command must bring its own.
    writeWhenConnected(command.toLatin1());
}

bool CBrokerage::sendCommand(const QString& command, QObject* answerOwner, int answerWaitMs)
{
    return writeWhenConnected(command.toLatin1(), answerOwner, answerWaitMs);
}

void CBrokerage::sendText(const QString& text)
{
    // Unlike sendCommand, this does not ask whether the device is connected, and it encodes the
    // text in the local 8-bit encoding instead of Latin-1.
    writeAlways(text.toLocal8Bit());
}

void CBrokerage::sendText(const QString& text, QObject* answerOwner)
{
    writeAlways(text.toLocal8Bit(), answerOwner, answerOwner ? kOwnedAnswerWaitMs : kAnswerWaitMs);
}

void CBrokerage::sendText(const QString& text, QObject* answerOwner, int answerWaitMs)
{
    writeAlways(text.toLocal8Bit(), answerOwner, answerWaitMs);
}

void CBrokerage::addListener(QObject* listener)
{
    if (!listener || m_listeners.contains(listener))
        return;
    // The listeners are called in the order they were added and are not owned.
    m_listeners.append(listener);
}

void CBrokerage::removeListener(QObject* listener)
{
    m_listeners.removeOne(listener);
}

// --- free functions --------------------------------------------------------------

bool isCommandAnswer(const QByteArray& message)
{
    // Six characters suffice, the length of "<ERROR", the longer of the two.
    const QByteArray start = message.trimmed().left(6).toUpper();
    return start.startsWith("<OK") || start.startsWith("<ERROR");
}

QString asciiHeaderField(const QByteArray& message, int index)
{
    const QString text = QString::fromLatin1(message);
    if (!text.startsWith(QLatin1Char('#')) || index < 0)
        return QString();
    // Without a ";" indexOf gives -1, and left(-1) keeps the whole text. Empty fields hold their
    // place: in "#A,,B;1" field 0 is "A", field 1 is empty and field 2 is "B".
    const QString header = text.left(text.indexOf(QLatin1Char(';'))).mid(1);
    const QStringList parts = header.split(QLatin1Char(','), Qt::KeepEmptyParts);
    return index < parts.size() ? parts.at(index) : QString();
}
