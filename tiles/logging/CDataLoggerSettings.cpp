#include "CDataLoggerSettings.h"

#include <QStorageInfo>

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

double freeSpaceInMB(const QString& directory)
{
    const QStorageInfo volume(directory);
    if (!volume.isValid() || !volume.isReady())
        return 0.0;
    return double(volume.bytesAvailable()) / kBytesPerMB;
}
