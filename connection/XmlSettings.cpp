/*
 * Finds, edits and saves settings held in XML files. Lookups return the first match in document
 * order or a null element; setters change only an element that exists and tell through their
 * changed flag whether the text differed, while the getOrCreate functions add what is missing.
 * Saving turns the document into bytes in memory and then replaces the file in one step, so a
 * failed save leaves the previous contents. Saving and loading for a rewrite share a set of failed
 * paths, through which a problem reaches the handler once until a save of that file succeeds.
 */
#include "XmlSettings.h"

#include "ConnectionLogCategory.h"

#include <QDebug>
#include <QDir>
#include <QDomNodeList>
#include <QFile>
#include <QDomText>
#include <QBuffer>
#include <QSaveFile>
#include <QSet>
#include <QTextStream>

#include <cerrno>
#include <cstring>

#include "ConnectionLogCategory.h"

namespace {

const int kIndentSpaces = 4;

std::function<void(QSaveFile&)>& saveInterceptor()
{
    // Called between flush and commit, when the new bytes are written but the old file still
    // stands.
    static std::function<void(QSaveFile&)> interceptor;
    return interceptor;
}

qint64& writeLimitForTesting()
{
    // Negative means no limit; 0 lets no byte through.
    static qint64 limit = -1;
    return limit;
}

SettingsFileProblemHandler& problemHandler()
{
    static SettingsFileProblemHandler handler;
    return handler;
}

// Files whose failed save the user has been told about; a file is told again
// only after a save of it succeeded in between.
QSet<QString>& reportedFailures()
{
    static QSet<QString> paths;
    return paths;
}

// A settings file's failure is told once, until a save of it succeeds again.
void reportOnce(const QString& filePath, const QString& message)
{
    // Paths are compared as text, so two spellings of one file are told separately.
    if (reportedFailures().contains(filePath))
        return;
    // Noted before the handler runs, so a further failure it sets off for the same file is not
    // told again.
    reportedFailures().insert(filePath);
    reportSettingsFileProblem(message);
}

// Writes all of `bytes`, as far as the test limit lets it; the count written.
qint64 writeAll(QSaveFile& file, const QByteArray& bytes, QString& error)
{
    const qint64 limit = writeLimitForTesting();
    if (limit < 0 || bytes.size() <= limit) {
        // Cleared so that a value left by an earlier call is not given as the reason.
        errno = 0;
        const qint64 written = file.write(bytes);
        error = fileFailureReason(file, errno);
        return written;
    }
    // With a limit of 100 and 250 bytes, 100 are written and the count falls short, as on a full
    // disk; the caller sees it by comparing sizes.
    const qint64 written = file.write(bytes.constData(), limit);
    error = QString::fromLocal8Bit(std::strerror(ENOSPC));
    return written;
}

bool matches(const QDomElement& element, const XmlAttributes& attributes)
{
    // An element without attributes never matches, not even an empty set. Further attributes on
    // the element are ignored, and a missing one reads as empty text, so it equals an empty value
    // asked for.
    if (!element.hasAttributes())
        return false;
    for (auto it = attributes.cbegin(); it != attributes.cend(); ++it) {
        if (element.attribute(it.key()) != it.value())
            return false;
    }
    return true;
}

// The first element with the tag in `elements` (document order) matching the set.
QDomElement firstMatching(const QDomNodeList& elements, const XmlAttributes& attributes)
{
    for (int i = 0; i < elements.count(); ++i) {
        const QDomElement element = elements.at(i).toElement();
        if (matches(element, attributes))
            return element;
    }
    return QDomElement();
}

// Puts `text` into the element's first text child, or appends one when its
// first child is not text.
void setTextOf(QDomDocument& document, QDomElement& element, const QString& text, bool& changed)
{
    const QDomNode first = element.firstChild();
    if (first.isNull() || !first.isText()) {
        element.appendChild(document.createTextNode(text));
        changed = true;
        return;
    }
    // A handle on the same node, not a copy: setData changes the document itself. The changed flag
    // is only ever raised here, so callers clear it first.
    QDomText textNode = first.toText();
    if (textNode.data() != text) {
        textNode.setData(text);
        changed = true;
    }
}

QDomElement firstOrAppended(QDomDocument& document, QDomNode parent, const QString& tag)
{
    // Looks at direct children only, unlike elementsByTagName, which goes down to any depth.
    QDomElement element = parent.firstChildElement(tag);
    if (element.isNull()) {
        element = document.createElement(tag);
        parent.appendChild(element);
    }
    return element;
}

} // namespace

QDomElement topLevelElement(QDomDocument& document, const QString& tag)
{
    // The whole document is searched, so an element already nested further down is returned
    // instead of a new one being made.
    QDomElement element = firstElementByTagName(document, tag);
    if (element.isNull()) {
        element = document.createElement(tag);
        // A document holds one root. A file whose root has another name (one an
        // older version wrote, say) keeps it, and the new element goes inside
        // it: a second root would leave a file that no longer parses, and
        // every later read and save would give up on it.
        QDomElement root = document.documentElement();
        if (root.isNull())
            document.appendChild(element);
        else
            root.appendChild(element);
    }
    return element;
}

