/*
 * Builds the pages shown when a connection fails, all from one base constructor fed with a Texts
 * record; the subclasses differ in their wording, in which controls exist and in the baud rates
 * offered. Selecting a rate stores its text in the inherited m_settings, so the choice is already
 * there when Retry calls the inherited retry(). showOpenError and showRefusal add bold lines under
 * the heading when there is something to say. A subclass with a baud rate row fills it after the
 * base constructor, which ends by clearing the settings.
 */
#include "ConnectionErrorPages.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "CSerialDevice.h"

namespace {

constexpr int kHeadingPointSize = 13;
constexpr int kReasonPointSize = 10;
constexpr int kBaudLabelPointSize = 12;
constexpr int kColumnSpacingPx = 20;
constexpr int kColumnTopMarginPx = 30;
constexpr int kBaudComboMaxWidthPx = 100;
// Keep this in descending order: setBaudRate finds the place for an extra rate by walking down the
// list. It must also contain kDefaultBaudRate, or the passive page would start with no selection.
const int kSerialBaudRates[] = {921600, 460800, 230400, 115200, 57600, 38400, 19200, 9600, 2400, 1200};

QFont pointFont(int points)
{
    QFont font;
    font.setPointSize(points);
    return font;
}

} // namespace

QStringList serialBaudRateTexts()
{
    QStringList texts;
    for (int rate : kSerialBaudRates)
        texts << QString::number(rate);
    return texts;
}

// Controls that the texts do not ask for are never created, so baudRateCombo() and retryButton()
// can return null.
CConnectionErrorPage::CConnectionErrorPage(const Texts& texts, QWidget* parent)
    : CConnectionErrorWidget(parent)
{
    setWindowTitle(QStringLiteral("Form"));
    resize(texts.formSize);

    auto* outer = new QHBoxLayout(this);
    outer->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto* column = new QVBoxLayout;
    // Kept so that addReasonUnderHeading can insert lines after construction.
    m_column = column;
    column->setSpacing(kColumnSpacingPx);
    column->setContentsMargins(0, kColumnTopMarginPx, 0, 0);

    m_heading = new QLabel(texts.heading, this);
    m_heading->setObjectName(QStringLiteral("headingLabel"));
    m_heading->setFont(pointFont(kHeadingPointSize));
    column->addWidget(m_heading);
    for (const QString& reason : texts.reasons) {
        auto* label = new QLabel(reason, this);
        label->setFont(pointFont(kReasonPointSize));
        column->addWidget(label);
        // The labels keep the order of the reasons, and one subclass relies on this to pick out
        // the last.
        m_reasons << label;
    }

    if (texts.baudRateRow) {
        auto* row = new QHBoxLayout;
        auto* label = new QLabel(QStringLiteral("Change baud rate"), this);
        label->setFont(pointFont(kBaudLabelPointSize));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row->addWidget(label);
        m_baudRate = new QComboBox(this);
        m_baudRate->setObjectName(QStringLiteral("baudrateCombobox"));
        m_baudRate->setMaximumWidth(kBaudComboMaxWidthPx);
        row->addWidget(m_baudRate);
        column->addLayout(row);
    }

    auto* buttons = new QHBoxLayout;
    m_close = new QPushButton(QStringLiteral("Close"), this);
    m_close->setObjectName(QStringLiteral("closeButton"));
    buttons->addWidget(m_close);
    if (texts.retryButton) {
        m_retry = new QPushButton(QStringLiteral("Retry"), this);
        m_retry->setObjectName(QStringLiteral("retryButton"));
        buttons->addWidget(m_retry);
    }
    column->addLayout(buttons);
    // The stretch takes the spare height, which keeps the rows together at the top.
    column->addStretch(1);
    outer->addLayout(column);
    outer->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    // The connections are made by hand although the slot names follow Qt's on_object_signal
    // pattern. Calling connectSlotsByName as well would run each slot twice per signal.
    connect(m_close, &QPushButton::clicked, this, &CConnectionErrorPage::on_closeButton_clicked);
    if (m_retry)
        connect(m_retry, &QPushButton::clicked, this, &CConnectionErrorPage::on_retryButton_clicked);
    // Connected before the list is filled: filling and selecting store the
    // entries' texts, so an untouched page retries with the selected entry.
    if (m_baudRate)
        connect(m_baudRate, QOverload<const QString&>::of(&QComboBox::currentIndexChanged), this,
                &CConnectionErrorPage::on_baudrateCombobox_currentIndexChanged);
    // Leaves a page without a baud rate row with no settings of its own. A page with one gets its
    // entry when fillBaudRates runs.
    m_settings.clear();
}

