#include "CHedraConfigFullView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "CCustomLoader.h"
#include "CHedraConfigWizard.h"
#include "CSaveConfigSequence.h"
#include "CTheme.h"
#include "CTimeScale.h"
#include "CWheelGuard.h"
#include "CommandEncoders.h"
#include "HedraFeatureConstants.h"

namespace {

const char* const kStyleSheetResource = ":/new/prefix1/hedraconfig.qss";
const QColor kFailedColour(228, 28, 69);
constexpr int kSectionSpacingPx = 20;
constexpr int kRateBoxWidthPx = 260;
constexpr int kUnitSpacingPx = 8;
const QStringList kOfferedRates = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4"),
                                   QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("20")};

QString styleSheetText()
{
    QFile file(QString::fromLatin1(kStyleSheetResource));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    return QString::fromLatin1(bytes.constData(), bytes.size());
}

QLabel* titleLabel(QWidget* parent)
{
    auto* label = new QLabel(QObject::tr("Summary Configuration"), parent);
    label->setObjectName(QStringLiteral("pageTitle"));
    QFont font = label->font();
    font.setPointSize(12);
    font.setBold(true);
    font.setUnderline(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QPushButton* button(const QString& name, const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}

void showStatus(QLabel* label, const QString& text, const QColor& colour, QTimer* hideTimer, int delayMs)
{
    label->setText(text);
    label->setStyleSheet(QStringLiteral("color: rgb(%1, %2, %3)").arg(colour.red()).arg(colour.green())
                             .arg(colour.blue()));
    label->show();
    hideTimer->start(delayMs);
}

} // namespace

// --------------------------------------------------------------------------- dual card

CDualCardConfiguration::CDualCardConfiguration(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CDualCardConfiguration"));
    resize(669, 471);
    auto* outer = new QVBoxLayout(this);
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    outer->addWidget(frame);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->addWidget(titleLabel(frame));
    layout->addSpacing(kSectionSpacingPx);
    auto* caption = new QLabel(tr("Dual Card Config"), frame);
    caption->setObjectName(QStringLiteral("label_dualCard"));
    caption->setAlignment(Qt::AlignCenter);
    QFont captionFont = caption->font();
    captionFont.setPointSize(14);
    caption->setFont(captionFont);
    layout->addWidget(caption);
    m_enable = new QRadioButton(tr("ENABLE"), frame);
    m_enable->setObjectName(QStringLiteral("rb_enable"));
    m_disable = new QRadioButton(tr("DISABLE"), frame);
    m_disable->setObjectName(QStringLiteral("rb_disable"));
    auto* choices = new QHBoxLayout;
    choices->addStretch(1);
    choices->addWidget(m_enable);
    choices->addSpacing(kSectionSpacingPx);
    choices->addWidget(m_disable);
    choices->addStretch(1);
    layout->addLayout(choices);
    layout->addSpacing(kSectionSpacingPx);
    m_status = new QLabel(tr("Dual Card configuration done successfully"), frame);
    m_status->setObjectName(QStringLiteral("label_status"));
    m_status->setAlignment(Qt::AlignCenter);
    m_status->setFont(captionFont);
    layout->addWidget(m_status);
    layout->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(button(QStringLiteral("m_btnCancel"), tr("Cancel"), frame));
    m_submit = button(QStringLiteral("m_btnSubmit"), tr("Submit"), frame);
    buttons->addWidget(m_submit);
    layout->addLayout(buttons);
    QMetaObject::connectSlotsByName(this);

    setStyleSheet(styleSheetText());
    m_status->hide();
    m_enable->setChecked(true);
    m_disable->setChecked(false);
    hide();
    m_hideTimer = new QTimer(this);
    m_hideTimer->setSingleShot(true);
    connect(m_hideTimer, &QTimer::timeout, this, &CDualCardConfiguration::hideStatusMessage);
}

void CDualCardConfiguration::on_rb_enable_clicked() { m_submit->setEnabled(true); }
void CDualCardConfiguration::on_rb_disable_clicked() { m_submit->setEnabled(true); }

void CDualCardConfiguration::on_m_btnSubmit_clicked()
{
    m_commands.clear();
    m_commands << buildDualCardConfigCommand(m_enable->isChecked() ? 1 : 0);
    emit sendCommandList(m_commands);
    m_submitted = true;
}

void CDualCardConfiguration::setRecord(const CHedraConfigWizardData& record)
{
    m_record = record;
    // The agent resets the code to -1 when it sends the command, so a code
    // other than -1 after a submit is the answer to this submit.
    if (!m_submitted || m_record.dualCardResponse == -1)
        return;
    const bool ok = m_record.dualCardResponse == 1;
    const QString text = !ok ? tr("Configuration failed on the receiver")
                       : m_enable->isChecked() ? tr("Dual Card configuration done successfully")
                                               : tr("Dual Card configuration disabled successfully");
    m_submit->setEnabled(true);
    showStatus(m_status, text, ok ? CTheme::tileBackground() : kFailedColour, m_hideTimer, kStatusHideDelayMs);
    m_submitted = false;
}

void CDualCardConfiguration::hideStatusMessage()
{
    m_hideTimer->stop();
    m_status->hide();
}

// --------------------------------------------------------------------------- dual antenna

CDualAntennaConfiguration::CDualAntennaConfiguration(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CDualAntennaConfiguration"));
    resize(831, 572);
    auto* outer = new QVBoxLayout(this);
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    outer->addWidget(frame);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->addWidget(titleLabel(frame));
    layout->addSpacing(kSectionSpacingPx);
    auto addRate = [frame, layout](const QString& labelName, const QString& text, const QString& boxName,
                                   const QString& unitName) {
        auto* label = new QLabel(text, frame);
        label->setObjectName(labelName);
        QFont font = label->font();
        font.setPointSize(14);
        label->setFont(font);
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
        auto* box = new QComboBox(frame);
        box->setObjectName(boxName);
        box->addItems(kOfferedRates);
        box->setCurrentText(HedraConstants::kDefaultHeadingOutputRate);
        box->setFixedWidth(kRateBoxWidthPx);
        // The unit stands beside the box; the box stays centred under its label.
        auto* unit = new QLabel(QStringLiteral("Hz"), frame);
        unit->setObjectName(unitName);
        unit->setFont(font);
        auto* row = new QHBoxLayout;
        row->addStretch(1);
        row->addSpacing(unit->sizeHint().width() + kUnitSpacingPx);
        row->addWidget(box);
        row->addSpacing(kUnitSpacingPx);
        row->addWidget(unit);
        row->addStretch(1);
        layout->addLayout(row);
        layout->addSpacing(kSectionSpacingPx);
        return box;
    };
    m_heading = addRate(QStringLiteral("label_heading"), tr("Heading Output Rate"), QStringLiteral("cb_heading"),
                        QStringLiteral("label_headingUnit"));
    m_position = addRate(QStringLiteral("label_position"), tr("Position Output Rate"), QStringLiteral("cb_position"),
                         QStringLiteral("label_positionUnit"));
    for (QComboBox* box : {m_heading, m_position})
        connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &CDualAntennaConfiguration::updateSubmitEnabled);
    m_status = new QLabel(tr("Dual Antenna configuration done successfully"), frame);
    m_status->setObjectName(QStringLiteral("label_status"));
    QFont statusFont = m_status->font();
    statusFont.setPointSize(14);
    m_status->setFont(statusFont);
    m_status->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_status);
    // The spinner turns in the room above the buttons.
    layout->addStretch(1);
    m_saveConfig = new QCheckBox(tr("Save Config"), frame);
    m_saveConfig->setObjectName(QStringLiteral("checkBox_saveConfig"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_saveConfig);
    buttons->addSpacing(kSectionSpacingPx);
    buttons->addWidget(button(QStringLiteral("m_btnCancelDAA"), tr("Cancel"), frame));
    m_submit = button(QStringLiteral("m_btnSubmitDAA"), tr("Submit"), frame);
    buttons->addWidget(m_submit);
    layout->addLayout(buttons);
    QMetaObject::connectSlotsByName(this);

    setStyleSheet(styleSheetText());
    m_status->hide();
    m_saveConfig->setChecked(true);
    hide();
    m_spinner = new CCustomLoader(this);
    m_spinner->setObjectName(QStringLiteral("dualAntennaSpinner"));
    m_spinner->setBarCount(10);
    m_spinner->setOuterRadiusRatio(1.0);
    m_spinner->setInnerRadiusRatio(0.9);
    m_spinner->setBarWidthRatio(0.45);
    m_spinner->setAnimationDelay(100);
    m_spinner->setGeometry((width() - kSpinnerSizePx) / 2, (height() - kSpinnerSizePx) / 2, kSpinnerSizePx,
                           kSpinnerSizePx);
    m_spinner->hide();
    m_hideTimer = new QTimer(this);
    m_hideTimer->setSingleShot(true);
    connect(m_hideTimer, &QTimer::timeout, this, &CDualAntennaConfiguration::hideStatusMessage);
    m_resultTimer = new QTimer(this);
    m_resultTimer->setSingleShot(true);
    connect(m_resultTimer, &QTimer::timeout, this, &CDualAntennaConfiguration::updateData);
}

