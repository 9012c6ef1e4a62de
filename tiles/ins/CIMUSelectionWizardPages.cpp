/*
 * Collects the IMU type and the receiver port it is wired to, as wizard fields for the CONNECTIMU
 * command. On the type page, a click, typed text or the receiver's record ends in the type and
 * free-text fields. The type buttons and "Others" are not in one button group, so the handlers
 * keep them mutually exclusive by hand. On the port page the combo box drives the field through
 * its index-changed handler. In both pages updatePage() applies what the receiver reports on the
 * first visit and works from the stored fields on later ones.
 */
#include "CIMUSelectionWizardPages.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "COrvaneMessage.h"
#include "CConnectImuCommandDataHelper.h"
#include "CCustomWizard.h"

namespace {

// The code is both the value stored in the type field and the button's id in the group, so it has
// to be unique in the table. An entry with shown set to false still gets a button in the group,
// only hidden, which lets showReportedType() reveal it when the receiver reports that type.
struct ImuButton
{
    int code;
    int column;   // 0 Commercial, 1 Tactical, 2 High Grade Tactical
    const char* objectName;
    bool shown;
};

// Entries appear within their column in table order. The object names must be unique too, because
// initializeFields() finds each button by its name.
const ImuButton kImuButtons[] = {
    {31, 0, "radioBtnLowQualityIMU_ADIS16488", true},
    {41, 0, "radioBtnLowQualityMU_EPSON_G320", true},
    {62, 0, "radioBtnLowQualityMU_EPSON_G320_200Hz", true},
    {28, 0, "radioBtnLowQualityIMU_HG1930_CA50", true},
    {61, 0, "radioBtnLowQualityMU_EPSON_G370", true},
    {20, 0, "radioBtnLowQualityMU_HG1930_AA99", false},
    {58, 0, "radioBtnLowQualityMU_HG4930P", true},
    {16, 0, "radioBtnLowQualityIMU_KVH_COTS", true},
    {32, 0, "radioBtnLowQualityIMU_STIM300", true},
    {56, 0, "radioBtnLowQualityIMU_STIM300D", true},
    {27, 1, "radioBtnLowGradeIMU_HG1900_CA50", true},
    {11, 1, "radioBtnLowGradeIMU_HG1700_AG58", true},
    {12, 1, "radioBtnLowGradeIMU_HG1700_AG62", true},
    {33, 1, "radioBtnLowGradeIMU_KVH_1750", true},
    {52, 1, "radioBtnLowGradeIMU_LITEF_MICROIMU", true},
    {1, 1, "radioBtnLowGradeIMU_HG1700_AG11", false},
    {4, 1, "radioBtnLowGradeIMU_HG1700_AG17", false},
    {5, 1, "radioBtnLowGradeIMU_HG1900_CA29", false},
    {45, 1, "radioBtnLowGradeIMU_KVH_1725", false},
    {13, 2, "radioBtnHighGradeIMU_IMAR_FSAS", true},
    {19, 2, "radioBtnHighGradeIMU_LITEF_LCI1", false},
    {8, 2, "radioBtnHighGradeIMU_LN200", true},
    {9, 2, "radioBtnHighGradeIMU_LN200_400HZ", false},
    {34, 2, "radioBtnHighGradeIMU_ISA100", false},
    {26, 2, "radioBtnHighGradeIMU_ISA100C", true},
    {21, 2, "radioBtnHighGradeIMU_MICROIRS", false},
};

// The Commercial column's switch leaves this button alone.
constexpr int kAlwaysEnabledType = 62;
const QString kUnknown = QStringLiteral("UNKNOWN");
const QColor kErrorColour(228, 28, 69);

} // namespace

// ---- IMU type -----------------------------------------------------------------