void CConnectionErrorPage::fillBaudRates(const QStringList& entries, int current)
{
    if (!m_baudRate)
        return;
    // Adding to an empty combo box selects entry 0 and stores its text at once. The next line then
    // replaces it, so "921600" gives way to "AUTO" on the active serial page.
    m_baudRate->addItems(entries);
    m_baudRate->setCurrentIndex(current);
}

void CConnectionErrorPage::showOpenError(QSerialPort::SerialPortError error)
{
    // NoError is turned into an empty text before the device is asked. An empty text returns early
    // and leaves a message that is already shown as it is.
    const QString text = error == QSerialPort::NoError ? QString() : CSerialDevice::errorText(error);
    if (text.isEmpty())
        return;
    // The label is made on first need and reused, so repeated failures replace the text instead of
    // stacking lines.
    if (!m_openError)
        m_openError = addReasonUnderHeading(QStringLiteral("openErrorLabel"));
    m_openError->setText(text);
}

void CConnectionErrorPage::showRefusal(const QString& command, const QString& answer)
{
    if (answer.isEmpty())
        return;
    if (!m_refusal)
        m_refusal = addReasonUnderHeading(QStringLiteral("refusalLabel"));
    // A receiver's reason may be long: it wraps rather than widen the page.
    m_refusal->setWordWrap(true);
    // The two-argument arg() fills both places in one pass, so a "%2" inside the command is not
    // taken for a placeholder.
    m_refusal->setText(QStringLiteral("The receiver refused \"%1\": %2").arg(command, answer));
}

// Inserts directly below the heading, so the line created last stands on top: an open error
// followed by a refusal reads heading, refusal, open error.
QLabel* CConnectionErrorPage::addReasonUnderHeading(const QString& objectName)
{
    auto* label = new QLabel(this);
    label->setObjectName(objectName);
    QFont font = pointFont(kReasonPointSize);
    font.setBold(true);
    label->setFont(font);
    m_column->insertWidget(m_column->indexOf(m_heading) + 1, label);
    return label;
}

void CConnectionErrorPage::on_closeButton_clicked()
{
    emitClose();
}

void CConnectionErrorPage::on_retryButton_clicked()
{
    retry();
}

void CConnectionErrorPage::on_baudrateCombobox_currentIndexChanged(const QString& text)
{
    // Inserting under the same key overwrites, so just the latest selection is kept. It is stored
    // as text, since an entry need not be a number.
    m_settings.insert(eBaudRate, text);
}

CSerialActiveConnectionErrorWidget::CSerialActiveConnectionErrorWidget(QWidget* parent)
    : CConnectionErrorPage({QSize(550, 276), QStringLiteral("Unable to connect with the Receiver"),
                            {QStringLiteral("Reasons could be "),
                             QStringLiteral("   1. Receiver is not connected to the selected port"),
                             QStringLiteral("   2. Port is open by other utility"),
                             QStringLiteral("   3. Receiver is powered off"),
                             QStringLiteral("   4. Selected baud rate is not supported by Receiver")},
                            true, true},
                           parent)
{
    // "AUTO" goes after the ten fixed rates, so the last index, 10, selects it.
    const QStringList entries = serialBaudRateTexts() << tr("AUTO");
    fillBaudRates(entries, entries.size() - 1);
}

