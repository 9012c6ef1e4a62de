/*
 * Gives a new set of logging settings its folder and name pattern, checks split values and file
 * names, and measures the room left on a volume.
 */
#include "CDataLoggerSettings.h"

#include <QStorageInfo>

#include <cmath>

#include "CFileDataLogger.h"
#include "DataFolders.h"
#include "NameRules.h"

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
    // NaN and infinities leave the value untouched; this test comes first because qMax would let
    // positive infinity through.
    if (!std::isfinite(value))
        return false;
    value = qMax(value, kMinimumSplitValue);
    return true;
}

QString CDataLoggerSettings::fileNameError(const QString& name)
{
    // The name is judged together with the bytes CFileDataLogger can add to it.
    const QString breach = nameRuleBreach(name, CFileDataLogger::addedFileNameBytes(name));
    if (!breach.isEmpty())
        return tr("The file name \"%1\" cannot be used: %2.").arg(shownName(name), breach);
    return QString();
}

double freeSpaceInMB(const QString& directory)
{
    const QStorageInfo volume(directory);
    if (!volume.isValid() || !volume.isReady())
        return 0.0;
    return double(volume.bytesAvailable()) / kBytesPerMB;
}
