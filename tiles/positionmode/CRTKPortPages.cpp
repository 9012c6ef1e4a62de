/*
 * Builds the guided RTK pages on which the user picks a port and then a corrections type, and
 * publishes the pick as a wizard field. A derived constructor describes its page in a Layout, the
 * shared base constructor turns that into widgets and a field, and updatePage fills the combo box.
 * From then on a change of the box's text reaches onCurrentTextChanged, which looks up the value
 * and stores it. A base walks pages 10, 11 and 7, a rover pages 8, 9 and 7; both flows lead back
 * to page 21.
 */
#include "CRTKPortPages.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "CCustomWizard.h"
#include "CInterfaceModeDataHelper.h"
#include "CSerialConfigDataHelper.h"
#include "FullViewWizardInfo.h"
#include "PositionModePageHelpers.h"
#include "PositionModeWizardTypes.h"

namespace {

constexpr int kRtkSummaryPageId = 7;
constexpr int kConfigModePageId = 21;
constexpr int kPortStep = 3;
constexpr int kCorrectionsStep = 4;
constexpr int kCom1 = 1;
constexpr int kCom2 = 2;
constexpr int kRtcmV3 = 14;

const char* const kPortSubTitle = "Select the port on the Receiver that will be connected to the Radio";
const char* const kCorrectionsSubTitle = "Select the Corrections Type";

QLabel* centredLabel(const QString& objectName, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

// Leaves the combo box empty but puts layout.defaultValue into the field at once, so a reader of
// the field finds a typed value even before the page was shown.
CRTKChoicePage::CRTKChoicePage(QWidget* wizard, const Layout& layout)
    : CCustomWizardPage(wizard)
    , m_currentValue(layout.defaultValue)
    , m_fieldKey(QString::fromLatin1(layout.fieldKey))
    , m_nextId(layout.nextId)
    , m_previousId(layout.previousId)
    , m_currentStep(layout.currentStep)
    , m_fieldType(layout.fieldType)
{
    setObjectName(QString::fromLatin1(layout.formName));
    setWindowTitle(tr("Form"));
    auto* column = new QVBoxLayout(this);
    column->addWidget(centredLabel(QStringLiteral("pageTitle"), tr(layout.title), this));
    column->addWidget(centredLabel(QStringLiteral("subTitle"), tr(layout.subTitle), this));
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    m_comboBox = new QComboBox(this);
    m_comboBox->setObjectName(QString::fromLatin1(layout.comboName));
    row->addWidget(m_comboBox);
    row->addStretch(1);
    column->addLayout(row);
    column->addStretch(1);

    setPageId(layout.pageId);
    setPageType(CWizardOption::eDetailsPage);
    initFields();
}

void CRTKChoicePage::initFields()
{
    registerField(m_fieldKey);
    storeField();
}

void CRTKChoicePage::storeField()
{
    // QVariant copies the value from this address as an object of type m_fieldType, so that
    // enumeration has to be as wide as a qint32.
    const qint32 value = m_currentValue;
    setField(m_fieldKey, QVariant(m_fieldType, &value));
}

QMap<int, QString> CRTKChoicePage::stepNames() const
{
    return {{1, "System"}, {2, "Mode"}, {3, "Port"}, {4, "Corrections Type"}, {5, "Review Summary"}};
}

// Also refreshes m_visited. Returning false on a later showing keeps the user's choice when he
// walks back and forth through the pages.
bool CRTKChoicePage::shouldFill(const QVariant& wizardData)
{
    CCustomWizard* owner = wizard();
    if (!owner)
        return false;
    m_visited = owner->isPageVisited(pageId());
    return !m_visited && wizardData.userType() == qMetaTypeId<FullViewWizardInfo>();
}

void CRTKChoicePage::addValue(int value, const QString& text)
{
    if (!m_valueTexts.contains(value))
        m_valueTexts.insert(value, text);
}

// QMap lists its values by ascending key, so row n belongs to the n-th key. Adding rows to an
// empty box makes row 0 current, which already runs the slot and stores that value; updatePage
// picks the real default afterwards.
void CRTKChoicePage::refillComboBox()
{
    m_comboBox->clear();
    m_comboBox->addItems(m_valueTexts.values());
}

// Yields 0 for an empty or unknown text, as after setCurrentIndex(-1). Where two values share a
// text, the lowest value is stored.
void CRTKChoicePage::onCurrentTextChanged(const QString& text)
{
    m_currentValue = m_valueTexts.key(text, 0);
    storeField();
}

void CRTKPortPage::updatePage(const QVariant& wizardData)
{
    if (!shouldFill(wizardData))
        return;
    const FullViewWizardInfo record = wizardData.value<FullViewWizardInfo>();
    for (const CSerialConfigInfo& serial : record.serialConfigs)
        addValue(int(serial.port), CSerialConfigDataHelper::portToText(int(serial.port)));
    refillComboBox();
    PositionModePageHelpers::disableConnectedPortItem(valueTexts(), comboBox(), record.portName);

    // The connection's own port is never the default: the program would cut
    // its own link.
    QStringList texts = valueTexts().values();
    if (texts.contains(record.portName)) {
        texts.removeOne(record.portName);
        if (texts.isEmpty()) {
            // The connection's port is the sole choice: no row is selected, and the field becomes
            // 0 through the slot.
            comboBox()->setCurrentIndex(-1);
        } else {
            // The first row whose text is the first remaining one and that is
            // not the disabled row (two ports may share "UNKNOWN").
            const int connectedRow = valueTexts().values().indexOf(record.portName);
            // With the rows COM1, COM2, COM3 and a connection on COM1, connectedRow is 0, so row 1
            // (COM2) is chosen.
            for (int row = 0; row < comboBox()->count(); ++row) {
                if (row != connectedRow) {
                    comboBox()->setCurrentIndex(row);
                    break;
                }
            }
        }
    } else {
        comboBox()->setCurrentIndex(0);
    }
}

void CRTKCorrectionsTypePage::updatePage(const QVariant& wizardData)
{
    if (!shouldFill(wizardData))
        return;
    for (int type : PositionModePageHelpers::rtkCorrectionTypes())
        addValue(type, CInterfaceModeDataHelper::interfaceModeToText(type));
    refillComboBox();
    // The position of the key is also the row, because the box was filled from the same map in key
    // order.
    const int row = valueTexts().keys().indexOf(kRtcmV3);
    comboBox()->setCurrentIndex(row >= 0 ? row : 0);
}

CRTKBasePortPage::CRTKBasePortPage(QWidget* wizard)
    : CRTKPortPage(wizard, {kPageId, 11, kConfigModePageId, kPortStep, "RTKBaseRxPort", kCom1,
                            "CRTKBasePortPage", QT_TR_NOOP("Base Tx Port"), kPortSubTitle, "portCB",
                            qMetaTypeId<SERIAL_PORT>()})
{
    resize(661, 390);
    // Has to run in the derived constructor: during the base constructor metaObject() still
    // describes CRTKChoicePage, which has no on_portCB slot. The match is made by the combo box's
    // object name "portCB".
    QMetaObject::connectSlotsByName(this);
}

CRTKRoverPortPage::CRTKRoverPortPage(QWidget* wizard)
    : CRTKPortPage(wizard, {kPageId, 9, kConfigModePageId, kPortStep, "RTKRoverRxPort", kCom2,
                            "CRTKRoverPortPage", QT_TR_NOOP("Rover Rx Port"), kPortSubTitle, "portCB",
                            qMetaTypeId<SERIAL_PORT>()})
{
    resize(806, 513);
    QMetaObject::connectSlotsByName(this);
}

CRTKBaseCorrectionsTypePage::CRTKBaseCorrectionsTypePage(QWidget* wizard)
    : CRTKCorrectionsTypePage(wizard, {kPageId, kRtkSummaryPageId, 10, kCorrectionsStep,
                                       "RTKBaseCorrectionsType", kRtcmV3, "CRTKBaseCorrectionsTypePage",
                                       QT_TR_NOOP("Base Tx Corrections Type"), kCorrectionsSubTitle,
                                       "correctionsTypeCB",
                                       qMetaTypeId<INTERFACE_MODE_TYPE>()})
{
    resize(765, 454);
    // Binds on_correctionsTypeCB_currentTextChanged, found by the object name given in the layout
    // above.
    QMetaObject::connectSlotsByName(this);
}

CRTKRoverCorrectionsTypePage::CRTKRoverCorrectionsTypePage(QWidget* wizard)
    : CRTKCorrectionsTypePage(wizard, {kPageId, kRtkSummaryPageId, 8, kCorrectionsStep,
                                       "RTKRoverCorrectionsType", kRtcmV3, "CRTKRoverCorrectionsTypePage",
                                       QT_TR_NOOP("Rover Rx Corrections Type"), kCorrectionsSubTitle,
                                       "correctionsTypeCB",
                                       qMetaTypeId<INTERFACE_MODE_TYPE>()})
{
    resize(805, 483);
    QMetaObject::connectSlotsByName(this);
}
