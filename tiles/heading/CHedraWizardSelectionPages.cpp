/*
 * Builds the guided pages of the heading wizard, which ask for the role, automatic or guided
 * set-up, a moving or static master, the port, the corrections type and the baud rate. Most
 * answers live in wizard fields: a page writes its own with setField and reads back stored answers
 * through wizardText. A constructor makes titles and inputs first, then calls finishForm, which
 * lays them out and connects the slots. Updating a page presets a default until the wizard counts
 * it as visited, and afterwards keeps the stored choice. The moving-base answer also decides the
 * master pages' step numbers and captions.
 */
#include "CHedraWizardSelectionPages.h"

#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "CConfig.h"
#include "CCustomWizard.h"
#include "CHedraConfigWizardData.h"
#include "CInterfaceModeDataHelper.h"
#include "CReceiverProperties.h"
#include "CWizardOption.h"
#include "HedraFeatureConstants.h"
#include "PortComboRows.h"

using namespace HedraConstants;

namespace {

constexpr int kTitlePointSize = 12;
constexpr int kTwoChoiceSubTitlePointSize = 10;
constexpr int kChoicePointSize = 14;
constexpr int kGeneration7Family = 0;

// Keys start at 1 because they are the step numbers a page reports as its current step. Seven
// captions give keys 1 to 7, so in movingMasterPath the port caption sits at 4.
QMap<int, QString> numbered(const QStringList& captions)
{
    QMap<int, QString> steps;
    for (int i = 0; i < captions.size(); ++i)
        steps.insert(i + 1, captions.at(i));
    return steps;
}

} // namespace

namespace HedraWizardSteps {

QMap<int, QString> automaticPath()
{
    return numbered({kStepSystem, kStepMode, kStepReviewSummary});
}

QMap<int, QString> movingMasterPath()
{
    return numbered({kStepSystem, kStepMode, kStepMovingBaseStation, kStepPort, kStepCorrectionsType,
                     kStepBaudRate, kStepReviewSummary});
}

// One caption longer than the moving path: the position step at 4 pushes port, corrections type
// and baud rate to 5, 6 and 7. The step numbers returned by the master pages rely on this order,
// so change them together.
QMap<int, QString> staticMasterPath()
{
    return numbered({kStepSystem, kStepMode, kStepMovingBaseStation, kStepFixPosition, kStepPort,
                     kStepCorrectionsType, kStepBaudRate, kStepReviewSummary});
}

QMap<int, QString> roverPath()
{
    return numbered({kStepSystem, kStepMode, kStepPort, kStepCorrectionsType, kStepBaudRate,
                     kStepReviewSummary});
}

QMap<int, QString> dualAntennaSwitchPath() { return numbered({kStepSwitch, kStepReviewSummary}); }

QMap<int, QString> dualAntennaRatePath()
{
    return numbered({kStepSwitch, kStepOutputRate, kStepReviewSummary});
}

} // namespace HedraWizardSteps

// ---------------------------------------------------------------------------

CHedraWizardPage::CHedraWizardPage(QWidget* wizard)
    : CCustomWizardPage(wizard)
{
    setWindowTitle(QStringLiteral("Form"));
    // Created without a parent, so inputs can be added before any layout exists. It gains an owner
    // only when finishForm places it in a row.
    m_column = new QVBoxLayout;
}

CHedraWizardPage::~CHedraWizardPage()
{
    // A page that builds its own form never places the middle column.
    if (m_column && !m_column->parent())
        delete m_column;
}

// Must run before finishForm, which places these labels. A null subtitle makes no label at all,
// and a point size of 0 leaves the subtitle at the widget's own font size.
void CHedraWizardPage::buildTitles(const QString& title, const QString& subTitle, int subTitlePointSize)
{
    m_pageTitle = new QLabel(title, this);
    m_pageTitle->setObjectName(QStringLiteral("pageTitle"));
    QFont titleFont = m_pageTitle->font();
    titleFont.setPointSize(kTitlePointSize);
    titleFont.setBold(true);
    titleFont.setUnderline(true);
    m_pageTitle->setFont(titleFont);
    m_pageTitle->setAlignment(Qt::AlignCenter);
    if (!subTitle.isNull()) {
        m_subTitle = new QLabel(subTitle, this);
        m_subTitle->setObjectName(QStringLiteral("subTitle"));
        QFont font = m_subTitle->font();
        if (subTitlePointSize > 0)
            font.setPointSize(subTitlePointSize);
        font.setBold(true);
        m_subTitle->setFont(font);
        m_subTitle->setAlignment(Qt::AlignCenter);
    }
}

