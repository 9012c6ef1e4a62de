/*
 * Keeps a case-folded lookup set and the ordered command list in step.
 */
#include "CConsoleSliderDataStore.h"

void CConsoleSliderDataStore::addCommand(const QString& command)
{
    const QString folded = command.toCaseFolded();
    if (m_folded.contains(folded))
        return;
    m_folded.insert(folded);
    m_commands.append(command);
}
