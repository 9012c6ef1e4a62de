#include "CDebugCapture.h"

#include <QMutex>
#include <QMutexLocker>

namespace {
QMutex g_capturedLock;   // guards g_captured
QStringList g_captured;

void captureHandler(QtMsgType, const QMessageLogContext&, const QString& message)
{
    QMutexLocker lock(&g_capturedLock);
    g_captured.append(message);
}
} // namespace

CDebugCapture::CDebugCapture()
{
    clear();
    m_previous = qInstallMessageHandler(captureHandler);
}

CDebugCapture::~CDebugCapture()
{
    qInstallMessageHandler(m_previous);
}

QStringList CDebugCapture::messages() const
{
    QMutexLocker lock(&g_capturedLock);
    return g_captured;
}

bool CDebugCapture::contains(const QString& text) const
{
    const QStringList all = messages();
    for (const QString& m : all) {
        if (m.contains(text))
            return true;
    }
    return false;
}

void CDebugCapture::clear()
{
    QMutexLocker lock(&g_capturedLock);
    g_captured.clear();
}
