/*
 * Leads the user through the guided PSRDIFF set-up: first the role, then the port, then the
 * corrections type, each kept in a wizard field that the summary page reads. The role page writes
 * its field from the button handlers, while updatePage either restores the buttons from that field
 * or takes the supported roles from the record. The port and corrections pages hand their ids,
 * field name and texts to a shared base class and add little of their own. Object names matter
 * here, because slots are connected by name once the child widgets exist.
 */
#include "CPSRDIFFGuidedPages.h"

#include <QComboBox>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "CCustomWizard.h"
#include "CInterfaceModeDataHelper.h"
#include "PositionModePageHelpers.h"
#include "PositionModeWizardTypes.h"
#include "TilesPositionModeLogCategory.h"

namespace {

// The summary page reads the role under this same text, so both must change together.
const char* const kSystemField = "SelectedPSRDIFFSystem";
constexpr int kSummaryPageId = 14;
constexpr int kConfigModePageId = 21;
constexpr int kRtcm = 2;

const char* const kPortSubTitle = "Select the port on the Receiver that will be connected to the Radio";
const char* const kCorrectionsSubTitle = "Select the Corrections Type";

// Wraps the number in the enum's own meta type, which is the type storedSystem looks for first.
QVariant systemValue(int system)
{
    return QVariant::fromValue(static_cast<eSelectedPosModeType>(system));
}

// The stored role; a value that does not convert counts as base (0).
int storedSystem(const QVariant& value)
{
    // A plain number is accepted as well: an int 1 fails this type test, converts with ok true and
    // comes back as 1.
    if (value.userType() == qMetaTypeId<eSelectedPosModeType>())
        return value.value<eSelectedPosModeType>();
    bool ok = false;
    const int system = value.toInt(&ok);
    return ok ? system : 0;
}

} // namespace

CSelectPSRDIFFSystemPage::CSelectPSRDIFFSystemPage(QWidget* wizard)
    : CCustomWizardPage(wizard)
{
    PositionModeWizardTypes::registerMetaTypes();
    setObjectName(QStringLiteral("CSelectPSRDIFFSystemPage"));
    setWindowTitle(tr("Form"));
    resize(207, 241);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout_2"));
    layout->setSpacing(30);
    auto* title = new QLabel(tr("Select PSRDIFF System"), this);
    title->setObjectName(QStringLiteral("pageTitle"));
    QFont titleFont = title->font();
    titleFont.setPointSize(12);
    titleFont.setBold(true);
    titleFont.setUnderline(true);
    titleFont.setWeight(75);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    auto* row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(0);
    row->addStretch(1);
    auto* column = new QVBoxLayout;
    column->setObjectName(QStringLiteral("verticalLayout"));
    column->setSpacing(40);
    // Both buttons have the same parent, so Qt makes them exclusive: checking one unchecks the
    // other without a button group.
    m_baseSystem = new QRadioButton(tr("Base"), this);
    m_baseSystem->setObjectName(QStringLiteral("baseSystem"));
    m_roverSystem = new QRadioButton(tr("Rover"), this);
    m_roverSystem->setObjectName(QStringLiteral("roverSystem"));
    for (QRadioButton* button : {m_baseSystem, m_roverSystem}) {
        QFont font = button->font();
        font.setPointSize(14);
        button->setFont(font);
        column->addWidget(button, 5);
    }
    row->addLayout(column);
    row->addStretch(1);
    layout->addLayout(row);
    layout->addStretch(1);
    // Finds the children by object name, so it has to follow the setObjectName calls; it ties the
    // two clicked signals to their slots.
    QMetaObject::connectSlotsByName(this);

    registerField(kSystemField);
    storeSystem(eNotChosenPosModeType);
    // A new page proposes Rover.
    m_roverSystem->setChecked(true);
    // setChecked emits no clicked signal, so it is sent by hand: the slot then replaces the -1
    // stored above with 1. Without it the field would stay at "not chosen".
    emit m_roverSystem->clicked(true);
    setPageId(kPageId);
    setPageType(CWizardOption::eDetailsPage);
}

int CSelectPSRDIFFSystemPage::previousId() const
{
    return PositionModePageHelpers::systemChoicePreviousId(this);
}

QMap<int, QString> CSelectPSRDIFFSystemPage::stepNames() const
{
    return PositionModePageHelpers::systemChoiceStepNames();
}

void CSelectPSRDIFFSystemPage::storeSystem(int system)
{
    setField(kSystemField, systemValue(system));
}

// Not reached by setChecked, which is why updatePage writes the field itself where it picks a
// default.
void CSelectPSRDIFFSystemPage::on_baseSystem_clicked(bool checked)
{
    if (checked)
        storeSystem(eBasePosModeType);
}

void CSelectPSRDIFFSystemPage::on_roverSystem_clicked(bool checked)
{
    if (checked)
        storeSystem(eRoverPosModeType);
}

