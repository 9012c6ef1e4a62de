/*
 * Declares the wizard that holds the latest heading record together with the pages built for it. A
 * caller sets the connection first and then passes records to updateWizardData(), which creates
 * the pages on its first call. The base wizard reaches the record and the submit steps through the
 * overrides.
 */
#pragma once

#include <QPointer>
#include <QVariant>

#include "CCustomWizard.h"

#include "CConfig.h"
class CHedraFixPositionPage;
class CHedraWizardConfigModePage;
class CHedraWizardReviewSummaryPage;
class CMovingBaseStationPage;
class CSelectDualAntennaHedraOutputRatePage;
class CSelectDualAntennaHedraSwitchPage;
class CSelectHedraSystemPage;
class CSelectMasterCorrectionsTypePage;
class CSelectMasterPortBaudRatePage;
class CSelectMasterPortPage;
class CSelectRoverCorrectionsTypePage;
class CSelectRoverPortBaudRatePage;
class CSelectRoverPortPage;

// Configures the connected receiver as heading master or rover (or, for a
// receiver with two antennas of its own, switches dual-antenna heading). The
// page set is created by the first record and chosen once.
class CHedraConfigWizard : public CCustomWizard
{
    Q_OBJECT
public:
    explicit CHedraConfigWizard(QWidget* parent = nullptr);
    ~CHedraConfigWizard() override;

    void setConnection(CConfig* connection);
    // Keeps the record and, unlike setWizardData(), also creates the pages when needed and may
    // refresh the current one.
    void updateWizardData(const QVariant& record);

    bool isConfigured() override;
    // The reference is to the member itself, so what it shows changes with the next record or the
    // next sendPageCommands().
    const QVariant& wizardData() override { return m_wizardData; }
    void cancel() override;
    void submit() override;
    void disable() override;
    void sendPageCommands() override;
    // Replaces the record only: no page is created or refreshed by this call.
    void setWizardData(QVariant data) override { m_wizardData = data; }

    bool pagesCreated() const { return m_pagesCreated; }

signals:
    // Emitted by cancel() once the user has answered Yes.
    void enableTileView();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createDualAntennaPages();
    void createMasterRoverPages();

    QVariant m_wizardData;
    // Empty when the style resource could not be opened.
    QString m_styleSheet;
    bool m_pagesCreated = false;
    // The loader time-out of a submit without SAVECONFIG (-1 until the first submit).
    int m_plainLoaderTimeoutMs = -1;
    // A QPointer becomes null by itself when the connection object is destroyed.
    QPointer<CConfig> m_connection;

    // The page pointers are null until the first record. After it, either the eleven from here to
    // m_roverBaudRatePage are set or the two dual-antenna ones below, so check a pointer before
    // using it.
    CSelectHedraSystemPage* m_systemPage = nullptr;
    CHedraWizardConfigModePage* m_configModePage = nullptr;
    CHedraWizardReviewSummaryPage* m_reviewPage = nullptr;
    CSelectMasterPortPage* m_masterPortPage = nullptr;
    CSelectMasterCorrectionsTypePage* m_masterCorrectionsPage = nullptr;
    CSelectMasterPortBaudRatePage* m_masterBaudRatePage = nullptr;
    CMovingBaseStationPage* m_movingBaseStationPage = nullptr;
    CHedraFixPositionPage* m_fixPositionPage = nullptr;
    CSelectRoverPortPage* m_roverPortPage = nullptr;
    CSelectRoverCorrectionsTypePage* m_roverCorrectionsPage = nullptr;
    CSelectRoverPortBaudRatePage* m_roverBaudRatePage = nullptr;
    CSelectDualAntennaHedraSwitchPage* m_dualAntennaSwitchPage = nullptr;
    CSelectDualAntennaHedraOutputRatePage* m_dualAntennaRatePage = nullptr;
};
