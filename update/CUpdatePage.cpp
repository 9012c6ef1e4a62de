#include "CUpdatePage.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGraphicsBlurEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "CCustomLineEdit.h"
#include "CSoftwareUpdateFileDialogs.h"
#include "CSoftwareUpdate.h"
#include "CSoftwareUpdateInfo.h"
#include "CSoftwareUpdateStatusWidget.h"
#include "DataFolders.h"
#include "ScreenDpi.h"
#include "XmlSettings.h"

namespace {

const char kSettingsRoot[] = "SoftloadUpdate";
// The looks of Choose File and Upload, enabled and disabled.
const char kChooseLook[] = "border-image: url(:/softwareupdate/images/cancel.png);\ncolor:white;\n"
                           "border-left:10px;\nborder-right:10px";
const char kChooseDisabledLook[] = "border-image: url(:/softwareupdate/images/cancel_disable.png);\ncolor:white;\n"
                                   "border-left:10px;\nborder-right:10px";
const char kUploadLook[] = "border-image: url(:/softwareupdate/images/submit.png);\ncolor:white;\n"
                           "border-left:10px;\nborder-right:10px";
const char kUploadDisabledLook[] = "border-image: url(:/softwareupdate/images/submit_disable.png);\ncolor:white;\n"
                                   "border-left:10px;\nborder-right:10px";
constexpr int kFirstErrorStatus = 16;
constexpr int kFontPointSize = 10;

QLabel* captionLabel(const QString& text, const QString& name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setStyleSheet(QStringLiteral("color: rgb(115, 115, 115);"));
    QFont font = label->font();
    font.setItalic(true);
    font.setPointSize(kFontPointSize);
    label->setFont(font);
    return label;
}


} // namespace

CUpdatePage::CUpdatePage(QLineEdit* fileNameEdit, QWidget* parent)
    : QWidget(parent)
    , m_scale(screenDpi() / 96.0)
    , m_fileName(fileNameEdit)
{
}

CUpdatePage::~CUpdatePage() = default;

