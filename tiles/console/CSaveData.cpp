#include "CSaveData.h"

bool CSaveData::open(const QString& path)
{
    if (m_file.isOpen())
        m_file.close();
    m_file.setFileName(path);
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
    if (m_file.isOpen())
        m_file.write(data);
}