// The object name is functional: connectSlotsByName pairs a button called rb_yes with the slot
// on_rb_yes_clicked, so renaming one without the other silently drops the connection.
QRadioButton* CHedraWizardPage::addChoice(const QString& objectName, const QString& text,
                                          const QString& lineName)
{
    auto* button = new QRadioButton(text, this);
    button->setObjectName(objectName);
    // Qt refuses to untick the checked button of an exclusive group, so with this on,
    // setChecked(false) could be ignored. With it off, nothing clears the other choice
    // automatically, and each click slot has to set both buttons.
    button->setAutoExclusive(false);
    QFont font = button->font();
    font.setPointSize(kChoicePointSize);
    button->setFont(font);
    m_column->addWidget(button);
    auto* line = new QFrame(this);
    line->setObjectName(lineName);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    m_column->addWidget(line);
    return button;
}

QComboBox* CHedraWizardPage::addComboBox(const QString& objectName)
{
    auto* combo = new QComboBox(this);
    combo->setObjectName(objectName);
    m_column->addWidget(combo);
    return combo;
}

// Call once, from the constructor, after the titles and inputs exist. Titles go on top whatever
// order the parts were created in, and the stretches on both sides keep the column centred.
void CHedraWizardPage::finishForm()
{
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(m_pageTitle);
    if (m_subTitle)
        outer->addWidget(m_subTitle);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addLayout(m_column);
    row->addStretch(1);
    outer->addLayout(row);
    outer->addStretch(1);
    // Finds slots by the object names of the children present now; a widget added later would not
    // be connected.
    QMetaObject::connectSlotsByName(this);
}

// Reads the value held by the wizard, not the page's own field, and answers an empty string when
// there is no wizard.
QString CHedraWizardPage::wizardText(const QString& key) const
{
    return wizard() ? wizard()->field(key).toString() : QString();
}

bool CHedraWizardPage::isVisited() const
{
    return wizard() && wizard()->isPageVisited(pageId());
}

// --------------------------------------------------------------------------- system

CSelectHedraSystemPage::CSelectHedraSystemPage(QWidget* wizard)
    : CHedraWizardPage(wizard)
{
    buildTitles(tr("Select HEDRA System"), QString(), 0);
    m_master = addChoice(QStringLiteral("rb_masterSystem"), tr("MASTER"), QStringLiteral("line"));
    m_rover = addChoice(QStringLiteral("rb_roverSystem"), tr("ROVER"), QStringLiteral("line_2"));
    finishForm();
    setPageId(kPageId);
    setPageType(CWizardOption::eStartPage);
    initializeFields();
}

void CSelectHedraSystemPage::initializeFields()
{
    registerField(kSelectHedraSystem);
    m_rover->setEnabled(false);
    m_master->setChecked(true);
    m_rover->setChecked(false);
    // The field starts as rover although the master button is ticked. The first updatePage
    // resolves this: it selects rover if the receiver supports heading, and otherwise falls back
    // to master because the rover button is still disabled.
    setField(kSelectHedraSystem, kRoverHedraSystem);
}

// Sets buttons and field together so they cannot disagree. setChecked does not emit clicked, so
// this does not call the click slots again.
void CSelectHedraSystemPage::select(const QString& value)
{
    const bool master = value == kMasterSystem;
    m_master->setChecked(master);
    m_rover->setChecked(!master);
    setField(kSelectHedraSystem, value);
}

void CSelectHedraSystemPage::on_rb_masterSystem_clicked(bool) { select(kMasterSystem); }
void CSelectHedraSystemPage::on_rb_roverSystem_clicked(bool) { select(kRoverHedraSystem); }

