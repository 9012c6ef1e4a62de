/*
 * Reads message definitions from an XML file into one process-wide catalogue and answers lookups
 * by name, id, category, access word and port. load() parses the file, then derives the public
 * names and the two indexes, so lookups by name or id find messages only after it has run.
 * Parameter lists are kept apart from the catalogue, in m_parameters, keyed by message id. The
 * parser carries the current message name and type id from one element to the next, which makes
 * the element order in the file matter. No lock guards the catalogue.
 */
#include "CMessageDatabase.h"

#include <QDomDocument>
#include <QDomElement>
#include <QFile>
#include <QHash>
#include <QMetaEnum>

namespace {

// The catalogue shared by the whole process. Filled by CMessageDatabase::load,
// emptied of its messages by CMessageDatabase::clear.
struct Catalogue
{
    // Owns the messages; both indexes below hold the same pointers without owning them.
    QList<Message*> messages;                 // load order
    QMap<QString, QStringList> categories;    // category word -> names, file order
    QMap<QString, QStringList> access;        // access word -> names, file order
    QMap<QString, QStringList> triggers;      // log type word -> trigger words
    QMap<qint32, QString> ports;              // port code -> port name
    QStringList publicNames;
    // Scratch list that allMessageNames() refills on each call.
    QStringList names;
    // Indexes over `messages` that answer the same first match in load order.
    QHash<QString, Message*> firstByLowerName;
    QHash<quint16, Message*> firstById;

    // Released at process exit when nobody cleared the catalogue first.
    ~Catalogue() { qDeleteAll(messages); }
};

Catalogue& catalogue()
{
    static Catalogue c;
    return c;
}

// The position is the number a Category element holds: 3 stands for "Commands". kCategoryCount
// must equal the number of words.
const char* const kCategoryWords[] = {"Position", "Measurement", "Navigation", "Commands", "Others"};
constexpr int kCategoryCount = 5;
const QString kDebugAccess = QStringLiteral("DEBUG");

// Text that is no unsigned 32-bit number, such as "", "-5" or "4294967296", reads as 0, just like
// a real 0.
quint32 readUnsigned(const QString& text)
{
    bool ok = false;
    const quint32 value = text.trimmed().toUInt(&ok);
    return ok ? value : 0;
}

qint32 readSigned(const QString& text)
{
    bool ok = false;
    const qint32 value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

// Null when no message has the name. The pointer belongs to the catalogue and dangles once clear()
// has run.
Message* firstMatching(const QString& name)
{
    return catalogue().firstByLowerName.value(name.toLower(), nullptr);
}

// Has to run after the message list changes, or lookups miss new messages. A key already present
// is left alone, since insert would replace it: of two messages with the same id, the one loaded
// first answers.
void rebuildIndexes()
{
    Catalogue& c = catalogue();
    c.firstByLowerName.clear();
    c.firstById.clear();
    for (Message* m : qAsConst(c.messages)) {
        const QString key = m->name.toLower();
        if (!c.firstByLowerName.contains(key))
            c.firstByLowerName.insert(key, m);
        if (!c.firstById.contains(m->id))
            c.firstById.insert(m->id, m);
    }
}

bool containsIgnoringCase(const QStringList& list, const QString& name)
{
    return list.contains(name, Qt::CaseInsensitive);
}

} // namespace

// The word must match exactly, in upper case and without surrounding blanks; anything else gives
// eStorageUnknown.
eStorageType storageTypeFromString(const QString& word)
{
    static const QMap<QString, eStorageType> table = {
        {QStringLiteral("SIMPLE"), eStorageSimple},
        {QStringLiteral("FIXEDARRAY"), eStorageFixedArray},
        {QStringLiteral("VARARRAY"), eStorageVarArray},
        {QStringLiteral("ENUM"), eStorageEnum},
        {QStringLiteral("CLASS"), eStorageClass},
        {QStringLiteral("CLASSARRAY"), eStorageClassArray},
        {QStringLiteral("STRING"), eStorageString},
        {QStringLiteral("INDEXOF"), eStorageIndexOf},
    };
    return table.value(word, eStorageUnknown);
}

CMessageDatabase::CMessageDatabase() = default;

// The messages belong to the shared catalogue, so they outlive this object.
CMessageDatabase::~CMessageDatabase() = default;

void CMessageDatabase::load(const QString& path)
{
    m_path = path;
    Catalogue& c = catalogue();
    c.messages.clear();
    c.categories.clear();
    c.names.clear();
    c.triggers.clear();

    const QStringList synchTriggers = {"OnTime", "OnNext", "Once", "OnMark"};
    const QStringList asynchTriggers = {"OnNew", "OnChanged", "OnTime", "Once", "OnMark"};
    // The keys are compared exactly with a message's EtherType text in triggersFor(). Only this
    // first group offers OnNext; only the second offers OnNew and OnChanged.
    for (const char* word : {"SYNCH", "STATIC", "POLLED"})
        c.triggers.insert(QString::fromLatin1(word), synchTriggers);
    for (const char* word : {"ASYNCH", "COLLECTION", "COLLECTION_RESPONSE", "RESPONSE"})
        c.triggers.insert(QString::fromLatin1(word), asynchTriggers);

    // The order is fixed: the public names come from the access lists and the indexes from the
    // message list, both filled here.
    readDefinitions();
    buildPublicNameList();
    rebuildIndexes();
}

// Categories, access lists, triggers and ports stay, so lookups in them go on answering. The
// indexes must go together with the messages, whose pointers they hold.
void CMessageDatabase::clear()
{
    Catalogue& c = catalogue();
    qDeleteAll(c.messages);
    c.messages.clear();
    c.firstByLowerName.clear();
    c.firstById.clear();
    m_parameters.clear();
}

void CMessageDatabase::readDefinitions()
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QDomDocument document;
    // A file that can't be opened or parsed adds no message and reports nothing to the caller.
    if (!document.setContent(&file)) {
        file.close();
        return;
    }
    file.close();