CIMUTypeSelectionWizardPage::CIMUTypeSelectionWizardPage(QWidget* wizard)
    : CFusorWizardPage(eIMUTypeSelectionWizardPage, CWizardOption::eStartPage, wizard)
{
    addTitle(tr("IMU Type"), tr("Select the IMU type connected to the Receiver.\nReceiver will be configured to "
                                "interact with the selected IMU type."));
    m_pageTitle->setFont(pointFont(m_pageTitle->font().pointSize(), true, true));

    auto* columnsRow = new QHBoxLayout();
    columnsRow->addStretch(1);
    const QStringList headings{tr("Commercial"), tr("Tactical"), tr("High Grade Tactical")};
    // The three lists must exist before the button loop below indexes them by column.
    m_columnButtons = {{}, {}, {}};
    for (int column = 0; column < 3; ++column) {
        auto* box = new QWidget(this);
        box->setObjectName(QStringLiteral("imuTypeColumn%1").arg(column));
        auto* layout = new QVBoxLayout(box);
        layout->setSpacing(12);
        auto* heading = new QLabel(headings.at(column), box);
        heading->setFont(pointFont(16, true, true));
        heading->setAlignment(Qt::AlignCenter);
        layout->addWidget(heading);
        m_columns << box;
        columnsRow->addWidget(box, 0, Qt::AlignTop);
        if (column < 2)
            columnsRow->addSpacing(50);
    }
    columnsRow->addStretch(1);
    pageLayout()->addLayout(columnsRow);
    for (const ImuButton& entry : kImuButtons) {
        auto* button = new QRadioButton(m_columns.at(entry.column));
        button->setObjectName(QLatin1String(entry.objectName));
        button->setFont(pointFont(10));
        m_columns.at(entry.column)->layout()->addWidget(button);
        m_columnButtons[entry.column] << button;
    }
    for (QWidget* box : qAsConst(m_columns))
        static_cast<QVBoxLayout*>(box->layout())->addStretch(1);

    // A type the receiver reports that no button of the columns stands for,
    // shown under its name or number while the receiver reports it.
    m_reported = new QRadioButton(this);
    m_reported->setObjectName(QStringLiteral("radioBtnReportedImu"));
    m_reported->setFont(pointFont(10));
    // Stays outside the button group until showReportedType() gives it a code. It is not in
    // m_columnButtons either, so the column rule does not disable it.
    m_reported->hide();
    pageLayout()->addWidget(m_reported);

    m_others = new QRadioButton(tr("Others"), this);
    m_others->setObjectName(QStringLiteral("othersRadioButton"));
    pageLayout()->addWidget(m_others);
    m_otherText = new QTextEdit(this);
    m_otherText->setObjectName(QStringLiteral("otherIMUType"));
    m_otherText->setMaximumHeight(30);
    m_otherText->setAcceptRichText(false);
    m_otherText->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    pageLayout()->addWidget(m_otherText);
    m_error = new QLabel(tr("Invalid IMU Type"), this);
    m_error->setObjectName(QStringLiteral("imuTypeError"));
    pageLayout()->addWidget(m_error);
    pageLayout()->addStretch(1);

    connect(m_others, &QRadioButton::toggled, this, &CIMUTypeSelectionWizardPage::on_othersRadioButton_toggled);
    connect(m_otherText, &QTextEdit::textChanged, this, &CIMUTypeSelectionWizardPage::on_otherIMUType_textChanged);

    // Needs the widgets above to exist: it looks the type buttons up by name, and selectImuType()
    // may uncheck "Others".
    initializeFields();
    m_error->setStyleSheet(QStringLiteral("color:%1").arg(kErrorColour.name()));
    m_error->hide();
    m_otherText->setEnabled(false);
    m_others->setChecked(false);
    m_others->setCheckable(false);
}

void CIMUTypeSelectionWizardPage::initializeFields()
{
    m_group = new QButtonGroup(this);
    m_group->setExclusive(true);
    int index = 0;
    for (const ImuButton& entry : kImuButtons) {
        QRadioButton* button = findChild<QRadioButton*>(QLatin1String(entry.objectName));
        if (!entry.shown)
            button->hide();
        m_group->addButton(button, entry.code);
        ++index;
    }
    connect(m_group, QOverload<int>::of(&QButtonGroup::buttonClicked), this,
            &CIMUTypeSelectionWizardPage::onIMUTypeClicked);
    registerField(FusorConfigKeys::kImuType);
    registerField(FusorConfigKeys::kImuTypeOther);
    for (const ImuButton& entry : kImuButtons)
        m_group->button(entry.code)->setText(CConnectImuCommandDataHelper::imuTypeToText(entry.code));
    // The grade and the built-in type are still 0 at this point, so the first proposal is type 31.
    // updatePage() sets both from the record later.
    selectImuType(defaultImuType());
    registerField(FusorConfigKeys::kSupportedPageCommand);
}

// A built-in type takes precedence over the grade. Otherwise the proposal lies in a column that
// applyColumnRule() enables for the grade: grade 2 gives 27 in the Tactical column, grade 1 falls
// to the default, 31, in the Commercial column.
int CIMUTypeSelectionWizardPage::defaultImuType() const
{
    if (m_builtInType != 0)
        return m_builtInType;
    switch (m_insGrade) {
    case 3:
    case 4: return 13;
    case 2: return 27;
    default: return 31;
    }
}