void CSelectHedraSystemPage::updatePage(const QVariant& wizardData)
{
    if (!wizard() || !wizardData.canConvert<CHedraConfigWizardData>())
        return;
    const CHedraConfigWizardData record = wizardData.value<CHedraConfigWizardData>();
    if (record.hedraHeadingSupported) {
        m_rover->setEnabled(true);
        m_rover->setChecked(true);
    }
    const QString current = isVisited() ? wizardText(kSelectHedraSystem)
                                        : field(kSelectHedraSystem).toString();
    // A disabled rover button overrides a stored rover choice, so the wizard never continues with
    // a role the user cannot pick here.
    if (current == kMasterSystem || !m_rover->isEnabled())
        select(kMasterSystem);
    else
        select(kRoverHedraSystem);
}

// --------------------------------------------------------------------------- mode

CHedraWizardConfigModePage::CHedraWizardConfigModePage(QWidget* wizard)
    : CHedraWizardPage(wizard)
{
    // The subtitle must not be null here, because updatePage rewrites its label with the chosen
    // role.
    buildTitles(tr("Wizard Config Mode"),
                tr("Do you wish the Tarvik Application to Auto-Config the HEDRA MASTER?"),
                kTwoChoiceSubTitlePointSize);
    m_yesButton = addChoice(QStringLiteral("rb_yes"), tr("Yes"), QStringLiteral("line"));
    m_noButton = addChoice(QStringLiteral("rb_no"), tr("No"), QStringLiteral("line_2"));
    finishForm();
    setPageId(kPageId);
    setPageType(CWizardOption::eDetailsPage);
    m_yesButton->setChecked(m_yes);
    m_noButton->setChecked(m_no);
}

// Automatic set-up jumps straight to page 10, the review summary page. Guided set-up branches on
// the role stored by the system page; a missing wizard or an unknown role gives -1, meaning no
// next page.
int CHedraWizardConfigModePage::nextId() const
{
    if (!m_no)
        return 10;
    if (!wizard())
        return -1;
    const QString role = wizardText(kSelectHedraSystem);
    if (role == kMasterSystem)
        return CMovingBaseStationPage::kPageId;
    if (role == kRoverHedraSystem)
        return CSelectRoverPortPage::kPageId;
    return -1;
}

// A click on either choice chooses it: the buttons do not clear each other,
// so a click on the ticked one reports it cleared.
void CHedraWizardConfigModePage::on_rb_yes_clicked(bool)
{
    m_yes = true;
    m_no = false;
    if (wizard())
        wizard()->setWizardConfigMode(CCustomWizard::kAutomaticConfigMode);
    m_yesButton->setChecked(true);
    m_noButton->setChecked(false);
}

void CHedraWizardConfigModePage::on_rb_no_clicked(bool)
{
    m_no = true;
    m_yes = false;
    if (wizard())
        wizard()->setWizardConfigMode(CCustomWizard::kGuidedConfigMode);
    m_noButton->setChecked(true);
    m_yesButton->setChecked(false);
}

void CHedraWizardConfigModePage::updatePage(const QVariant&)
{
    if (!wizard())
        return;
    const QString role = wizardText(kSelectHedraSystem) == kMasterSystem ? kRoleMaster : kRoleRover;
    m_subTitle->setText(tr("Do you wish the Tarvik Application to Auto-Config the Hedra ") + role
                        + QStringLiteral(" ?"));
    // Going through the click slot also sets the wizard's own mode to automatic, so page and
    // wizard start out agreeing. On a return visit the earlier choice stays untouched.
    if (!isVisited())
        on_rb_yes_clicked(true);
}

// --------------------------------------------------------------------------- moving base

CMovingBaseStationPage::CMovingBaseStationPage(QWidget* wizard)
    : CHedraWizardPage(wizard)
{
    buildTitles(tr("Moving Base Station"), tr("Do you wish set-up MASTER as Moving Base Station?"),
                kTwoChoiceSubTitlePointSize);
    m_yesButton = addChoice(QStringLiteral("rb_yes"), tr("Yes"), QStringLiteral("line"));
    m_noButton = addChoice(QStringLiteral("rb_no"), tr("No"), QStringLiteral("line_2"));
    finishForm();
    setPageId(kPageId);
    setPageType(CWizardOption::eDetailsPage);
    initializeFields();
}