void CUpdatePage::buildForm(const QList<QPair<QString, QString>>& receiverColumns, const QString& fileCaption,
                            int controlHeight, int fileBlockMargin)
{
    auto* outer = new QHBoxLayout(this);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    m_formFrame = new QFrame(this);
    m_formFrame->setObjectName(QStringLiteral("frame_3"));
    m_formFrame->setFrameShape(QFrame::StyledPanel);
    m_formFrame->setFrameShadow(QFrame::Raised);
    outer->addStretch(2);
    outer->addWidget(m_formFrame, 4);
    outer->addStretch(2);
    auto* form = new QVBoxLayout(m_formFrame);
    form->setSpacing(0);

    auto* receiverFrame = new QFrame(m_formFrame);
    receiverFrame->setObjectName(QStringLiteral("frame"));
    receiverFrame->setFrameShape(QFrame::StyledPanel);
    receiverFrame->setFrameShadow(QFrame::Raised);
    m_receiverLayout = new QHBoxLayout(receiverFrame);
    m_receiverLayout->setContentsMargins(9, 9, 9, 20);
    for (int i = 0; i < receiverColumns.size(); ++i) {
        auto* column = new QVBoxLayout;
        column->setSpacing(5);
        if (i + 1 < receiverColumns.size())
            column->setContentsMargins(0, 0, 30, 0);
        const QString name = receiverColumns.at(i).second;
        column->addWidget(captionLabel(receiverColumns.at(i).first, name + QStringLiteral("_text"), receiverFrame));
        auto* value = new QLabel(QStringLiteral("-"), receiverFrame);
        value->setObjectName(name);
        QFont font = value->font();
        font.setBold(true);
        font.setPointSize(kFontPointSize);
        value->setFont(font);
        column->addWidget(value);
        column->addStretch(1);
        m_receiverLayout->addLayout(column);
    }
    form->addWidget(receiverFrame);

    auto* fileFrame = new QFrame(m_formFrame);
    fileFrame->setObjectName(QStringLiteral("frame_2"));
    fileFrame->setFrameShape(QFrame::StyledPanel);
    fileFrame->setFrameShadow(QFrame::Raised);
    auto* fileLayout = new QVBoxLayout(fileFrame);
    auto* block = new QVBoxLayout;
    block->setSpacing(0);
    block->setContentsMargins(0, 0, 0, fileBlockMargin);
    block->addWidget(captionLabel(fileCaption, QStringLiteral("label_firmware_filename_text"), fileFrame));
    m_fileName->setParent(fileFrame);
    m_fileName->setObjectName(QStringLiteral("le_fileName"));
    m_fileName->setReadOnly(true);
    m_fileName->setStyleSheet(m_fileName->styleSheet()
                              + QStringLiteral("QLineEdit {border: 2px solid gray;selection-background-color: darkgray;}"));
    block->addWidget(m_fileName);
    m_errorLabel = new QLabel(fileFrame);
    m_errorLabel->setObjectName(QStringLiteral("label_error"));
    m_errorLabel->setStyleSheet(QStringLiteral("QLabel {color: red;}"));
    m_errorLabel->setWordWrap(true);
    m_errorLabel->hide();
    block->addWidget(m_errorLabel);
    m_checkingLabel = new QLabel(fileFrame);
    m_checkingLabel->setObjectName(QStringLiteral("label_checking"));
    m_checkingLabel->setStyleSheet(QStringLiteral("QLabel {color: rgb(115, 115, 115);}"));
    m_checkingLabel->hide();
    block->addWidget(m_checkingLabel);
    fileLayout->addLayout(block);
    fileLayout->addStretch(1);
    m_chooseButton = new QPushButton(tr("CHOOSE FILE"), fileFrame);
    m_chooseButton->setObjectName(QStringLiteral("pb_chooseFile"));
    m_chooseButton->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::MinimumExpanding);
    fileLayout->addWidget(m_chooseButton);
    fileLayout->addStretch(1);
    m_uploadButton = new QPushButton(tr("UPLOAD"), fileFrame);
    m_uploadButton->setObjectName(QStringLiteral("pb_upload"));
    fileLayout->addWidget(m_uploadButton);
    fileLayout->addStretch(1);
    for (QPushButton* button : {m_chooseButton, m_uploadButton}) {
        QFont font = button->font();
        font.setBold(true);
        button->setFont(font);
    }
    for (QWidget* control : {static_cast<QWidget*>(m_fileName), static_cast<QWidget*>(m_chooseButton),
                             static_cast<QWidget*>(m_uploadButton)})
        control->setMinimumHeight(int(controlHeight * m_scale));
    form->addWidget(fileFrame);

    m_statusWidget = new CSoftwareUpdateStatusWidget(this);
    m_statusWidget->hide();
    connect(m_chooseButton, &QPushButton::clicked, this, &CUpdatePage::onChooseFirmwareFile);
    connect(m_uploadButton, &QPushButton::clicked, this, &CUpdatePage::on_pb_upload_clicked);
    setChooseEnabled(true);
}

QLabel* CUpdatePage::valueLabel(const QString& objectName) const
{
    return findChild<QLabel*>(objectName);
}

void CUpdatePage::setChooseEnabled(bool enabled)
{
    // The file of an upload under way can be neither chosen anew nor cleared.
    m_fileName->setEnabled(enabled);
    m_chooseButton->setEnabled(enabled);
    m_chooseButton->setStyleSheet(QLatin1String(enabled ? kChooseLook : kChooseDisabledLook));
}

void CUpdatePage::setUploadEnabled(bool enabled)
{
    m_uploadButton->setEnabled(enabled);
    m_uploadButton->setStyleSheet(QLatin1String(enabled ? kUploadLook : kUploadDisabledLook));
}

void CUpdatePage::setBlurred(bool blurred)
{
    m_formFrame->setGraphicsEffect(blurred ? new QGraphicsBlurEffect(m_formFrame) : nullptr);
}

