#include "CSaveData.h"

#include "CFileDataLogger.h"
#include "CFileDevice.h"

bool CSaveData::isInUse(const QString& path)
{
    return CFileDataLogger::isBeingRecorded(path) || CFileDevice::isPlayedBack(path);
}

bool CSaveData::open(const QString& path)
{
    close();
    m_file.setFileName(path);
    m_written = 0;
    if (path.isEmpty() || isInUse(path))
        return false;
    if (!m_file.open(QIODevice::ReadWrite | QIODevice::Truncate))
        return false;
    m_claimedPath = CFileDataLogger::claimRecording(path);
    return true;
}

void CSaveData::close()
{
    if (m_file.isOpen())
        m_file.close();
    CFileDataLogger::releaseRecording(m_claimedPath);
    m_claimedPath.clear();
}

void CSaveData::onUpdateData(const QByteArray& data)
{
    if (!m_file.isOpen())
        return;
    // Each message goes to the disk at once, so a failure is seen with the
    // message that caused it.
    if (m_file.write(data) == data.size() && m_file.flush()) {
        m_written += data.size();
        return;
    }
    const QString reason = m_file.errorString();
    const QString path = m_file.fileName();
    close();
    // The file ends with the last message written whole.
    QFile::resize(path, m_written);
    emit writeFailed(reason);
}
