#pragma once

#include <QStringList>
#include <QtGlobal>

// Collects everything written to Qt's debug output while it lives.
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
};
