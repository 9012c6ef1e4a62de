/*
 * Reads and writes one connection's entry in the slider's XML settings file, the entry being the
 * Connection element whose Name and Type attributes match those fixed at construction. Loading
 * turns the stored texts into data logger settings and replaces or skips values that cannot be
 * used. Saving first gathers all key and text pairs, then puts them into the document one by one
 * and writes the file when at least one differed. Both directions share the same keys and the same
 * True/False, Size/Time and pattern texts, so a change on one side needs its counterpart on the
 * other.
 */
#include "CLoggingControlSliderSettings.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>

#include "CDataLoggerSettings.h"
#include "ConnectionSettingsFile.h"
#include "DataFolders.h"
#include "TilesLoggingLogCategory.h"
#include "XmlSettings.h"

namespace {

// Stored in place of a file name to mean automatic naming. load() compares the whole text and does
// not fill in the marks inside it.
const char kDefaultPattern[] = "%PSN% + %timestamp% + .gps";
const char kRootTag[] = "LoggingControlSlider";
const char kConnectionTag[] = "Connection";

} // namespace

CLoggingControlSliderSettings::CLoggingControlSliderSettings(const QString& connectionName, int connectionType)
    : m_attributes{{QStringLiteral("Name"), connectionName},
                   {QStringLiteral("Type"), connectionTypeToText(connectionType)}}
{
}

bool CLoggingControlSliderSettings::load(CDataLoggerSettings& record, QString& profilePath) const
{
    QDomDocument document;
    if (!loadXmlDocument(loggingControlSliderSettingsFile(), document))
        return false;
    if (!hasAttributedElement(document, QLatin1String(kConnectionTag), m_attributes))
        return false;
    auto value = [&](const char* key) {
        return childElementText(document, QLatin1String(kConnectionTag), m_attributes, QLatin1String(key));
    };
    record.setSplitEnabled(value("EnableSplitSize") == QLatin1String("True"));
    record.setHoldType(value("HoldType") == QLatin1String("True") ? 1 : 0);
    QString convention = value("LoggingFileConvention");
    // A stored name that would leave the recording folder counts as none.
    if (!CDataLoggerSettings::fileNameError(convention).isEmpty()) {
        qCWarning(lcTilesLogging).noquote() << CDataLoggerSettings::fileNameError(convention);
        convention.clear();
    }
    // An empty, a refused and a default-pattern convention all end as automatic naming with an
    // empty file name; any other text is taken as the name itself.
    record.setAutoFileName(convention.isEmpty() || convention == QLatin1String(kDefaultPattern));
    record.setFileName(record.isAutoFileName() ? QString() : convention);
    QString folder = value("LoggingFileDir");
    // The empty text is tested on its own because QDir takes an empty path as the current
    // directory, which would pass exists().
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = dataLoggerFolder();
    record.setFolder(folder);
    const QString storedProfile = value("PersistanceFilePath");
    if (!storedProfile.isEmpty())
        profilePath = storedProfile;
    // Split values as the dialog allows them; one that is no number is none.
    bool ok = false;
    // A missing or unreadable number leaves ok false, and the record then keeps the size it had.
    double size = value("Size").toDouble(&ok);
    if (ok && CDataLoggerSettings::clampSplitValue(size))
        record.setSplitSize(size);
    // Any text but "Time", a missing one included, means splitting by size.
    record.setSplitKind(value("SplitType") == QLatin1String("Time") ? CDataLoggerSettings::eSplitByTime
                                                                    : CDataLoggerSettings::eSplitBySize);
    double time = value("Time").toDouble(&ok);
    if (ok && CDataLoggerSettings::clampSplitValue(time))
        record.setSplitTime(time);
    return true;
}

void CLoggingControlSliderSettings::save(const CDataLoggerSettings* record, const QString& profilePath,
                                         bool leftOpen) const
{
    QMap<QString, QString> values;
    // With a null record these keys stay out of the map, so whatever the file holds for them is
    // kept.
    if (record) {
        values.insert(QStringLiteral("EnableSplitSize"), QLatin1String(record->isSplitEnabled() ? "True" : "False"));
        values.insert(QStringLiteral("HoldType"), QLatin1String(record->getHoldType() == 1 ? "True" : "False"));
        values.insert(QStringLiteral("LoggingFileConvention"),
                      record->isAutoFileName() ? QLatin1String(kDefaultPattern) : record->getFileName());
        values.insert(QStringLiteral("LoggingFileDir"), record->getFolder());
        values.insert(QStringLiteral("PersistanceFilePath"), profilePath);
        values.insert(QStringLiteral("SelectedProfile"), profilePath);
        // Two fixed decimals give the same text on each save: a size of 5 is "5.00" every time and
        // does not count as a change.
        values.insert(QStringLiteral("Size"), QString::number(record->getSplitSize(), 'f', 2));
        values.insert(QStringLiteral("SplitType"),
                      QLatin1String(record->getSplitKind() == CDataLoggerSettings::eSplitByTime ? "Time" : "Size"));
        values.insert(QStringLiteral("Time"), QString::number(record->getSplitTime(), 'f', 2));
    }
    values.insert(QStringLiteral("Visibility"), QLatin1String(leftOpen ? "True" : "False"));

    const QString path = loggingControlSliderSettingsFile();
    QDomDocument document;
    if (!loadXmlDocumentToRewrite(path, document))
        return;
    bool anyChange = false;
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        getOrCreateAttributedChildElement(document, QLatin1String(kRootTag), QLatin1String(kConnectionTag),
                                          m_attributes, it.key());
        // changed speaks for one key alone; anyChange gathers it, so a later key that is the same
        // cannot hide an earlier one that differed.
        bool changed = false;
        setChildElementText(document, QLatin1String(kConnectionTag), m_attributes, it.key(), it.value(), changed);
        anyChange = anyChange || changed;
    }
    if (anyChange)
        saveXmlDocument(document, path);
}