    Catalogue& c = catalogue();
    // Grows by one name per Category element; the whole list then replaces the map entry, so the
    // names stay in file order.
    QStringList runningCategories[kCategoryCount];

    const QDomElement root = document.firstChildElement();
    for (QDomNode node = root.firstChild(); !node.isNull(); node = node.nextSibling()) {
        if (!node.isElement() || node.toElement().tagName() != QLatin1String("Message"))
            continue;
        auto* message = new Message;
        // Children are handled in file order. MsgName must come before Category, AccessString and
        // MsgStyle, which file under m_currentName, and Id before Param, which is stored under
        // message->id as it is by then.
        for (QDomElement child = node.firstChildElement(); !child.isNull();
             child = child.nextSiblingElement()) {
            const QString tag = child.tagName();
            const QString text = child.text();
            if (tag == QLatin1String("Id")) {
                if (!text.trimmed().isEmpty())
                    message->id = quint16(readUnsigned(text));
            } else if (tag == QLatin1String("MsgName")) {
                // Cleared first, so that an empty MsgName doesn't file the following entries under
                // the previous message's name.
                m_currentName.clear();
                const QString trimmed = text.trimmed();
                if (!trimmed.isEmpty()) {
                    m_currentName = trimmed;
                    message->name = trimmed;
                }
            } else if (tag == QLatin1String("EtherType")) {
                if (!text.trimmed().isEmpty())
                    message->etherType = text.trimmed();
            } else if (tag == QLatin1String("Hidden")) {
                if (!text.trimmed().isEmpty())
                    message->hidden = text.trimmed() == QLatin1String("TRUE");
            } else if (tag == QLatin1String("Category")) {
                // Numbers outside 0 to 4 are ignored, which also keeps the array index in range.
                const qint32 category = readSigned(text);
                if (category >= 0 && category < kCategoryCount) {
                    runningCategories[category].append(m_currentName);
                    c.categories.insert(QString::fromLatin1(kCategoryWords[category]),
                                        runningCategories[category]);
                }
            } else if (tag == QLatin1String("AccessString")) {
                c.access[text].append(m_currentName);
            } else if (tag == QLatin1String("MsgStyle")) {
                // Kept as text; applyMessageStyle() turns it into an enumerator on request.
                message->styleByName.insert(m_currentName, text);
                message->styleText = text;
            } else if (tag == QLatin1String("Param")) {
                readParam(child, message->id);
            } else if (tag == QLatin1String("MsgDefCRC")) {
                message->msgDefCrc = quint16(readUnsigned(text));
            } else if (tag == QLatin1String("NoOfParams")) {
                message->noOfParams = quint16(readUnsigned(text));
            }
        }
        registerMessage(message);
    }
    // Needs the parameters of the whole file, hence after the loop.
    extractPortEnumeration();
}

