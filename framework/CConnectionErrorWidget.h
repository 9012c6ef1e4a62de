#pragma once

#include <QMap>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include "ConnectionConfigurationType.h"

// Base of the pages a connection window shows when its connection fails (and
// of the receiver's log-limit page). A page reports the user's decision by
// signal: retry with the settings changed on the page, or close the window.
class CConnectionErrorWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CConnectionErrorWidget(QWidget* parent = nullptr);
    ~CConnectionErrorWidget() override = default;

    // Texts handed over by the error-page holder before refreshPage().
    void setTextList(const QStringList& texts);
    QStringList textList() const { return m_textList; }
    virtual void refreshPage() = 0;

    void emitClose();
    void retry();

signals:
    void esRetry(QMap<eConnectionConfigurationType, QVariant> settings);
    void esClose();

protected:
    QStringList m_textList;
    // The connection settings the user changed on the page.
    QMap<eConnectionConfigurationType, QVariant> m_settings;
};