void CMovingBaseStationPage::initializeFields()
{
    registerField(kMovingBaseStation);
    m_yesButton->setChecked(true);
    setField(kMovingBaseStation, kYes);
}

// A static master goes through the position page, 3, before the port page, 4; a moving one skips
// it. CSelectMasterPortPage::previousId has to mirror this branch.
int CMovingBaseStationPage::nextId() const { return m_noButton->isChecked() ? 3 : 4; }

void CMovingBaseStationPage::on_rb_yes_clicked(bool)
{
    m_yesButton->setChecked(true);
    m_noButton->setChecked(false);
    setField(kMovingBaseStation, kYes);
}

void CMovingBaseStationPage::on_rb_no_clicked(bool)
{
    m_noButton->setChecked(true);
    m_yesButton->setChecked(false);
    setField(kMovingBaseStation, kNo);
}

void CMovingBaseStationPage::updatePage(const QVariant&)
{
    if (!wizard())
        return;
    const bool visited = isVisited();
    const QString current = visited ? wizardText(kMovingBaseStation) : field(kMovingBaseStation).toString();
    // No survives only on a return visit; before that the page is set to yes whatever the field
    // holds.
    if (visited && current == kNo)
        on_rb_no_clicked(true);
    else
        on_rb_yes_clicked(true);
}

// --------------------------------------------------------------------------- corrections type

CHedraCorrectionsTypePage::CHedraCorrectionsTypePage(QWidget* wizard, const QString& key)
    : CHedraWizardPage(wizard)
    , m_key(key)
{
    buildTitles(tr("Corrections Type"), tr("Select the Hedra corrections type."), kTwoChoiceSubTitlePointSize);
    m_orvanex = addChoice(QStringLiteral("rb_orvanex"), kOrvanex, QStringLiteral("line"));
    m_rtca = addChoice(QStringLiteral("rb_rtca"), kRtca, QStringLiteral("line_2"));
    // The object is still under construction as this class, so only slots declared up to this
    // class are connected by name. A click slot added in a derived class would need its own
    // connect.
    finishForm();
    setPageType(CWizardOption::eDetailsPage);
    initializeFields();
}

void CHedraCorrectionsTypePage::initializeFields()
{
    registerField(m_key);
    m_orvanex->setChecked(true);
    setField(m_key, kOrvanex);
}

void CHedraCorrectionsTypePage::on_rb_orvanex_clicked()
{
    m_orvanex->setChecked(true);
    m_rtca->setChecked(false);
    setField(m_key, kOrvanex);
}

void CHedraCorrectionsTypePage::on_rb_rtca_clicked()
{
    m_rtca->setChecked(true);
    m_orvanex->setChecked(false);
    setField(m_key, kRtca);
}

void CHedraCorrectionsTypePage::updatePage(const QVariant&)
{
    if (!wizard())
        return;
    // Copies the answer because the master page's step count, number and captions depend on it;
    // they are current only after an update.
    if (m_isMaster)
        m_movingBaseAnswer = wizardText(kMovingBaseStation);
    if (!isVisited() || wizardText(m_key) != kRtca)
        on_rb_orvanex_clicked();
    else
        on_rb_rtca_clicked();
}

CSelectMasterCorrectionsTypePage::CSelectMasterCorrectionsTypePage(QWidget* wizard)
    : CHedraCorrectionsTypePage(wizard, kMasterCorrectionsType)
{
    // Setting this after the base constructor is early enough, since the flag is first read in
    // updatePage.
    m_isMaster = true;
    setPageId(kPageId);
}

int CSelectMasterCorrectionsTypePage::stepCount() const { return m_movingBaseAnswer == kNo ? 8 : 7; }
int CSelectMasterCorrectionsTypePage::currentStep() const { return m_movingBaseAnswer == kNo ? 6 : 5; }

QMap<int, QString> CSelectMasterCorrectionsTypePage::stepNames() const
{
    return m_movingBaseAnswer == kYes ? HedraWizardSteps::movingMasterPath()
                                      : HedraWizardSteps::staticMasterPath();
}