// Code 0 stands for no choice and is replaced by the proposal, so this method does not store 0 for
// it. A code without a button is still stored, but the checked button then stays as it was;
// showReportedType() therefore has to run first for a reported type.
void CIMUTypeSelectionWizardPage::selectImuType(int code)
{
    if (code == 0)
        code = defaultImuType();
    if (QAbstractButton* button = m_group->button(code))
        button->setChecked(true);
    setField(FusorConfigKeys::kImuType, QVariant::fromValue(IMU_TYPE(code)));
    if (wizard()) {
        setNextDisabled(false);
        uncheckOthers();
    }
}

// Signals are blocked because toggled(false) would run on_othersRadioButton_toggled(), which
// selects the proposed type. With grade 0 and no built-in type, a click on type 27 would end up
// stored as 31.
void CIMUTypeSelectionWizardPage::uncheckOthers()
{
    // "Others" is auto-exclusive among the page's own radio buttons, the type
    // buttons being in a group of their own; such a button refuses to be
    // unchecked while it is the checked one, and would stay checked beside
    // the chosen type.
    const bool blocked = m_others->blockSignals(true);
    m_others->setAutoExclusive(false);
    m_others->setChecked(false);
    m_others->setAutoExclusive(true);
    m_others->blockSignals(blocked);
}

bool CIMUTypeSelectionWizardPage::isAcceptableFreeText(const QString& text)
{
    for (const QChar c : text) {
        // Line breaks and tabs are not printable, so text spread over several lines of the edit is
        // refused here.
        if (!c.isPrint())
            return false;
    }
    return CAsciiMessage::isSafeFieldText(text);
}

void CIMUTypeSelectionWizardPage::onIMUTypeClicked()
{
    uncheckOthers();
    m_error->hide();
    if (m_otherText->toPlainText().compare(kUnknown, Qt::CaseInsensitive) == 0)
        m_otherText->clear();
    m_otherText->setEnabled(false);
    // Written after the edit was cleared, since clearing runs on_otherIMUType_textChanged(), which
    // disables Next for empty text and can set the type to 0. These last three calls put the
    // clicked type back in force.
    setField(FusorConfigKeys::kImuType, QVariant::fromValue(IMU_TYPE(m_group->checkedId())));
    setField(FusorConfigKeys::kImuTypeOther, QVariant());
    setNextDisabled(false);
}

void CIMUTypeSelectionWizardPage::on_othersRadioButton_toggled(bool checked)
{
    m_otherText->setEnabled(checked);
    if (checked) {
        // An exclusive group does not let its checked button be unchecked, so exclusivity is off
        // for just this step.
        m_group->setExclusive(false);
        if (QAbstractButton* button = m_group->checkedButton())
            button->setChecked(false);
        m_group->setExclusive(true);
        // Checking "Others" changes no text, so the handler is called directly to judge what the
        // edit already holds; an empty edit keeps Next disabled.
        on_otherIMUType_textChanged();
    } else {
        selectImuType(defaultImuType());
    }
}

// Runs for typed text and for text set by updatePage() alike. Refused text leaves the fields at
// the last accepted value: after "AB" and then "AB,", "AB" is still stored while Next is disabled
// and the error is visible.
void CIMUTypeSelectionWizardPage::on_otherIMUType_textChanged()
{
    if (!wizard())
        return;
    const QString text = m_otherText->toPlainText();
    const bool unknown = text.compare(kUnknown, Qt::CaseInsensitive) == 0;
    // Text that would add fields or lines to the CONNECTIMU line is refused
    // as plainly as "UNKNOWN".
    const bool refused = unknown || !isAcceptableFreeText(text);
    m_error->setVisible(refused);
    // Empty text blocks Next as well, as neither a type nor a name would be given.
    setNextDisabled(text.isEmpty() || refused);
    if (!refused) {
        setField(FusorConfigKeys::kImuType, QVariant::fromValue(IMU_TYPE(0)));
        setField(FusorConfigKeys::kImuTypeOther, text);
    }
}

int CIMUTypeSelectionWizardPage::nextId() const
{
    m_commandIds = {FusorCommandId::kConnectImu};
    if (wizard())
        wizard()->setField(FusorConfigKeys::kSupportedPageCommand, QVariant::fromValue(m_commandIds));
    return eIMUPortSelectionWizardPage;
}

