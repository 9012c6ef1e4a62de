#include "CConsoleSliderDataStore.h"

void CConsoleSliderDataStore::addCommand(const QString& command)
{
    if (!m_commands.contains(command, Qt::CaseInsensitive))
        m_commands.append(command);
}