CSelectRoverCorrectionsTypePage::CSelectRoverCorrectionsTypePage(QWidget* wizard)
    : CHedraCorrectionsTypePage(wizard, kRoverCorrectionsType)
{
    setPageId(kPageId);
}

// --------------------------------------------------------------------------- list pages

const QStringList CHedraListPage::serialBaudRatesFull = {
    QStringLiteral("300"),   QStringLiteral("600"),    QStringLiteral("900"),    QStringLiteral("1200"),
    QStringLiteral("2400"),  QStringLiteral("4800"),   QStringLiteral("9600"),   QStringLiteral("19200"),
    QStringLiteral("38400"), QStringLiteral("57600"),  QStringLiteral("115200"), QStringLiteral("230400"),
    QStringLiteral("460800"), QStringLiteral("921600")};

// Lacks 300, 600, 900, 1200 and 921600 from the full list, so these rates are not offered to
// receivers of this family.
const QStringList CHedraListPage::serialBaudRatesGen7 = {
    QStringLiteral("2400"),  QStringLiteral("4800"),   QStringLiteral("9600"),
    QStringLiteral("19200"), QStringLiteral("38400"),  QStringLiteral("57600"),
    QStringLiteral("115200"), QStringLiteral("230400"), QStringLiteral("460800")};

// Adds the combo box only. The derived constructor must still build the titles, call finishForm
// and then initializeFields, because the form cannot be laid out before its titles exist.
CHedraListPage::CHedraListPage(QWidget* wizard, const QString& key, const QString& comboName, bool isMaster)
    : CHedraWizardPage(wizard)
    , m_isMaster(isMaster)
    , m_key(key)
{
    m_combo = addComboBox(comboName);
    setPageType(CWizardOption::eDetailsPage);
    // Every change of the current text, the page's own included, is stored.
    connect(m_combo, &QComboBox::currentTextChanged, this, &CHedraListPage::onTextChanged);
}

void CHedraListPage::initializeFields()
{
    registerField(m_key);
    // The default is picked by the key's ending: a key ending in BaudRate starts with the default
    // rate, any other with the default port. Renaming a key can therefore change its default.
    setField(m_key, m_key.endsWith(QStringLiteral("BaudRate")) ? kDefaultBaudRate : kDefaultPort);
}

void CHedraListPage::onTextChanged(const QString& text) { setField(m_key, text); }

QStringList CHedraListPage::baudRatesOfFamily(int receiverFamily)
{
    return receiverFamily == kGeneration7Family ? serialBaudRatesGen7 : serialBaudRatesFull;
}

// Answers true only when the list should be filled, that is, before the page counts as visited. On
// a return visit it reselects the stored text and answers false, so a refill cannot overwrite the
// user's choice.
bool CHedraListPage::beginUpdate()
{
    if (!wizard() || !m_connection)
        return false;
    if (m_isMaster)
        m_movingBaseAnswer = wizardText(kMovingBaseStation);
    m_visited = isVisited();
    // Selects a row only if its text matches; otherwise the selection stays as it was, for
    // instance while the list is still empty.
    m_combo->setCurrentText(wizardText(m_key));
    return !m_visited;
}

void CHedraListPage::fillPorts(const QVariant& wizardData)
{
    // beginUpdate comes first because it also refreshes the moving-base answer, which the step
    // display needs even if the data turns out to be of another type.
    if (!beginUpdate() || !wizardData.canConvert<CHedraConfigWizardData>())
        return;
    const CHedraConfigWizardData record = wizardData.value<CHedraConfigWizardData>();
    // Keyed by port number, so a port reported twice takes one row and the rows run in ascending
    // port number.
    m_portMap.clear();
    for (const CInterfaceModeInfo& mode : record.interfaceModes) {
        const QString name = CInterfaceModeDataHelper::portToText(int(mode.port));
        if (name.startsWith(kSerialPortPrefix) || name.startsWith(kNetworkPortPrefix))
            m_portMap.insert(int(mode.port), name);
    }
    m_combo->clear();
    m_combo->addItems(m_portMap.values());

    const QString ownPort = m_connection->receiverPortName();
    PortComboRows::disableConnectedPortItem(m_portMap, m_combo, ownPort);
    // Avoids preselecting the port this program is connected through. With ports 1, 2 and 3 and
    // the connection on 1, port 2 is chosen; if the connection's port is the only one, nothing is
    // selected.
    if (m_portMap.key(ownPort, 0) != 0) {
        QStringList others = m_portMap.values();
        others.removeAll(ownPort);
        if (others.isEmpty())
            m_combo->setCurrentIndex(-1);
        else
            m_combo->setCurrentIndex(m_combo->findText(others.first()));
    } else {
        m_combo->setCurrentIndex(m_combo->count() > 0 ? 0 : -1);
    }
    // Stores the result even if the combo sent no change signal. With no usable ports the box was
    // empty all along, and the field would otherwise keep its default port.
    setField(m_key, m_combo->currentText());
}

