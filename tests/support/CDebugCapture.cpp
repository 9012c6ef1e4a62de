#include "CDebugCapture.h"

#include <QMutex>
#include <QMutexLocker>

namespace {
QMutex g_capturedLock;   // guards g_captured
QStringList g_captured;
QLoggingCategory::CategoryFilter g_filterBeforeCapture = nullptr;

// Whatever the filter before the capture decides, and the program's own
// categories' debug messages on.
void captureFilter(QLoggingCategory* category)
{
    if (g_filterBeforeCapture)
        g_filterBeforeCapture(category);
    if (qstrncmp(category->categoryName(), "tarvik.", 7) == 0)
        category->setEnabled(QtDebugMsg, true);
}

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
    // The filter before the capture is known before the capture's own runs;
    // a capture made while another lives keeps the one before both.
    m_previousFilter = QLoggingCategory::installFilter(nullptr);
    if (m_previousFilter != captureFilter)
        g_filterBeforeCapture = m_previousFilter;
    QLoggingCategory::installFilter(captureFilter);
}

CDebugCapture::~CDebugCapture()
{
    QLoggingCategory::installFilter(m_previousFilter);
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