int CDualAntennaConfiguration::saveResultBoundMs()
{
    // The tile waits for the answers before SAVECONFIG, then the save runs.
    return CTimeScale::scaled(CSaveConfigSequence::kAnswerTimeoutMs) + CSaveConfigSequence::sequenceTimeoutMs();
}

void CDualAntennaConfiguration::on_m_btnSubmitDAA_clicked()
{
    if (m_pending)
        return;
    m_commands.clear();
    m_commands << buildDualAntennaHedraCommand(1, m_heading->currentText().toUInt(),
                                               m_position->currentText().toUInt());
    m_savedAtSubmit = m_saveConfig->isChecked();
    if (m_savedAtSubmit)
        m_commands << buildPageSaveConfigCommand();
    hideStatusMessage();
    // As the agent does on sending: until a newer record comes, an answer of
    // an earlier submit does not count for this one.
    m_record.dualAntennaResponse = -1;
    if (m_savedAtSubmit)
        m_record.saveConfigResponse = -1;
    m_pending = true;
    m_waitingForSave = false;
    m_submit->setEnabled(false);
    emit sendCommandList(m_commands);
    // Centred above Submit.
    const QPoint submitTop = m_submit->mapTo(this, QPoint(0, 0));
    m_spinner->setGeometry((width() - kSpinnerSizePx) / 2, qMax(0, submitTop.y() - kSpinnerAboveSubmitPx),
                           kSpinnerSizePx, kSpinnerSizePx);
    m_spinner->raise();
    m_spinner->show();
    m_spinner->startAnimation();
    m_resultTimer->start(kResultDelayMs);
}