// A column outside the table yields an empty list and changes nothing. In column 0 type 62 is
// skipped whether enabling or disabling, so it keeps its state even when a fixed IMU disables the
// other buttons.
void CIMUTypeSelectionWizardPage::setColumnEnabled(int column, bool enabled)
{
    for (QRadioButton* button : m_columnButtons.value(column)) {
        if (column == 0 && m_group->id(button) == kAlwaysEnabledType)
            continue;
        button->setEnabled(enabled);
    }
}

// A fixed IMU overrides the grade. Otherwise a grade opens its own column and those to the left:
// grade 1 column 0, grade 2 columns 0 and 1, grades 3 and 4 all three. Grade 0 also opens all
// three, and an unlisted grade leaves the buttons as they are.
void CIMUTypeSelectionWizardPage::applyColumnRule()
{
    if (m_fixedImu) {
        for (int column = 0; column < 3; ++column)
            setColumnEnabled(column, false);
        return;
    }
    switch (m_insGrade) {
    case 0:
    case 3:
    case 4:
        for (int column = 0; column < 3; ++column)
            setColumnEnabled(column, true);
        break;
    case 1:
        setColumnEnabled(0, true);
        setColumnEnabled(1, false);
        setColumnEnabled(2, false);
        break;
    case 2:
        setColumnEnabled(0, true);
        setColumnEnabled(1, true);
        setColumnEnabled(2, false);
        break;
    default:
        break;
    }
}

// The stored choice is restored first, then on the first pass the receiver's report replaces it.
// The order matters in the second half: the column rule runs before the reported button is
// enabled, and a button for the reported type must exist before that type is selected.
void CIMUTypeSelectionWizardPage::updatePage(const QVariant& wizardData)
{
    if (!wizard())
        return;
    const CFusorConfigWizardData record = CFusorConfigWizardData::fromVariant(wizardData);
    const int chosen = fusorFieldInt(wizardField(FusorConfigKeys::kImuType));
    m_fixedImu = record.builtInImuConfiguration != 0;
    if (m_fixedImu) {
        m_others->setCheckable(false);
        m_others->setEnabled(false);
        m_others->setChecked(false);
    }
    // Both values feed defaultImuType(), so they are set before the selections below, which may
    // fall back on it.
    m_insGrade = record.insGradeCode;
    m_builtInType = record.defaultImuType;

    if (chosen != 0) {
        selectImuType(chosen);
    } else if (!m_fixedImu) {
        m_others->setCheckable(true);
        m_others->setEnabled(true);
        // Checking "Others" runs its toggled handler, which opens the edit and unchecks the type
        // button; setting the text afterwards has it judged like typed text.
        m_others->setChecked(true);
        m_otherText->setPlainText(wizardField(FusorConfigKeys::kImuTypeOther).toString());
    }

    if (isFirstPass()) {
        applyColumnRule();
        if (record.imuType == 0 && record.reportsOtherImu()) {
            // The receiver names its IMU itself: "Others" with that name.
            m_others->setCheckable(true);
            m_others->setEnabled(true);
            m_others->setChecked(true);
            m_otherText->setPlainText(record.otherImuText.trimmed());
            return;
        }
        // The IMU the receiver reports, else its built-in one, else the
        // page's proposal.
        const int reported = record.imuType != 0 ? record.imuType : m_fixedImu ? m_builtInType : 0;
        showReportedType(reported);
        selectImuType(reported);
        // Re-enables the reported type even in a column its grade closes: with grade 1 and type 13
        // reported, column 2 is disabled but button 13 can still be used.
        if (QAbstractButton* button = m_group->button(reported))
            button->setEnabled(true);
    }
}

// Reveals the table's own button where there is one, such as the hidden one for type 20, and
// otherwise lends m_reported to the code. The borrowed button is the only one whose id changes
// over the page's life.
void CIMUTypeSelectionWizardPage::showReportedType(int code)
{
    // Taken out of the group first, otherwise the lookup below could find this button under the
    // code of an earlier report.
    if (m_group->buttons().contains(m_reported))
        m_group->removeButton(m_reported);
    m_reported->hide();
    if (!isPlausibleImuCode(code))
        return;
    if (QAbstractButton* button = m_group->button(code)) {
        button->show();
        return;
    }
    const QString name = CConnectImuCommandDataHelper::imuTypeToText(code);
    // A type the helper cannot name is labelled with its number, so that different unnamed types
    // can be told apart.
    m_reported->setText(name == QLatin1String("Unknown") ? QString::number(code) : name);
    m_group->addButton(m_reported, code);
    m_reported->show();
}