void CHedraListPage::fillBaudRates()
{
    if (!beginUpdate())
        return;
    const CReceiverProperties* model = m_connection->receiverProperties();
    m_combo->clear();
    // Without receiver properties the family is -1, which matches no special case and so gives the
    // full list.
    m_combo->addItems(baudRatesOfFamily(model ? model->getReceiverFamily() : -1));
    m_combo->setCurrentText(kDefaultBaudRate);
}

// Eight and seven are the sizes of staticMasterPath and movingMasterPath; a step added to either
// path has to be counted here and in CSelectMasterCorrectionsTypePage too.
int CHedraListPage::masterStepCount() const { return m_movingBaseAnswer == kNo ? 8 : 7; }

// Uses the page id itself as the step number on the moving path, so these pages' ids cannot be
// changed freely. For a static master, port page 4 becomes step 5, after the position step.
int CHedraListPage::masterCurrentStep(int pageId) const
{
    // Moving master: port 4, corrections 5, baud 6; static master one later.
    const int movingStep = pageId;
    return m_movingBaseAnswer == kNo ? movingStep + 1 : movingStep;
}

QMap<int, QString> CHedraListPage::masterStepNames() const
{
    return m_movingBaseAnswer == kYes ? HedraWizardSteps::movingMasterPath()
                                      : HedraWizardSteps::staticMasterPath();
}

CSelectMasterPortPage::CSelectMasterPortPage(QWidget* wizard)
    : CHedraListPage(wizard, kMasterPort, QStringLiteral("cb_masterPort"), true)
{
    buildTitles(tr("Master Port"), tr("Select the Master Port that is connected to Rover."), 0);
    finishForm();
    setPageId(kPageId);
    initializeFields();
}

// Goes back to the position page only if it was part of the path. The answer is the copy taken by
// beginUpdate, so it is current only once the page has been updated.
int CSelectMasterPortPage::previousId() const { return m_movingBaseAnswer == kNo ? 3 : 2; }

CSelectMasterPortBaudRatePage::CSelectMasterPortBaudRatePage(QWidget* wizard)
    : CHedraListPage(wizard, kMasterBaudRate, QStringLiteral("cb_masterPortBaudrate"), true)
{
    buildTitles(tr("Port Baud Rate"), tr("Select the Master Port Baud Rate."), 0);
    finishForm();
    setPageId(kPageId);
    initializeFields();
}

// Passing false marks a rover page, so beginUpdate does not read the moving-base answer, which has
// no part in the rover's path.
CSelectRoverPortPage::CSelectRoverPortPage(QWidget* wizard)
    : CHedraListPage(wizard, kRoverPort, QStringLiteral("cb_roverPort"), false)
{
    buildTitles(tr("Rover Port"), tr("Select the Rover Port that is connected to Master."), 0);
    finishForm();
    setPageId(kPageId);
    initializeFields();
}

CSelectRoverPortBaudRatePage::CSelectRoverPortBaudRatePage(QWidget* wizard)
    : CHedraListPage(wizard, kRoverBaudRate, QStringLiteral("cb_roverBaudrate"), false)
{
    buildTitles(tr("Port Baud Rate"), tr("Select the Rover Port Baud Rate."), 0);
    finishForm();
    setPageId(kPageId);
    initializeFields();
}