void CDualAntennaConfiguration::setRecord(const CHedraConfigWizardData& record)
{
    m_record = record;
    updateSubmitEnabled();
    // A SAVECONFIG answered after the first look is still shown.
    if (m_pending && m_waitingForSave)
        showResultIfAnswered();
}

void CDualAntennaConfiguration::updateData()
{
    m_resultTimer->stop();
    if (!m_pending) {
        endWait();
        return;
    }
    if (showResultIfAnswered())
        return;
    if (m_savedAtSubmit && !m_waitingForSave) {
        // SAVECONFIG leaves only after the answers before it and the log
        // housekeeping; the spinner turns on until its answer or the bound.
        m_waitingForSave = true;
        m_resultTimer->start(saveResultBoundMs());
        return;
    }
    // No answer in time: nothing to show.
    endWait();
}

bool CDualAntennaConfiguration::showResultIfAnswered()
{
    // A code still -1 means no answer yet; no earlier answer is ever shown.
    if (m_record.dualAntennaResponse == -1 || (m_savedAtSubmit && m_record.saveConfigResponse == -1))
        return false;
    endWait();
    const bool failed = m_record.dualAntennaResponse != 1 || (m_savedAtSubmit && m_record.saveConfigResponse != 1);
    showStatus(m_status, failed ? tr("Configuration failed on the receiver")
                                : tr("Dual Antenna configuration done successfully"),
               failed ? kFailedColour : CTheme::tileBackground(), m_hideTimer, kStatusHideDelayMs);
    return true;
}