// ---- IMU port -----------------------------------------------------------------

CIMUPortSelectionWizardPage::CIMUPortSelectionWizardPage(QWidget* wizard)
    : CFusorWizardPage(eIMUPortSelectionWizardPage, CWizardOption::eDetailsPage, wizard)
{
    addTitle(tr("IMU Port"), tr("Select the port on the receiver that is connected to the IMU. \nReceiver will "
                                "communicate on the selected port with the IMU Type selected."));
    m_pageTitle->setFont(pointFont(12, true, true));
    m_subTitle->setFont(pointFont(10));
    auto* row = new QHBoxLayout();
    row->addStretch(1);
    m_port = new QComboBox(this);
    m_port->setObjectName(QStringLiteral("comboBoxPort"));
    m_port->setFont(pointFont(14));
    m_port->setMinimumWidth(150);
    row->addWidget(m_port);
    row->addStretch(1);
    pageLayout()->addLayout(row);
    pageLayout()->addStretch(1);

    // The field is registered before the signal is connected, because adding the first item to the
    // empty box already changes the index and runs onImuPortChanged().
    registerField(FusorConfigKeys::kImuPort);
    connect(m_port, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CIMUPortSelectionWizardPage::onImuPortChanged);
    fillPorts();
    selectPort(1);
}

// The port number travels as item data, which selectPort() and onImuPortChanged() use; the visible
// text falls back to the number when the port has no name.
void CIMUPortSelectionWizardPage::fillPorts()
{
    for (int port : qAsConst(m_ports)) {
        const QString name = CConnectImuCommandDataHelper::portToText(port);
        m_port->addItem(name.isEmpty() ? QString::number(port) : name, port);
    }
}

// A port that is not in the box leaves the current selection alone.
void CIMUPortSelectionWizardPage::selectPort(int port)
{
    const int index = m_port->findData(port, Qt::UserRole);
    if (index >= 0)
        m_port->setCurrentIndex(index);
}

// An empty box stores port 0, which is also what happens for a moment when updatePage() clears the
// box.
void CIMUPortSelectionWizardPage::onImuPortChanged()
{
    const int port = m_port->count() == 0 ? 0 : m_port->currentData(Qt::UserRole).toInt();
    setField(FusorConfigKeys::kImuPort, QVariant::fromValue(IMU_PORT(port)));
}

int CIMUPortSelectionWizardPage::nextId() const
{
    m_commandIds = {FusorCommandId::kConnectImu};
    if (wizard())
        wizard()->setField(FusorConfigKeys::kSupportedPageCommand, QVariant::fromValue(m_commandIds));
    return eIMUOrientationWizardPage;
}

void CIMUPortSelectionWizardPage::updatePage(const QVariant& wizardData)
{
    if (!wizard())
        return;
    const CFusorConfigWizardData record = CFusorConfigWizardData::fromVariant(wizardData);
    // On a later visit this is all that happens: the stored port is selected again and the list
    // from the first visit stays. On the first visit the list is rebuilt below and the receiver's
    // port replaces this selection.
    selectPort(fusorFieldInt(wizardField(FusorConfigKeys::kImuPort)));
    if (wasShown(pageId()))
        return;
    m_ports = record.imuPorts;
    // A port the receiver reports its IMU on is offered even where its
    // model's list lacks it.
    if (!m_ports.isEmpty() && (record.imuType != 0 || record.reportsOtherImu()) && isPlausibleImuCode(record.imuPort) && !m_ports.contains(record.imuPort))
        m_ports << record.imuPort;
    m_port->clear();
    // An empty port list leaves the box empty, and the field then ends at 0.
    if (!m_ports.isEmpty()) {
        fillPorts();
        selectPort(record.imuPort);
    }
    // The port can be changed only if the record names neither an enclosure product nor a built-in
    // IMU configuration. A disabled box still supplies its selected port to the field.
    if (record.enclosureProduct)
        m_port->setEnabled(false);
    else
        m_port->setEnabled(record.builtInImuConfiguration == 0);
    // Called directly because selecting the index that is already current emits no signal; the
    // field thus matches the box whichever way the steps above went.
    onImuPortChanged();
}