void CSelectPSRDIFFSystemPage::updatePage(const QVariant& wizardData)
{
    CCustomWizard* owner = wizard();
    if (!owner)
        return;
    // On a return to the page the field wins over the record, so an earlier choice is not replaced
    // by the default. A stored -1 matches neither branch and leaves the buttons as they are.
    if (owner->isPageVisited(pageId())) {
        const int stored = storedSystem(owner->field(kSystemField));
        if (stored == eRoverPosModeType)
            m_roverSystem->setChecked(true);
        else if (stored == eBasePosModeType)
            m_baseSystem->setChecked(true);
        return;
    }
    if (wizardData.userType() != qMetaTypeId<FullViewWizardInfo>())
        return;
    const FullViewWizardInfo record = wizardData.value<FullViewWizardInfo>();
    if (!record.psrdiffBaseSupported) {
        m_baseSystem->hide();
        m_roverSystem->setChecked(true);
    }
    if (!record.dgpsRoverSupported) {
        m_roverSystem->hide();
        m_baseSystem->setChecked(true);
    }
    // Rover comes first wherever it is supported: with both roles the field becomes 1, with the
    // base alone 0.
    if (record.dgpsRoverSupported) {
        owner->setField(kSystemField, systemValue(eRoverPosModeType));
    } else if (record.psrdiffBaseSupported) {
        owner->setField(kSystemField, systemValue(eBasePosModeType));
        storeSystem(eBasePosModeType);
    } else {
        qCDebug(lcTilesPositionMode) << "Error scenario---neither base/rover is supported....";
    }
}

// Sits between mode page 21 and corrections page 16. QT_TR_NOOP only marks the title for
// translation; the text is passed on untranslated.
CPSRDIFFRoverPortPage::CPSRDIFFRoverPortPage(QWidget* wizard)
    : CRTKPortPage(wizard, {kPageId, 16, kConfigModePageId, 3, "SelectedPSRDIFFRoverRxPort", 2,
                            "CPSRDIFFRoverPortPage", QT_TR_NOOP("Rover Rx Port"), kPortSubTitle, "portCB",
                            qMetaTypeId<SERIAL_PORT>()})
{
    // The title belongs to the base class, so it is looked up by name; if none is found the
    // styling is skipped.
    if (auto* title = findChild<QLabel*>(QStringLiteral("pageTitle"))) {
        QFont font = title->font();
        font.setPointSize(12);
        font.setBold(true);
        font.setUnderline(true);
        font.setWeight(75);
        title->setFont(font);
    }
    QMetaObject::connectSlotsByName(this);
}

// The base's counterpart, from mode page 21 on to corrections page 18, with a field of its own so
// that the two ports do not overwrite each other.
CPSRDIFFBasePortPage::CPSRDIFFBasePortPage(QWidget* wizard)
    : CRTKPortPage(wizard, {kPageId, 18, kConfigModePageId, 3, "SelectedPSRDIFFBaseRxPort", 1,
                            "CPSRDIFFBasePortPage", QT_TR_NOOP("Base Tx Port"), kPortSubTitle, "portCB",
                            qMetaTypeId<SERIAL_PORT>()})
{
    QMetaObject::connectSlotsByName(this);
}

void CPSRDIFFCorrectionsTypePage::updatePage(const QVariant& wizardData)
{
    if (!shouldFill(wizardData))
        return;
    for (int type : PositionModePageHelpers::psrdiffCorrectionTypes())
        addValue(type, CInterfaceModeDataHelper::interfaceModeToText(type));
    refillComboBox();
    // The row is the position of 2 among the keys, which is right only while the box lists the
    // texts in key order. With keys 2 and 3 it is row 0.
    const int row = valueTexts().keys().indexOf(kRtcm);
    comboBox()->setCurrentIndex(row >= 0 ? row : 0);
}

// The rover's last page before the summary: back to 15, on to 14.
CPSRDIFFRoverCorrectionsTypePage::CPSRDIFFRoverCorrectionsTypePage(QWidget* wizard)
    : CPSRDIFFCorrectionsTypePage(wizard, {kPageId, kSummaryPageId, 15, 4,
                                           "SelectedPSRDIFFRoverCorrectionsType", kRtcm,
                                           "CPSRDIFFRoverCorrectionsTypePage",
                                           QT_TR_NOOP("Rover Rx Corrections Type"), kCorrectionsSubTitle,
                                           "correctionsTypeCB", qMetaTypeId<INTERFACE_MODE_TYPE>()})
{
    // Connects the box named correctionsTypeCB to the slot inherited from the shared parent class;
    // under another object name that slot would stay unconnected.
    QMetaObject::connectSlotsByName(this);
}

// The base's last page before the summary: back to 17, on to 14.
CPSRDIFFBaseCorrectionsTypePage::CPSRDIFFBaseCorrectionsTypePage(QWidget* wizard)
    : CPSRDIFFCorrectionsTypePage(wizard, {kPageId, kSummaryPageId, 17, 4,
                                           "SelectedPSRDIFFBaseCorrectionsType", kRtcm,
                                           "CPSRDIFFBaseCorrectionsTypePage",
                                           QT_TR_NOOP("Base Tx Corrections Type"), kCorrectionsSubTitle,
                                           "correctionsTypeCB", qMetaTypeId<INTERFACE_MODE_TYPE>()})
{
    QMetaObject::connectSlotsByName(this);
}