QDomElement firstElementByTagName(const QDomDocument& document, const QString& tag)
{
    if (document.isNull())
        return QDomElement();
    return document.elementsByTagName(tag).item(0).toElement();
}

bool hasElement(const QDomDocument& document, const QString& tag)
{
    return !firstElementByTagName(document, tag).isNull();
}

QString elementText(const QDomDocument& document, const QString& tag)
{
    // A missing element and an empty one both give empty text; hasElement tells them apart.
    return firstElementByTagName(document, tag).text();
}

void setElementText(QDomDocument& document, const QString& tag, const QString& text, bool& changed)
{
    // Stays false when the tag is missing, as nothing is created, and when the text is already the
    // same.
    changed = false;
    QDomElement element = firstElementByTagName(document, tag);
    if (!element.isNull())
        setTextOf(document, element, text, changed);
}

QDomElement findElementByAttributes(const QDomDocument& document, const QString& tag,
                                    const XmlAttributes& attributes)
{
    if (document.isNull())
        return QDomElement();
    return firstMatching(document.elementsByTagName(tag), attributes);
}

bool hasAttributedElement(const QDomDocument& document, const QString& tag,
                          const XmlAttributes& attributes)
{
    return !findElementByAttributes(document, tag, attributes).isNull();
}

// Only the first element matching the attributes is searched, at any depth: a child held by a
// later match is not found.
QDomElement findChildOfAttributedElement(const QDomDocument& document, const QString& tag,
                                         const XmlAttributes& attributes, const QString& childTag)
{
    const QDomElement element = findElementByAttributes(document, tag, attributes);
    if (element.isNull())
        return QDomElement();
    return element.elementsByTagName(childTag).item(0).toElement();
}

bool hasChildOfAttributedElement(const QDomDocument& document, const QString& tag,
                                 const XmlAttributes& attributes, const QString& childTag)
{
    return !findChildOfAttributedElement(document, tag, attributes, childTag).isNull();
}

QString childElementText(const QDomDocument& document, const QString& tag,
                         const XmlAttributes& attributes, const QString& childTag)
{
    return findChildOfAttributedElement(document, tag, attributes, childTag).text();
}

void setChildElementText(QDomDocument& document, const QString& tag, const XmlAttributes& attributes,
                         const QString& childTag, const QString& text, bool& changed)
{
    changed = false;
    QDomElement child = findChildOfAttributedElement(document, tag, attributes, childTag);
    if (!child.isNull())
        setTextOf(document, child, text, changed);
}

QDomElement getOrCreateChildElement(QDomDocument& document, const QString& parentTag,
                                    const QString& childTag)
{
    const QDomElement parent = topLevelElement(document, parentTag);
    return firstOrAppended(document, parent, childTag);
}

// Asked twice for the same three tags, it returns the same element, since each level is looked for
// before it is added.
QDomElement getOrCreateGrandChildElement(QDomDocument& document, const QString& tag1,
                                         const QString& tag2, const QString& tag3)
{
    const QDomElement first = topLevelElement(document, tag1);
    const QDomElement second = firstOrAppended(document, first, tag2);
    return firstOrAppended(document, second, tag3);
}

QDomElement getOrCreateAttributedChildElement(QDomDocument& document, const QString& rootTag,
                                              const QString& elementTag, const XmlAttributes& attributes,
                                              const QString& childTag)
{
    QDomElement root = topLevelElement(document, rootTag);
    QDomElement element = firstMatching(root.elementsByTagName(elementTag), attributes);
    if (element.isNull()) {
        element = document.createElement(elementTag);
        // The attributes asked for go on the new element, by which a later lookup recognises it.
        for (auto it = attributes.cbegin(); it != attributes.cend(); ++it)
            element.setAttribute(it.key(), it.value());
        root.appendChild(element);
    }
    const QDomElement existing = element.elementsByTagName(childTag).item(0).toElement();
    if (!existing.isNull())
        return existing;
    QDomElement child = document.createElement(childTag);
    element.appendChild(child);
    return child;
}

// False covers a missing, unreadable, empty or malformed file alike, without a message, and leaves
// the document empty.
bool loadXmlDocument(const QString& filePath, QDomDocument& document)
{
    document.clear();
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    const QByteArray contents = file.readAll();
    if (contents.isEmpty() || !document.setContent(contents)) {
        document.clear();
        return false;
    }
    return true;
}