void CMessageDatabase::readParam(const QDomElement& paramElement, quint32 messageId)
{
    MessageParam param;
    param.messageId = messageId;
    for (QDomElement child = paramElement.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        const QString tag = child.tagName();
        const QString text = child.text();
        if (tag == QLatin1String("ClassId")) {
            param.classId = readUnsigned(text);
        } else if (tag == QLatin1String("ElemId")) {
            param.elemId = readUnsigned(text);
        } else if (tag == QLatin1String("TypeId")) {
            // Remembered as the key for the BaseTypeId elements that follow, so TypeId has to
            // precede them.
            param.typeId = readUnsigned(text);
            m_currentTypeId = param.typeId;
        } else if (tag == QLatin1String("BaseTypeId")) {
            param.baseTypes.insert(m_currentTypeId, readUnsigned(text));
        } else if (tag == QLatin1String("StorageType")) {
            param.storageType = storageTypeFromString(text);
        } else if (tag == QLatin1String("Length")) {
            param.length = readUnsigned(text);
        } else if (tag == QLatin1String("ArrayLength")) {
            param.arrayLength = readUnsigned(text);
        } else if (tag == QLatin1String("ConversionString")) {
            // Cut to one byte less than the array, leaving room for the terminating zero.
            const QByteArray bytes = text.toUtf8().left(int(sizeof(param.conversion)) - 1);
            memcpy(param.conversion, bytes.constData(), size_t(bytes.size()));
            param.conversion[bytes.size()] = '\0';
        } else if (tag == QLatin1String("EnumsList")) {
            readEnumsList(param, child);
        } else if (tag == QLatin1String("BlockValue")) {
            param.blockValue = readSigned(text);
        }
    }
    m_parameters[messageId].append(param);
}

// Entries come in groups of three siblings: EValue, one node that is stepped
// over, and Enum.
void CMessageDatabase::readEnumsList(MessageParam& param, const QDomElement& enumsList)
{
    QDomNode node = enumsList.firstChild();
    while (!node.isNull()) {
        // Skips text or comment nodes in front of a group; inside a group every node counts.
        if (!node.isElement()) {
            node = node.nextSibling();
            continue;
        }
        const QDomElement valueElement = node.toElement();
        const qint32 value = valueElement.tagName() == QLatin1String("EValue")
                                 ? readSigned(valueElement.text())
                                 : 0;
        // For the siblings EValue "3", X, Enum "COM3" this lands on Enum and stores 3 -> "COM3".
        // In a group cut short, nextSibling() of a null node is null again, so the name stays
        // empty and the loop ends.
        const QDomNode nameNode = node.nextSibling().nextSibling();
        QString name;
        if (nameNode.isElement() && nameNode.toElement().tagName() == QLatin1String("Enum"))
            name = nameNode.toElement().text();
        // A value that occurs twice keeps the later name.
        param.enumeration.insert(value, name);
        node = nameNode.isNull() ? QDomNode() : nameNode.nextSibling();
    }
}

void CMessageDatabase::registerMessage(Message* message)
{
    QList<Message*>& messages = catalogue().messages;
    // Compares pointers, not names: two messages with the same name are both kept.
    if (!messages.contains(message))
        messages.append(message);
}

void CMessageDatabase::extractPortEnumeration()
{
    const auto it = m_parameters.constFind(1);
    if (it == m_parameters.constEnd())
        return;
    for (const MessageParam& param : it.value()) {
        // The first parameter of message 1 with these three ids supplies the port table. Without a
        // match the table stays as it was.
        if (param.classId == 37 && param.elemId == 2 && param.typeId == 38) {
            catalogue().ports = param.enumeration;
            return;
        }
    }
}

void CMessageDatabase::buildPublicNameList()
{
    Catalogue& c = catalogue();
    c.publicNames.clear();
    // A name listed under several access words appears several times. One listed under DEBUG and
    // another word still counts as public.
    for (auto it = c.access.constBegin(); it != c.access.constEnd(); ++it) {
        if (it.key() != kDebugAccess)
            c.publicNames.append(it.value());
    }
}

QList<MessageParam> CMessageDatabase::parametersOf(quint16 messageId) const
{
    return m_parameters.value(messageId);
}

// 0 means no such message, so it can't be told from a message whose id is 0.
quint16 CMessageDatabase::messageIdByName(const QString& name)
{
    const Message* m = firstMatching(name);
    return m ? m->id : 0;
}

