#pragma once

#include <QObject>

// The display modes of a wizard and the types of its pages, shared by the
// wizard shell and every wizard page.
class CWizardOption
{
    Q_GADGET

public:
    enum eDisplayMode {
        eInvalidMode = -1,
        eWizardConfigMode = 0,
        eSummaryConfigMode = 1,
    };
    Q_ENUM(eDisplayMode)

    enum eWizardPageType {
        eInvalidPage = -1,
        eStartPage = 0,
        eDetailsPage = 1,
        eFinalPage = 2,
    };
    Q_ENUM(eWizardPageType)
};
