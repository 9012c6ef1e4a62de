/*
 * Supplies the logger's starting folder and file name pattern, a lower limit for split values, a
 * test for file names and the free space of a volume.
 */
#include "CDataLoggerSettings.h"

#include <QRegularExpression>
#include <QStorageInfo>

#include <algorithm>
#include <cmath>

#include "DataFolders.h"

namespace {

constexpr double kBytesPerMB = 1048576.0;

} // namespace

CDataLoggerSettings::CDataLoggerSettings(QObject* parent)
    : QObject(parent)
    , m_folder(dataLoggerFolder())
    , m_fileName(defaultFileNamePattern())
{
}

QString CDataLoggerSettings::defaultFileNamePattern()
{
    return QStringLiteral("%PSN% + %timestamp% + .gps");
}

bool CDataLoggerSettings::clampSplitValue(double& value)
{
    // NaN and infinity are refused with the value left untouched, so the result tells whether the
    // value was usable.
    if (!std::isfinite(value))
        return false;
    value = qMax(value, kMinimumSplitValue);
    return true;
}

// An empty result means that nothing forbidden was found. An empty name passes too, so that case
// is the caller's to test.
QString CDataLoggerSettings::fileNameError(const QString& name)
{
    const bool control = std::any_of(name.cbegin(), name.cend(),
                                     [](QChar c) { return c.category() == QChar::Other_Control; });
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QLatin1String(".."))
        || control)
        return tr("The file name \"%1\" cannot be used: a file name must not hold \"/\", \"\\\", \"..\" or "
                  "control characters.")
            .arg(QString(name).replace(QRegularExpression(QStringLiteral("\\p{Cc}")), QStringLiteral("?")));
    return QString();
}

double freeSpaceInMB(const QString& directory)
{
    const QStorageInfo volume(directory);
    // A volume that is invalid or not ready counts as having no space.
    if (!volume.isValid() || !volume.isReady())
        return 0.0;
    return double(volume.bytesAvailable()) / kBytesPerMB;
}