void CUpdatePage::showStatusForUpload()
{
    m_statusWidget->setHeading(headingFor(CSoftwareUpdate::eRunning));
    m_statusWidget->setWarning(CSoftwareUpdateStatusWidget::runningWarning());
    m_statusWidget->setStatusText(softloadStatusText(CSoftwareUpdateInfo::kNotStarted));
    m_statusWidget->setProgress(0);
    m_statusWidget->setOkayVisible(false);
    m_statusWidget->show();
    m_statusWidget->raise();
    setChooseEnabled(false);
    setBlurred(true);
}

void CUpdatePage::setProgress(int percent)
{
    m_statusWidget->setProgress(percent);
}

void CUpdatePage::setStatusText(const QString& text)
{
    m_statusWidget->setStatusText(text);
}

void CUpdatePage::updateReceiverInfo(CSoftwareUpdateInfo* info)
{
    if (!info)
        return;
    m_receiverInfoShown = true;
    // The status follows the receiver only while this page's upload runs; a
    // load that ended keeps its reason on show.
    if (!m_uploadStarted)
        return;
    if (info->m_softloadStatus >= kFirstErrorStatus) {
        setChooseEnabled(true);
        m_uploadStarted = false;
        setUploadEnabled(true);
        setBlurred(false);
        m_statusWidget->setOkayVisible(true);
    }
    setStatusText(softloadStatusText(info->m_softloadStatus));
}

void CUpdatePage::showOutcome(int outcome, const QString& text)
{
    m_uploadStarted = false;
    m_statusWidget->setHeading(headingFor(outcome));
    // The receiver may be reset or switched off again once the load has ended,
    // but not while it may still be writing its flash.
    m_statusWidget->setWarning(outcome == CSoftwareUpdate::eUnconfirmed ? CSoftwareUpdateStatusWidget::runningWarning()
                                                                        : QString());
    setStatusText(text);
    m_statusWidget->setOkayVisible(true);
    m_statusWidget->show();
    m_statusWidget->raise();
    setBlurred(false);
    setChooseEnabled(true);
    setUploadEnabled(!m_selectedFile.isEmpty() && m_errorLabel->isHidden());
}

void CUpdatePage::showChecking(int percent)
{
    m_errorLabel->hide();
    m_checkingLabel->setText(tr("Checking the file... %1%").arg(percent));
    m_checkingLabel->show();
    setUploadEnabled(false);
}

bool CUpdatePage::closeStatus()
{
    m_uploadStarted = false;
    return m_statusWidget->close();
}

void CUpdatePage::resetPage()
{
    m_uploadStarted = false;
    m_statusWidget->close();
    setBlurred(false);
    setChooseEnabled(true);
    setUploadEnabled(true);
}

void CUpdatePage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_statusWidget->setGeometry(int(width() * 0.1), int(height() * 0.1), int(width() * 0.8), int(height() * 0.7));
}

QString& CUpdatePage::lastFolder()
{
    return updateKind() == 0 ? CFirmwareUpdatePage::firmwareFolder() : CWebContentUpdatePage::webContentFolder();
}

void CUpdatePage::loadPersistenceSettings()
{
    QDomDocument document;
    if (loadXmlDocument(softloadUpdateSettingsFile(), document)) {
        const QString folder = elementText(document, settingsKey());
        if (!folder.isEmpty())
            lastFolder() = folder;
    }
    m_savedFolder = lastFolder();
}

void CUpdatePage::savePersistenceSettings()
{
    const QString path = softloadUpdateSettingsFile();
    if (path.isEmpty() || lastFolder() == m_savedFolder)
        return;
    ensureAppDataFolder();
    QDomDocument document;
    if (!loadXmlDocumentToRewrite(path, document))
        return;
    getOrCreateChildElement(document, QLatin1String(kSettingsRoot), settingsKey());
    bool changed = false;
    setElementText(document, settingsKey(), lastFolder(), changed);
    if (changed && saveXmlDocument(document, path))
        m_savedFolder = lastFolder();
}