QString CMessageDatabase::messageNameById(quint16 id)
{
    const Message* m = catalogue().firstById.value(id, nullptr);
    return m ? m->name : QString();
}

QStringList CMessageDatabase::allMessageNames()
{
    Catalogue& c = catalogue();
    c.names.clear();
    for (const Message* m : qAsConst(c.messages))
        c.names.append(m->name);
    return c.names;
}

int CMessageDatabase::portValueByName(const QString& portName)
{
    // Only the wanted name is upper-cased, so a stored name with lower-case letters is never
    // found. The map runs by ascending code: of two equal names the lower code wins.
    const QString wanted = portName.toUpper();
    const QMap<qint32, QString>& ports = catalogue().ports;
    for (auto it = ports.constBegin(); it != ports.constEnd(); ++it) {
        if (it.value() == wanted)
            return it.key();
    }
    return -1;
}

QString CMessageDatabase::portNameByValue(int portCode)
{
    return catalogue().ports.value(portCode);
}

QStringList CMessageDatabase::triggersFor(const QString& messageName)
{
    const Catalogue& c = catalogue();
    // Walks the list instead of using the index: when the first message of that name has an
    // EtherType without triggers, a later one of the same name may still supply them.
    for (const Message* m : c.messages) {
        if (m->name.compare(messageName, Qt::CaseInsensitive) != 0)
            continue;
        const auto it = c.triggers.constFind(m->etherType);
        if (it != c.triggers.constEnd())
            return it.value();
    }
    return {};
}

// Unknown messages and the remaining log types, such as "POLLED", get "ONCE".
QString CMessageDatabase::defaultTriggerFor(const QString& messageName)
{
    const Message* m = firstMatching(messageName);
    const QString etherType = m ? m->etherType : QString();
    if (etherType.compare(QLatin1String("ASYNCH"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("ONCHANGED");
    if (etherType.compare(QLatin1String("SYNCH"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("ONTIME");
    return QStringLiteral("ONCE");
}

QString CMessageDatabase::categoryOfMessage(const QString& messageName, const QString& skippedCategory)
{
    if (messageName.isEmpty())
        return {};
    const QMap<QString, QStringList>& categories = catalogue().categories;
    // The map is sorted by category word, not by number. A message in both "Position" and
    // "Commands" yields "Commands", or "Position" when "Commands" is skipped.
    for (auto it = categories.constBegin(); it != categories.constEnd(); ++it) {
        if (it.key() == skippedCategory)
            continue;
        if (containsIgnoringCase(it.value(), messageName))
            return it.key();
    }
    return {};
}

QString CMessageDatabase::messageCategory(const QString& messageName)
{
    return categoryOfMessage(messageName, QString());
}

QMap<QString, QStringList> CMessageDatabase::messageCategories()
{
    return catalogue().categories;
}

bool CMessageDatabase::isPublicMessage(const QString& messageName)
{
    if (messageName.isEmpty())
        return false;
    return containsIgnoringCase(publicMessageNames(), messageName);
}

QStringList CMessageDatabase::publicMessageNames()
{
    return catalogue().publicNames;
}

QStringList CMessageDatabase::messagesWithAccess(const QString& accessWord)
{
    return catalogue().access.value(accessWord);
}

// An unknown message counts as not hidden.
bool CMessageDatabase::isHiddenMessage(const QString& messageName)
{
    const Message* m = firstMatching(messageName);
    return m && m->hidden;
}

// Sets the style on the shared message, so other users of the catalogue see it too. The result
// tells whether the message now has the compressed style, not whether a style was applied.
bool CMessageDatabase::applyMessageStyle(const QString& messageName)
{
    Message* m = firstMatching(messageName);
    if (!m)
        return false;
    // This key is case-sensitive, unlike the search above: a name in different case finds the
    // message but not its style, and the result is false.
    const auto it = m->styleByName.constFind(messageName);
    if (it == m->styleByName.constEnd())
        return false;
    const QMetaEnum styles = QMetaEnum::fromType<Message::msgStyle>();
    bool known = false;
    const int value = styles.keyToValue(it.value().toLatin1().constData(), &known);
    // An unknown style word leaves the present style, which then decides the result.
    if (known)
        m->setStyle(Message::msgStyle(value));
    return m->style() == Message::ZNR4_COMPRESSED_STYLE;
}