void CDualAntennaConfiguration::endWait()
{
    m_pending = false;
    m_waitingForSave = false;
    m_resultTimer->stop();
    m_spinner->stopAnimation();
    m_spinner->hide();
    updateSubmitEnabled();
}

bool CDualAntennaConfiguration::differsFromReceiver() const
{
    return m_record.dualAntennaSwitch != 1 || m_heading->currentText() != QString::number(m_record.dualAntennaObsRate)
           || m_position->currentText() != QString::number(m_record.dualAntennaPosRate);
}

void CDualAntennaConfiguration::updateSubmitEnabled()
{
    // Submit writes the boxes' rates: offered only when that changes the
    // receiver, and not while a submit waits for its result.
    m_submit->setEnabled(!m_pending && differsFromReceiver());
}

void CDualAntennaConfiguration::showRecordRates()
{
    m_heading->setCurrentText(QString::number(m_record.dualAntennaObsRate));
    m_position->setCurrentText(QString::number(m_record.dualAntennaPosRate));
}

void CDualAntennaConfiguration::on_m_btnCancelDAA_clicked() { showRecordRates(); }

void CDualAntennaConfiguration::hideStatusMessage()
{
    m_hideTimer->stop();
    m_status->hide();
}

// --------------------------------------------------------------------------- full view

CHedraConfigFullViewWidget::CHedraConfigFullViewWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CHedraConfigFullViewWidget"));
    CWheelGuard::install(this);
    resize(626, 427);
    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    m_contentLayout = new QVBoxLayout;
    m_contentLayout->setObjectName(QStringLiteral("contentLayout"));
    outer->addLayout(m_contentLayout);

    m_dualCard = new CDualCardConfiguration(this);
    m_wizard = new CHedraConfigWizard(this);
    m_wizard->hide();
    m_dualAntenna = new CDualAntennaConfiguration(this);
    connect(m_wizard, &CCustomWizard::sendCommandList, this,
            [this](QStringList commands) { emit sendCommandList(commands); });
    connect(m_wizard, &CHedraConfigWizard::enableTileView, this, &CHedraConfigFullViewWidget::enableTileView,
            Qt::UniqueConnection);
    connect(m_dualCard, &CDualCardConfiguration::sendCommandList, this,
            &CHedraConfigFullViewWidget::sendCommandList, Qt::UniqueConnection);
    connect(m_dualAntenna, &CDualAntennaConfiguration::sendCommandList, this,
            &CHedraConfigFullViewWidget::sendCommandList, Qt::UniqueConnection);
}

CHedraConfigFullViewWidget::~CHedraConfigFullViewWidget()
{
    delete m_dualCard;
    delete m_wizard;
    delete m_dualAntenna;
}

void CHedraConfigFullViewWidget::updateData(CHedraConfigWizardData record)
{
    m_wizard->updateWizardData(QVariant::fromValue(record));
    m_dualCard->setRecord(record);
    m_dualAntenna->setRecord(record);
    m_record = record;
    if (m_built)
        return;
    m_built = true;
    QWidget* chosen = record.dualCardSystem ? static_cast<QWidget*>(m_dualCard)
                      : record.dualAntennaSupported ? static_cast<QWidget*>(m_dualAntenna)
                                                    : static_cast<QWidget*>(m_wizard);
    for (QWidget* alternative : {static_cast<QWidget*>(m_dualCard), static_cast<QWidget*>(m_dualAntenna),
                                 static_cast<QWidget*>(m_wizard)}) {
        if (alternative == chosen)
            continue;
        alternative->hide();
        m_contentLayout->removeWidget(alternative);
    }
    m_contentLayout->addWidget(chosen);
    chosen->show();
}

void CHedraConfigFullViewWidget::updateRates() { m_dualAntenna->showRecordRates(); }

void CHedraConfigFullViewWidget::setConfigValue(CConfig* connection) { m_wizard->setConnection(connection); }
