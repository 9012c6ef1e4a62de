/*
 * Keeps an error page's texts and passes the user's decision on as a signal.
 */
#include "CConnectionErrorWidget.h"

#include <QDebug>

#include "DeviceMetaTypes.h"
#include "FrameworkLogCategory.h"

CConnectionErrorWidget::CConnectionErrorWidget(QWidget* parent)
    : QWidget(parent)
{
    // The retry signal's settings map crosses queued connections.
    registerDeviceMetaTypes();
}

void CConnectionErrorWidget::setTextList(const QStringList& texts)
{
    if (texts != m_textList)
        m_textList = texts;
}

void CConnectionErrorWidget::emitClose()
{
    emit esClose();
}

void CConnectionErrorWidget::retry()
{
    qCDebug(lcFramework) << "CConnectionErrorWidget retry ";
    // Sends the settings as they stand now, so a page must fill m_settings before calling retry.
    emit esRetry(m_settings);
}
