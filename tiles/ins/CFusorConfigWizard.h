#pragma once

#include <QVariant>

#include "CCustomWizard.h"
#include "FusorConfigTypes.h"
#include "IAbstractFusorConfigTileWidget.h"

// The INS configuration wizard, the full view of the INS configuration tile.
// It builds its eleven pages, keeps the receiver's INS configuration record
// for them, starts step by step or on the review page depending on whether
// the receiver is configured, and sends the list its current page builds.
// The pages decide the flow between steps. GUI thread only.
class CFusorConfigWizard : public CCustomWizard, public IAbstractFusorConfigWizardData
{
    Q_OBJECT
    Q_INTERFACES(IAbstractFusorConfigWizardData)

public:
    explicit CFusorConfigWizard(QWidget* parent = nullptr);

    // The caption of a page's step; empty for an id that is no page.
    static QString stepName(int pageId) { return fusorStepName(pageId); }

    QWidget* firstPage() const { return m_firstPage; }
    QWidget* reviewPage() const { return m_reviewPage; }
    Qt::WindowState subWindowState() const { return m_subWindowState; }
    bool hasStyleSheet() const { return !m_styleSheet.isEmpty(); }

    bool isConfigured() override;
    const QVariant& wizardData() override { return m_wizardData; }
    void cancel() override;
    void disable() override;
    void submit() override;
    void sendPageCommands() override;
    void setWizardData(QVariant data) override;

    void updateWizardData(const CFusorConfigWizardData& data) override;
    void resetWizardData() override;

signals:
    void enableTileView();

public slots:
    void setSubWindowState(Qt::WindowState state) { m_subWindowState = state; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createPages();

    QWidget* m_firstPage = nullptr;
    QWidget* m_reviewPage = nullptr;
    QString m_styleSheet;
    QVariant m_wizardData;
    bool m_resetDone = false;
    int m_plainLoaderTimeoutMs = -1;   // the loader time of a submit that does not save
    Qt::WindowState m_subWindowState = Qt::WindowMaximized;
};
