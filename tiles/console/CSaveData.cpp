#include "CSaveData.h"

bool CSaveData::open(const QString& path)
{
    if (m_file.isOpen())
        m_file.close();
    m_file.setFileName(path);
    m_written = 0;
    if (path.isEmpty())
        return false;
    return m_file.open(QIODevice::ReadWrite | QIODevice::Truncate);
}

void CSaveData::close()
{
    if (m_file.isOpen())
        m_file.close();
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
    m_file.close();
    // The file ends with the last message written whole.
    QFile::resize(path, m_written);
    emit writeFailed(reason);
}