// Unlike loadXmlDocument, tells apart a file that may be written afresh from one that must not be
// replaced. True with an empty document means the file is missing or blank; false means it exists
// but could not be read or parsed, and a caller that saved anyway would wipe out its contents.
bool loadXmlDocumentToRewrite(const QString& filePath, QDomDocument& document)
{
    document.clear();
    QFile file(filePath);
    if (!file.exists())
        return true;
    // The save that wanted the file does not happen: the user is told, once.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qCDebug(lcConnection) << "Settings file cannot be read; left unchanged:" << filePath << file.errorString();
        reportOnce(filePath,
                   QStringLiteral("The settings file \"%1\" cannot be read (%2), so it is left as it is and the "
                                  "changes are not stored. Check the file's permissions.")
                       .arg(QDir::toNativeSeparators(filePath), file.errorString()));
        return false;
    }
    const QByteArray contents = file.readAll();
    // Blank contents skip the parser, which would reject them.
    if (!contents.trimmed().isEmpty() && !document.setContent(contents)) {
        qCDebug(lcConnection) << "Settings file is not well-formed; left unchanged:" << filePath;
        document.clear();
        reportOnce(filePath,
                   QStringLiteral("The settings file \"%1\" is damaged, so it is left as it is and the changes are "
                                  "not stored. Move it aside to have a new one written.")
                       .arg(QDir::toNativeSeparators(filePath)));
        return false;
    }
    return true;
}

QString fileFailureReason(const QFileDevice& file, int errorNumber)
{
    // QIODevice's text for "no reason given"; Qt leaves it after a short
    // write or flush, which is what a full disk brings.
    static const QString noReason = QFile().errorString();
    // The device's own text comes first, then the system's text for the error number. With
    // neither, the generic text is returned.
    const QString own = file.errorString();
    if (!own.isEmpty() && own != noReason)
        return own;
    return errorNumber != 0 ? QString::fromLocal8Bit(std::strerror(errorNumber)) : own;
}

// The bytes go to a temporary file that commit puts in the place of the old one, so a failure
// before that leaves the target as it was. The errorText pointer may be null and is written only
// on failure.
bool writeFileAtomically(const QString& filePath, const QByteArray& bytes, QString* errorText, bool asText)
{
    QSaveFile file(filePath);
    const auto fail = [&](const QString& text) {
        if (errorText)
            *errorText = text;
        file.cancelWriting();
        return false;
    };
    errno = 0;
    if (!file.open(asText ? QIODevice::WriteOnly | QIODevice::Text : QIODevice::WriteOnly))
        return fail(fileFailureReason(file, errno));
    // QSaveFile buffers: a write that "succeeds" may still fail when the
    // buffer reaches the disk, so the count, the flush and the device's error
    // are all checked before the new file may replace the old one.
    QString writeError;
    const qint64 written = writeAll(file, bytes, writeError);
    if (written != bytes.size())
        return fail(writeError);
    errno = 0;
    if (!file.flush() || file.error() != QFileDevice::NoError)
        return fail(fileFailureReason(file, errno));
    if (saveInterceptor())
        saveInterceptor()(file);
    errno = 0;
    // commit closes the file whether or not it succeeds, so there is nothing left to cancel.
    if (!file.commit()) {
        if (errorText)
            *errorText = fileFailureReason(file, errno);
        return false;
    }
    return true;
}

bool saveXmlDocument(const QDomDocument& document, const QString& filePath)
{
    QByteArray bytes;
    {
        // Written to memory first, so the file step has a known size to check against. The block
        // ends stream and buffer before the bytes are used.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly | QIODevice::Text);
        QTextStream stream(&buffer);
        stream.setCodec("UTF-8"); // the declaration's encoding, if any, replaces it
        document.save(stream, kIndentSpaces);
        stream.flush();
    }
    QString error;
    if (!writeFileAtomically(filePath, bytes, &error)) {
        qCDebug(lcConnection) << "Unable to write settings file" << filePath << ":" << error << "- the previous file is kept";
        reportOnce(filePath,
                   QStringLiteral("The settings file \"%1\" could not be saved (%2). Its previous contents are kept; "
                                  "the changes are not stored. Free some disk space or check the folder's permissions.")
                       .arg(QDir::toNativeSeparators(filePath), error));
        return false;
    }
    // Also clears a mark set by loadXmlDocumentToRewrite, so the next failure of either kind is
    // told again.
    reportedFailures().remove(filePath);
    return true;
}

void setSettingsFileProblemHandler(SettingsFileProblemHandler handler)
{
    problemHandler() = std::move(handler);
}

void reportSettingsFileProblem(const QString& message)
{
    // Without a handler the message is dropped.
    if (problemHandler())
        problemHandler()(message);
}

void setSaveXmlInterceptorForTesting(std::function<void(QSaveFile&)> interceptor)
{
    saveInterceptor() = std::move(interceptor);
}

// The limit stays set for later saves until a negative count lifts it again.
void setSaveWriteLimitForTesting(qint64 bytes)
{
    writeLimitForTesting() = bytes;
}