namespace {

// The progress dialog's headings of one kind: running, complete, failed,
// stopped, ended with the outcome not known yet.
struct Headings
{
    const char* running;
    const char* complete;
    const char* failed;
    const char* interrupted;
    const char* unconfirmed;
};

QString headingOf(const Headings& headings, int outcome)
{
    switch (outcome) {
    case CSoftwareUpdate::eComplete:
        return CUpdatePage::tr(headings.complete);
    case CSoftwareUpdate::eFailed:
        return CUpdatePage::tr(headings.failed);
    case CSoftwareUpdate::eInterrupted:
        return CUpdatePage::tr(headings.interrupted);
    case CSoftwareUpdate::eUnconfirmed:
        return CUpdatePage::tr(headings.unconfirmed);
    default:
        return CUpdatePage::tr(headings.running);
    }
}

const Headings kFirmwareHeadings{
    QT_TRANSLATE_NOOP("CUpdatePage", "Firmware is updating..."), QT_TRANSLATE_NOOP("CUpdatePage", "Firmware updated"),
    QT_TRANSLATE_NOOP("CUpdatePage", "Firmware update failed"), QT_TRANSLATE_NOOP("CUpdatePage", "Firmware update stopped"),
    QT_TRANSLATE_NOOP("CUpdatePage", "Firmware update: outcome not known yet")};
const Headings kWebContentHeadings{QT_TRANSLATE_NOOP("CUpdatePage", "Web content is updating..."),
                                   QT_TRANSLATE_NOOP("CUpdatePage", "Web content updated"),
                                   QT_TRANSLATE_NOOP("CUpdatePage", "Web content update failed"),
                                   QT_TRANSLATE_NOOP("CUpdatePage", "Web content update stopped"),
                                   QT_TRANSLATE_NOOP("CUpdatePage", "Web content update: outcome not known yet")};

} // namespace

// Firmware page.

QString CFirmwareUpdatePage::headingFor(int outcome) const
{
    return headingOf(kFirmwareHeadings, outcome);
}

QString& CFirmwareUpdatePage::firmwareFolder()
{
    static QString folder = applicationFolder();
    return folder;
}

CFirmwareUpdatePage::CFirmwareUpdatePage(QWidget* parent)
    : CUpdatePage(new CCustomLineEdit, parent)
{
    setObjectName(QStringLiteral("CFirmwareUpdatePage"));
    buildForm({{tr("Receiver Model"), QStringLiteral("label_rx_model")},
               {tr("Product Serial Number"), QStringLiteral("label_rx_sn")},
               {tr("Firmware Version"), QStringLiteral("label_fm_version")}},
              tr("Select New Firmware File"), 25, 6);
    m_statusWidget->setHeading(headingFor(CSoftwareUpdate::eRunning));
    m_errorLabel->setText(tr("Invalid firmware file."));
    connect(static_cast<CCustomLineEdit*>(m_fileName), &CCustomLineEdit::onClear, this,
            &CFirmwareUpdatePage::onClearFirmwareFile);
    loadPersistenceSettings();
    setUploadEnabled(false);
}

CFirmwareUpdatePage::~CFirmwareUpdatePage()
{
    savePersistenceSettings();
}

void CFirmwareUpdatePage::updateReceiverInfo(CSoftwareUpdateInfo* info)
{
    if (info && !info->m_receiverModel.isEmpty()) {
        valueLabel(QStringLiteral("label_rx_model"))->setText(info->m_receiverModel);
        valueLabel(QStringLiteral("label_rx_sn"))->setText(info->m_serialNumber);
        valueLabel(QStringLiteral("label_fm_version"))->setText(info->m_firmwareVersion);
    }
    CUpdatePage::updateReceiverInfo(info);
}

void CFirmwareUpdatePage::applyUploadRule()
{
    setUploadEnabled(!m_fileName->text().isEmpty() && m_errorLabel->isHidden());
}

void CFirmwareUpdatePage::setMessage(const QString& text)
{
    m_checkingLabel->hide();
    m_errorLabel->setText(text);
    m_errorLabel->setVisible(!text.isEmpty());
    applyUploadRule();
}