CSerialActiveAutoBaudrateConnectionErrorWidget::CSerialActiveAutoBaudrateConnectionErrorWidget(QWidget* parent)
    : CConnectionErrorPage({QSize(400, 300), QStringLiteral("Unable to connect to the Receiver"),
                            {QStringLiteral("Reasons can be"),
                             QStringLiteral("   1. Receiver is not connected to the selected port"),
                             QStringLiteral("   2. Port is open by other utility"),
                             QStringLiteral("   3. Receiver is powered off"),
                             QStringLiteral("   4. Port does not have execute permissions")},
                            false, true},
                           parent)
{
    // Takes the last reason, the one about permissions, and hides it until it applies. A reason
    // added after it in the list above would be hidden in its place.
    m_lblLinuxUSBerror = reasonLabels().last();
    m_lblLinuxUSBerror->setObjectName(QStringLiteral("m_lblLinuxUSBerror"));
    m_lblLinuxUSBerror->hide();
}

void CSerialActiveAutoBaudrateConnectionErrorWidget::showOpenError(QSerialPort::SerialPortError error)
{
    CConnectionErrorPage::showOpenError(error);
    // Set on every call, so a later error of another kind hides the line again, as does NoError.
    m_lblLinuxUSBerror->setVisible(error == QSerialPort::PermissionError);
}

CSerialPassiveConnectionErrorWidget::CSerialPassiveConnectionErrorWidget(QWidget* parent)
    : CConnectionErrorPage({QSize(400, 300), QStringLiteral("Unable to connect with the Receiver"),
                            {QStringLiteral("Reasons could be"),
                             QStringLiteral("   1. Receiver is not connected to the selected port"),
                             QStringLiteral("   2. Port is open by other utility"),
                             QStringLiteral("   3. Receiver is powered off"),
                             QStringLiteral("   4. Receiver port baud rate is not same as the selected baud rate")},
                            true, true},
                           parent)
{
    const QStringList entries = serialBaudRateTexts();
    // Looks the default up by its text; 9600 stands at index 7 of the fixed rates.
    fillBaudRates(entries, entries.indexOf(QString::number(kDefaultBaudRate)));
}

// Selects the given rate and adds it to the list first if it is not there. A rate of zero or less
// leaves the selection alone.
void CSerialPassiveConnectionErrorWidget::setBaudRate(int rate)
{
    QComboBox* combo = baudRateCombo();
    if (!combo || rate <= 0)
        return;
    // The link's own rate, also one the list does not offer (the ports page
    // sets 4800, 300, ...): shown in its place, so that an untouched Retry
    // listens at the rate the link had.
    int index = combo->findText(QString::number(rate));
    if (index < 0) {
        // Stops at the first entry that is not faster: 4800 goes to index 8, between 9600 and
        // 2400, and 300 runs off the end and is appended. The list stays sorted, and a second call
        // finds the entry.
        index = 0;
        while (index < combo->count() && combo->itemText(index).toInt() > rate)
            ++index;
        combo->insertItem(index, QString::number(rate));
    }
    combo->setCurrentIndex(index);
}

CNetworkConnectionErrorWidget::CNetworkConnectionErrorWidget(QWidget* parent)
    : CConnectionErrorPage({QSize(400, 300), QStringLiteral("Unable to connect with the Receiver"),
                            {QStringLiteral("     Reasons could be"),
                             QStringLiteral("1. Receiver is not configured with IP or Port or Protocol"),
                             QStringLiteral("2. Receiver is not available on same network/domain"),
                             QStringLiteral("3. Receiver is powered off")},
                            false, true},
                           parent)
{
}

// Asks for neither a baud rate row nor Retry, so both accessors return null on this page.
CPlaybackConnectionErrorWidget::CPlaybackConnectionErrorWidget(QWidget* parent)
    : CConnectionErrorPage({QSize(400, 300), QStringLiteral("Unable to open Playback File"),
                            {QStringLiteral("Reasons could be"), QStringLiteral("1. Playback file may not be available"),
                             QStringLiteral("2. Playback file doesn't have valid Orvane Logs")},
                            false, false},
                           parent)
{
    closeButton()->setMinimumWidth(kCloseMinimumWidthPx);
}
