#pragma once

#include <QLoggingCategory>
#include <QStringList>
#include <QtGlobal>

// Collects everything written to Qt's debug output while it lives, the
// program's debug messages included: their categories ("tarvik.*") are off
// by default and turned on while a capture lives.
// One capture at a time; GUI-thread tests only.
class CDebugCapture
{
public:
    CDebugCapture();
    ~CDebugCapture();
    CDebugCapture(const CDebugCapture&) = delete;
    CDebugCapture& operator=(const CDebugCapture&) = delete;

    QStringList messages() const;
    bool contains(const QString& text) const;
    void clear();

private:
    QtMessageHandler m_previous = nullptr;
    QLoggingCategory::CategoryFilter m_previousFilter = nullptr;
};
