#pragma once

#include <QObject>
#include <QSet>
#include <QStringList>

// The console's command history: commands in the order they were first
// entered, without duplicates ignoring letter case. Kept for the life of the
// console only. GUI thread only.
class CConsoleSliderDataStore : public QObject
{
    Q_OBJECT

public:
    explicit CConsoleSliderDataStore(QObject* parent = nullptr) : QObject(parent) {}

    // Appends `command` unless the history holds it already (ignoring case).
    void addCommand(const QString& command);
    QStringList commands() const { return m_commands; }
    int count() const { return m_commands.size(); }

private:
    QStringList m_commands;
    // The case-folded entries: a long import adds tens of thousands of
    // lines, each looked up before it is added.
    QSet<QString> m_folded;
};