void CFirmwareUpdatePage::setCompactLayout(bool compact)
{
    QMargins margins = m_receiverLayout->contentsMargins();
    margins.setBottom(compact ? 0 : 20);
    m_receiverLayout->setContentsMargins(margins);
}

void CFirmwareUpdatePage::onChooseFirmwareFile()
{
    if (!QFileInfo(firmwareFolder()).isDir())
        firmwareFolder() = applicationFolder();
    const QString path = CSoftwareUpdateFileDialogs::getOpenFileName(
        this, tr("Select Firmware File"), firmwareFolder(), tr("Firmware File(*.hex *.shex)"));
    if (path.isEmpty()) {
        setUploadEnabled(false);
        return;
    }
    m_selectedFile = path;
    m_fileName->setText(path.mid(path.lastIndexOf(QLatin1Char('/')) + 1));
    const QString folder = QFileInfo(path).absolutePath();
    if (folder != firmwareFolder())
        firmwareFolder() = folder;
    emit fileSelected();
}

void CFirmwareUpdatePage::onClearFirmwareFile()
{
    m_selectedFile.clear();
    m_errorLabel->hide();
    applyUploadRule();
    emit clearFileSelected();
}

void CFirmwareUpdatePage::on_pb_upload_clicked()
{
    if (!m_selectedFile.isEmpty())
        showStatusForUpload();
    setUploadEnabled(false);
    m_uploadStarted = true;
    emit upload();
}

// Web-content page.

QString CWebContentUpdatePage::headingFor(int outcome) const
{
    return headingOf(kWebContentHeadings, outcome);
}

QString& CWebContentUpdatePage::webContentFolder()
{
    static QString folder = applicationFolder();
    return folder;
}

CWebContentUpdatePage::CWebContentUpdatePage(QWidget* parent)
    : CUpdatePage(new QLineEdit, parent)
{
    setObjectName(QStringLiteral("CWebContentUpdatePage"));
    buildForm({{tr("Web UI Version"), QStringLiteral("label_fm_version")}}, tr("Select New Web UI Content File"),
              30, 10);
    m_statusWidget->setHeading(headingFor(CSoftwareUpdate::eRunning));
    m_errorLabel->setText(tr("Invalid web content file"));
    loadPersistenceSettings();
    setUploadEnabled(false);
}

CWebContentUpdatePage::~CWebContentUpdatePage()
{
    savePersistenceSettings();
}

void CWebContentUpdatePage::updateReceiverInfo(CSoftwareUpdateInfo* info)
{
    if (info && !info->m_webUiVersion.isEmpty())
        valueLabel(QStringLiteral("label_fm_version"))->setText(info->m_webUiVersion);
    CUpdatePage::updateReceiverInfo(info);
}

void CWebContentUpdatePage::setMessage(const QString& text)
{
    m_checkingLabel->hide();
    setUploadEnabled(text.isEmpty());
    m_errorLabel->setText(text);
    m_errorLabel->setVisible(!text.isEmpty());
}

void CWebContentUpdatePage::onChooseFirmwareFile()
{
    if (!QFileInfo(webContentFolder()).isDir())
        webContentFolder() = applicationFolder();
    const QString path = CSoftwareUpdateFileDialogs::getOpenFileName(
        this, tr("Select Web UI Content File"), webContentFolder(), tr("Web UI Content File(*.hex)"));
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        setUploadEnabled(false);
        return;
    }
    m_selectedFile = path;
    m_fileName->setText(QFileInfo(path).fileName());
    setUploadEnabled(true);
    emit fileSelected();
    const QString folder = QFileInfo(path).absolutePath();
    if (folder != webContentFolder())
        webContentFolder() = folder;
}

void CWebContentUpdatePage::on_pb_upload_clicked()
{
    // Without a chosen file Upload is disabled; a load never starts without one.
    if (m_selectedFile.isEmpty())
        return;
    showStatusForUpload();
    setUploadEnabled(false);
    m_uploadStarted = true;
    emit upload();
}
