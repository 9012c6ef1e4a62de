#pragma once

#include <functional>

#include <QDomDocument>
#include <QDomElement>
#include <QMap>
#include <QString>

class QFileDevice;
class QSaveFile;

// Finding, creating and updating the elements of the XML settings files
// (".orv") and saving them, so every window and panel keeps its settings by the
// same rules. Tag look-ups search the whole document in document order and use
// the first element found; the get-or-create helpers look for each level only
// below the element of the level above, so one connection's element is never
// written into another's. None of them reports errors: a missing element gives
// a null element, an empty text, false or no change. `changed` is set to false
// on entry and to true only when the document was modified.

// Attribute name to value; an element matches when it has at least one
// attribute and each entry's attribute (empty when absent) equals the value.
using XmlAttributes = QMap<QString, QString>;

QDomElement firstElementByTagName(const QDomDocument& document, const QString& tag);
bool hasElement(const QDomDocument& document, const QString& tag);
QString elementText(const QDomDocument& document, const QString& tag);
void setElementText(QDomDocument& document, const QString& tag, const QString& text, bool& changed);

QDomElement findElementByAttributes(const QDomDocument& document, const QString& tag,
                                    const XmlAttributes& attributes);
bool hasAttributedElement(const QDomDocument& document, const QString& tag,
                          const XmlAttributes& attributes);

// The first descendant with `childTag` of the first matching `tag` element.
QDomElement findChildOfAttributedElement(const QDomDocument& document, const QString& tag,
                                         const XmlAttributes& attributes, const QString& childTag);
bool hasChildOfAttributedElement(const QDomDocument& document, const QString& tag,
                                 const XmlAttributes& attributes, const QString& childTag);
QString childElementText(const QDomDocument& document, const QString& tag,
                         const XmlAttributes& attributes, const QString& childTag);
void setChildElementText(QDomDocument& document, const QString& tag, const XmlAttributes& attributes,
                         const QString& childTag, const QString& text, bool& changed);

// The first `tag` element; when there is none, a new one made the root, or
// put inside the root when the document has one (of another name), so that
// the document never gets a second root. Every writer of a settings file
// makes its top element here.
QDomElement topLevelElement(QDomDocument& document, const QString& tag);
// The first `parentTag` element (appended to the document when there is none)
// and its first `childTag` child (appended to it when it has none).
QDomElement getOrCreateChildElement(QDomDocument& document, const QString& parentTag,
                                    const QString& childTag);
// The same over three levels; returns the `tag3` element.
QDomElement getOrCreateGrandChildElement(QDomDocument& document, const QString& tag1,
                                         const QString& tag2, const QString& tag3);
// The first `rootTag` element (or a new one appended to the document); the
// first `elementTag` element below it matching `attributes` (or a new one with
// those attributes appended to it); its first `childTag` descendant (or a new
// child appended to it).
QDomElement getOrCreateAttributedChildElement(QDomDocument& document, const QString& rootTag,
                                              const QString& elementTag, const XmlAttributes& attributes,
                                              const QString& childTag);

// Writes `bytes` to a temporary file beside `filePath` that replaces the old
// file only once every byte is written and flushed without error: after the
// call the file holds either its old bytes or the new ones. False (with the
// reason in `errorText`) when the old file was kept. Reports nothing.
// With `asText` the file is opened in text mode (the platform's line ends).
bool writeFileAtomically(const QString& filePath, const QByteArray& bytes, QString* errorText = nullptr,
                         bool asText = false);
// Why an operation on `file` failed, for the user: the device's own reason,
// or the system's (the text of `errorNumber`, errno right after the failed
// call) where Qt gives none, as after a short write to a full disk.
QString fileFailureReason(const QFileDevice& file, int errorNumber);

// Writes the document, indented by 4 spaces per level, in the encoding its XML
// declaration names (UTF-8 without one), through writeFileAtomically. False
// when nothing was saved (the folder is missing, the file cannot be written,
// the disk is full or the commit failed); the old file is then kept and the
// user is told through reportSettingsFileProblem, once per file until a save
// of it succeeds again.
bool saveXmlDocument(const QDomDocument& document, const QString& filePath);
// A settings file could not be saved or read and the user should know: the
// message is passed to the handler the application installs (it shows it);
// without one it is only logged. GUI thread only.
using SettingsFileProblemHandler = std::function<void(const QString& message)>;
void setSettingsFileProblemHandler(SettingsFileProblemHandler handler);
void reportSettingsFileProblem(const QString& message);

// Reads the file into `document`; false when it does not open, is empty or
// does not parse (the document is then left empty).
bool loadXmlDocument(const QString& filePath, QDomDocument& document);
// Reads a settings file that a save is about to rewrite into `document`:
// true with an empty document when there is no file or it holds only blanks.
// False when the file is there but cannot be read or is not XML: it holds what
// the user or the other connections stored, so the save must leave it alone,
// and the settings-file problem handler is told so once.
bool loadXmlDocumentToRewrite(const QString& filePath, QDomDocument& document);

// Test seam: called with the pending file after the content has been written
// and before it replaces the old one (cancelWriting() there acts out a crash
// between the two). Pass an empty function to remove it. GUI thread only.
void setSaveXmlInterceptorForTesting(std::function<void(QSaveFile&)> interceptor);
// Test seam acting out a full disk: every atomic write stores at most `bytes`
// bytes and then fails. A negative value removes the limit. GUI thread only.
void setSaveWriteLimitForTesting(qint64 bytes);
