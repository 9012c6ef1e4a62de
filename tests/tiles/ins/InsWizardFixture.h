/*
 * Wraps a wizard so that tests can step through it and read its state as a user would meet it. The
 * constructor loads the record before showing the window; next() and back() then click the real
 * buttons, and page(), pageId() and field() tell where that led.
 */
#pragma once

#include <QPushButton>
#include <QtTest>
#include <memory>

#include "CFusorConfigWizard.h"
#include "CFusorConfigWizardData.h"
#include "IAbstractWizardPage.h"

// A shown INS wizard holding a record, driven through its own buttons.
struct InsWizard
{
    explicit InsWizard(const CFusorConfigWizardData& record)
        : wizard(std::make_unique<CFusorConfigWizard>())
    {
        wizard->updateWizardData(record);
        wizard->resize(1800, 900);
        wizard->show();
    }

    static CFusorConfigWizardData record(int generation)
    {
        CFusorConfigWizardData data;
        data.receiverGeneration = generation;
        data.dualAntennaSupported = true;
        data.insConfigOption = true;
        data.imuPorts = {1, 2, 3};
        return data;
    }

    QPushButton* button(const char* name) const { return wizard->findChild<QPushButton*>(name); }
    // Returns false without clicking when Next is disabled, so a test can tell a blocked page from
    // a step taken.
    bool next()
    {
        QPushButton* b = button("m_btnNext");
        if (!b->isEnabled())
            return false;
        b->click();
        return true;
    }
    void back() { button("m_btnBack")->click(); }
    IAbstractWizardPage* page() const { return dynamic_cast<IAbstractWizardPage*>(wizard->currentPage()); }
    // -2 stands for no current page, or one without the IAbstractWizardPage interface.
    int pageId() const { return page() ? page()->pageId() : -2; }
    template <typename Page>
    Page* pageAs() const { return qobject_cast<Page*>(wizard->currentPage()); }
    QVariant field(const QString& key) const { return wizard->field(key); }
    bool nextEnabled() const { return button("m_btnNext")->isEnabled(); }

    // Owns the window: pointers from button(), page() and pageAs() must not outlive this struct.
    std::unique_ptr<CFusorConfigWizard> wizard;
};
