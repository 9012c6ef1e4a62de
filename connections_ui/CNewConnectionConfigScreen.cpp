/*
 * Builds a small window that collects the settings of a new connection, either a network address
 * with port and protocol or a playback file with rate and repeat, and also reads and rewrites
 * single values in an XML preferences file. The constructor creates the widgets through
 * buildForm() first and then styles and wires them, as the rest relies on those members. Stored
 * settings come in as JSON objects through the setters, and the getters hand the current entries
 * back. Text changes and type choices run into updateConnectButton(), which marks refused entries
 * and decides whether Connect can be pressed. Connect itself only emits a signal. The area given
 * to setMoveArea() has to be set before the window is shown to influence where it opens.
 */
#include "CNewConnectionConfigScreen.h"

#include "CFileChooserService.h"

#include <QButtonGroup>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

#include <tuple>

#include "CTheme.h"
#include "DataFolders.h"
#include "ScreenDpi.h"
#include "SharedWidgets.h"
#include "XmlSettings.h"

namespace {

// These numbers are the button ids in m_typeGroup and also the values selectConnectionType() takes
// and selectedType() returns, so they must stay in step; id 1 belongs to the USB button.
constexpr int kSerialType = 0;
constexpr int kNetworkType = 2;
constexpr int kPlaybackType = 3;
constexpr int kMinimumPort = 1;   // port 0 names no port to connect to
constexpr int kMaximumPort = 65535;
constexpr int kDefaultRate = 100;
constexpr int kSmallRateStep = 10;
constexpr int kLargeRateStep = 100;
// Stepping down by 100 from 100 would run into the minimum, so on_spinBoxValueChanged() puts the
// box on this value instead.
constexpr int kRateAfterLargeStepDown = 90;
constexpr int kRateButtonWidthPx = 16;   // at 96 DPI
constexpr int kRateBoxHeightPx = 24;
constexpr int kRateArrowPx = 10;
constexpr int kTitleStripHeightPx = 40;
constexpr double kAboveCentreRatio = 0.7;
constexpr int kEntryMinimumWidthPx = 156;
constexpr int kEntryMinimumHeightPx = 20;

// One number of an address. The first branch takes 0 to 199 with optional leading zeros ("7",
// "07", "007"), the second 200 to 249, the third 250 to 255, so "256" matches none. The group is
// non-capturing and bracketed so that the alternatives stay together when the text is repeated
// four times.
const char* const kOctet = "(?:[0-1]?[0-9]?[0-9]|2[0-4][0-9]|25[0-5])";
const char* const kFileFilter = "*.gps *.dat *.ASC *.bin";
const char* const kShowAsWizardTag = "ShowAsWizardScreen";
// markEntry() compares an entry's style sheet with this text, so buildForm() has to set exactly
// the same string for the first comparison to find nothing to do.
const char* const kEntryStyle = "border:1px solid gray";
const char* const kRefusedEntryStyle = "border:1px solid #e41c45";
const char* const kHintStyle = "color:#ffd5dc;";

// Blanks around an entry (a pasted " 47124") are not part of it.
QValidator::State entryState(const QValidator* validator, const QLineEdit* edit)
{
    // validate() takes its text by non-const reference, so it gets a trimmed copy and the user's
    // own text and cursor stay as they are.
    QString text = edit->text().trimmed();
    int position = 0;
    return validator->validate(text, position);
}

// A port is decimal digits only (no sign, no group separators) up to the top;
// Qt's integer validator would call a number above the top "intermediate".
class CPortValidator : public QIntValidator
{
public:
    using QIntValidator::QIntValidator;
    State validate(QString& input, int&) const override
    {
        // An empty entry is unfinished rather than wrong: it gets no red border, yet it is not
        // Acceptable either, so Connect stays disabled.
        if (input.isEmpty())
            return Intermediate;
        for (const QChar character : qAsConst(input)) {
            if (character < QLatin1Char('0') || character > QLatin1Char('9'))
                return Invalid;
        }
        bool isNumber = false;
        // Leading zeros are accepted, "00080" being 80. A digit string too long for 64 bits leaves
        // isNumber false and ends up Invalid, the same as 65536 or 0.
        const qlonglong number = input.toLongLong(&isNumber);
        return isNumber && number >= bottom() && number <= top() ? Acceptable : Invalid;
    }
};

// The playback rate box: tells whether a value change comes from the arrows
// (or the arrow keys and wheel), so that the stepping rules never rewrite a
// value the user is typing.
class CPlaybackRateSpinBox : public QSpinBox
{
public:
    using QSpinBox::QSpinBox;
    bool isStepping() const { return m_stepping; }
    void stepBy(int steps) override
    {
        // The value change signal is delivered inside QSpinBox::stepBy(), so the flag is up
        // exactly while on_spinBoxValueChanged() runs for a step. A setValue() made from that slot
        // is nested in the same call and still sees it.
        m_stepping = true;
        QSpinBox::stepBy(steps);
        m_stepping = false;
    }

private:
    bool m_stepping = false;
};

} // namespace

namespace DevicePreferences {

// Fills values with one entry for each requested name. The map is cleared only after the file has
// been opened and parsed, so on a false return (no file, empty file, broken XML) the caller's
// earlier values are untouched.
bool read(const QString& path, const QStringList& names, QMap<QString, QString>& values)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    const QByteArray content = file.readAll();
    QDomDocument document;
    if (content.isEmpty() || !document.setContent(content))
        return false;
    values.clear();
    for (const QString& name : names)
        values.insert(name, elementText(document, name));
    return true;
}

// Returns true only when at least one element was added or altered and the save succeeded. If the
// document already holds the requested values, nothing is written and the result is false, so
// false alone does not mean an error.
bool write(const QString& path, const QList<QPair<QString, QString>>& values)
{
    // Read only: a file that cannot be written is the save's to report, so
    // that the user is told the preferences were not stored.
    QDomDocument document;
    if (!loadXmlDocumentToRewrite(path, document))
        return false;
    bool anyChanged = false;
    for (const auto& value : values) {
        if (!hasElement(document, value.first)) {
            // The missing element is created before its text is compared. Storing an empty text
            // under a new name therefore still counts as a change and gets saved, even though the
            // comparison below may find the texts equal.
            getOrCreateChildElement(document, QLatin1String(kRootTag), value.first);
            anyChanged = true;
        }
        if (elementText(document, value.first) == value.second)
            continue;
        // The flag is fresh for each value and then merged, so a later value that changes nothing
        // cannot wipe out an earlier change.
        bool changed = false;
        setElementText(document, value.first, value.second, changed);
        anyChanged = anyChanged || changed;
    }
    return anyChanged && saveXmlDocument(document, path);
}

} // namespace DevicePreferences

CNewConnectionConfigScreen::CNewConnectionConfigScreen(QWidget* parent)
    : QWidget(parent)
    , m_scale(screenScale())
{
    buildForm();
    // The radio buttons' circles take the screen's scale with their texts.
    setStyleSheet(QStringLiteral("* { font-family:%1; }\n").arg(defaultFontFamily())
                  + scaledStyleSheet(radioCircleRule(), m_scale));

    m_typeGroup = new QButtonGroup(this);
    m_typeGroup->setExclusive(true);
    m_typeGroup->addButton(m_serial, kSerialType);
    m_typeGroup->addButton(m_usb, 1);
    m_typeGroup->addButton(m_network, kNetworkType);
    m_typeGroup->addButton(m_playback, kPlaybackType);
    // idClicked comes from user clicks only, not from setChecked(). That is why
    // selectConnectionType() switches the section itself.
    connect(m_typeGroup, &QButtonGroup::idClicked, this, &CNewConnectionConfigScreen::selectButtonChecked);
    // The customize hint drops the system's title bar decorations, so the form brings its own
    // title strip with a close button and handles dragging in its mouse events.
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint);

    m_wizardButton->setStyleSheet(QStringLiteral("background-color:none;color:black;"));
    m_closeButton->setStyleSheet(QStringLiteral("border:0px;"));
    m_closeButton->setToolTip(tr("Close"));
    m_closeButton->setIcon(QIcon(QStringLiteral(":/new/prefix1/images/Close_UX.png")));

    m_rate->setSuffix(QStringLiteral("%"));
    // The range has to come before the value: a new QSpinBox ends at 99 and would cut the default
    // rate of 100 down to that.
    m_rate->setRange(kMinimumRate, kMaximumRate);
    m_rate->setValue(kDefaultRate);
    connect(m_rate, QOverload<int>::of(&QSpinBox::valueChanged), this, &CNewConnectionConfigScreen::on_spinBoxValueChanged);
    QFont rateFont(defaultFontFamily());
    rateFont.setPointSize(9);
    m_rate->setFont(rateFont);

    // This matches the Network button checked in buildForm(): its section stays visible and the
    // playback one starts hidden. The type buttons start out of sight too, but their checked state
    // is still what selectedType() and updateConnectButton() read.
    m_playbackFrame->hide();
    m_serial->hide();
    m_usb->hide();
    m_wizardButton->hide();
    m_typeFrame->hide();

    // The validators are kept apart from the line edits instead of being installed on them. An
    // installed one would block wrong characters as they are typed; here the text goes in and is
    // then marked as refused.
    m_portValidator = new CPortValidator(kMinimumPort, kMaximumPort, this);
    m_connectButton->setEnabled(false);
    m_udp->setEnabled(CTheme::isUdpOptionEnabled());
    // The network section's rule colours radio buttons light in any state, so a disabled UDP
    // button needs a grey of its own to look disabled.
    if (!CTheme::isUdpOptionEnabled())
        m_udp->setStyleSheet(QStringLiteral("color: '#A5A5A5';"));
    const QString octet = QLatin1String(kOctet);
    // A single arg() call fills all four %1 places with the same octet pattern. A beginning such
    // as "192.168." is a partial match and gives Intermediate, while "256." can no longer become
    // an address and gives Invalid.
    m_ipAddressValidator = new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("^%1\\.%1\\.%1\\.%1$").arg(octet)), this);

    // The strip and the main frame are local variables in buildForm(), so they are found again by
    // object name. Renaming them there without changing these strings makes findChild() return
    // null, and the call on it crashes.
    findChild<QFrame*>(QStringLiteral("connectionTypeFrame"))->setMaximumHeight(int(kTitleStripHeightPx * m_scale));
    findChild<QFrame*>(QStringLiteral("connectionTypeFrame"))
        ->setStyleSheet(QStringLiteral("border:none;background-color:#4a4848;color : #efeded;"));
    findChild<QFrame*>(QStringLiteral("frame_MainContainer"))->setStyleSheet(QStringLiteral("background-color:#6d6969;"));
    // Backgrounds and text colours come from the section, while the entries carry only a border in
    // their own style sheets. markEntry() can thus swap the border without losing the colours.
    const QString sectionStyle = QStringLiteral(
        "QLabel, QRadioButton {color:#efeded;} QLineEdit {background-color:#efeded;color:#000000;border:1px solid gray;}");
    m_networkFrame->setStyleSheet(sectionStyle);
    m_playbackFrame->setStyleSheet(
        sectionStyle + QStringLiteral(" QPushButton {background-color:#d3d3d3;} ")
        + rateBoxStyleSheet(QStringLiteral("background-color:#efeded;color:#000000;border:1px solid gray;"), m_scale));
    m_connectButton->setStyleSheet(QStringLiteral("background-color:#d3d3d3;"));
    m_cancelButton->setStyleSheet(QStringLiteral("background-color:#d3d3d3;"));

    connect(m_closeButton, &QPushButton::clicked, this, &CNewConnectionConfigScreen::on_closeButton_clicked);
    connect(m_wizardButton, &QPushButton::clicked, this, &CNewConnectionConfigScreen::on_wizardButton_clicked);
    connect(m_connectButton, &QPushButton::clicked, this, &CNewConnectionConfigScreen::on_connectButton_clicked);
    connect(m_browseButton, &QPushButton::clicked, this, &CNewConnectionConfigScreen::on_browseButton_clicked);
    connect(m_cancelButton, &QPushButton::clicked, this, &CNewConnectionConfigScreen::on_cancelButton_clicked);
    connect(m_network, &QRadioButton::clicked, this, &CNewConnectionConfigScreen::on_network_clicked);
    connect(m_playback, &QRadioButton::clicked, this, &CNewConnectionConfigScreen::on_playback_clicked);
    connect(m_ipAddress, &QLineEdit::textChanged, this, &CNewConnectionConfigScreen::on_networkIpAddress_textChanged);
    connect(m_port, &QLineEdit::textChanged, this, &CNewConnectionConfigScreen::on_networkPort_textChanged);
    connect(m_fileEdit, &QLineEdit::textChanged, this, &CNewConnectionConfigScreen::on_playbackFileLineEdit_textChanged);
    // The form is laid out at 96-DPI sizes; its texts take the screen's scale.
    scaleFormFonts(this, m_scale);
}

// Creates the widgets and layouts and sets their first state, but connects nothing. Sizes are
// 96-DPI figures multiplied by m_scale and cut to whole pixels: at a scale of 1.5 the form opens
// at 625 by 369.
void CNewConnectionConfigScreen::buildForm()
{
    setWindowTitle(QStringLiteral("Form"));
    resize(int(417 * m_scale), int(246 * m_scale));
    QPalette palette = this->palette();
    const QColor lightGrey(232, 232, 232);
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Button, QPalette::Light})
        palette.setColor(role, lightGrey);
    palette.setColor(QPalette::Base, Qt::white);
    setPalette(palette);

    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_5"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* main = new QFrame(this);
    main->setObjectName(QStringLiteral("frame_MainContainer"));
    main->setFrameShape(QFrame::StyledPanel);
    main->setFrameShadow(QFrame::Raised);
    outer->addWidget(main);
    auto* mainLayout = new QVBoxLayout(main);
    mainLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    mainLayout->setSpacing(0);
    mainLayout->setContentsMargins(0, 0, 0, 0);

    auto* strip = new QFrame(main);
    strip->setObjectName(QStringLiteral("connectionTypeFrame"));
    strip->setFrameShape(QFrame::StyledPanel);
    strip->setFrameShadow(QFrame::Plain);
    auto* stripLayout = new QHBoxLayout(strip);
    stripLayout->setObjectName(QStringLiteral("horizontalLayout_7"));
    stripLayout->setContentsMargins(5, 0, 5, 0);
    m_titleLabel = new QLabel(QStringLiteral("PlayBack Window"), strip);
    m_titleLabel->setObjectName(QStringLiteral("label"));
    QFont titleFont = m_titleLabel->font();
    titleFont.setPointSize(11);
    titleFont.setBold(true);
    m_titleLabel->setFont(titleFont);
    m_titleLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_wizardButton = new QPushButton(tr("Show as Wizard Screen"), strip);
    m_wizardButton->setObjectName(QStringLiteral("wizardButton"));
    m_wizardButton->setMaximumWidth(150);
    m_closeButton = new QPushButton(strip);
    m_closeButton->setObjectName(QStringLiteral("closeButton"));
    m_closeButton->setMaximumWidth(32);
    stripLayout->addWidget(m_titleLabel, 1);
    stripLayout->addWidget(m_wizardButton, 1);
    stripLayout->addWidget(m_closeButton);
    mainLayout->addWidget(strip);

    auto* topLine = new QFrame(main);
    topLine->setObjectName(QStringLiteral("line_2"));
    topLine->setFrameShape(QFrame::HLine);
    topLine->setFrameShadow(QFrame::Sunken);
    mainLayout->addWidget(topLine);
    mainLayout->addSpacing(17);

    auto* sub = new QFrame(main);
    sub->setObjectName(QStringLiteral("frame_subContainer"));
    sub->setFrameShape(QFrame::StyledPanel);
    sub->setFrameShadow(QFrame::Raised);
    auto* subLayout = new QVBoxLayout(sub);
    subLayout->setObjectName(QStringLiteral("verticalLayout"));
    subLayout->setSpacing(0);
    subLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->addWidget(sub, 1);

    m_typeFrame = new QFrame(sub);
    m_typeFrame->setObjectName(QStringLiteral("frame"));
    auto* typeLayout = new QHBoxLayout(m_typeFrame);
    typeLayout->setObjectName(QStringLiteral("horizontalLayout"));
    typeLayout->setSpacing(5);
    typeLayout->setContentsMargins(20, 0, 7, 0);
    typeLayout->addWidget(new QLabel(tr("Type"), m_typeFrame));
    m_serial = new QRadioButton(tr("Serial"), m_typeFrame);
    m_serial->setObjectName(QStringLiteral("serial"));
    m_usb = new QRadioButton(tr("USB"), m_typeFrame);
    m_usb->setObjectName(QStringLiteral("usb"));
    m_network = new QRadioButton(tr("Network"), m_typeFrame);
    m_network->setObjectName(QStringLiteral("network"));
    // Checked before the button joins m_typeGroup, so the form has a valid type from the start
    // even if selectConnectionType() is not called.
    m_network->setChecked(true);
    m_playback = new QRadioButton(tr("Playback"), m_typeFrame);
    m_playback->setObjectName(QStringLiteral("playback"));
    for (QRadioButton* button : {m_serial, m_usb, m_network, m_playback})
        typeLayout->addWidget(button);
    subLayout->addWidget(m_typeFrame);

    // The two sections sit on one spot; the type shows one of them.
    auto* sections = new QWidget(sub);
    subLayout->addWidget(sections, 1);
    m_networkFrame = new QFrame(sections);
    m_networkFrame->setObjectName(QStringLiteral("networkFrame"));
    auto* networkGrid = new QGridLayout(m_networkFrame);
    networkGrid->setObjectName(QStringLiteral("gridLayout"));
    networkGrid->setHorizontalSpacing(5);
    networkGrid->setContentsMargins(20, 0, 0, 0);
    auto* addressLabel = new QLabel(QStringLiteral("IP Address :     "), m_networkFrame);
    m_ipAddress = new QLineEdit(m_networkFrame);
    m_ipAddress->setObjectName(QStringLiteral("networkIpAddress"));
    m_ipAddressHint = new QLabel(tr("Each number 0 to 255"), m_networkFrame);
    m_ipAddressHint->setObjectName(QStringLiteral("networkIpAddressHint"));
    auto* portLabel = new QLabel(QStringLiteral("Port :               "), m_networkFrame);
    m_port = new QLineEdit(m_networkFrame);
    m_port->setObjectName(QStringLiteral("networkPort"));
    m_portHint = new QLabel(tr("A number 1 to 65535"), m_networkFrame);
    m_portHint->setObjectName(QStringLiteral("networkPortHint"));
    // Each entry with its range in a row of its own right under it, shown
    // while the entry is refused. The room of a hidden range is kept, so that
    // nothing moves under the user's pointer while typing, and each label
    // stays beside its entry.
    int row = 0;
    for (const auto& entry : {std::make_tuple(addressLabel, m_ipAddress, m_ipAddressHint),
                              std::make_tuple(portLabel, m_port, m_portHint)}) {
        QLabel* hint = std::get<2>(entry);
        networkGrid->addWidget(std::get<0>(entry), row, 0);
        networkGrid->addWidget(std::get<1>(entry), row, 1);
        networkGrid->addWidget(hint, row + 1, 1);
        hint->setStyleSheet(QLatin1String(kHintStyle));
        QSizePolicy keepRoom = hint->sizePolicy();
        keepRoom.setRetainSizeWhenHidden(true);
        hint->setSizePolicy(keepRoom);
        hint->hide();
        // Each entry takes two rows: address 0 with its hint in 1, port 2 with its hint in 3. The
        // loop leaves row at 4, which the protocol line uses, and row 5 takes the stretch.
        row += 2;
    }
    networkGrid->setVerticalSpacing(2);
    networkGrid->addWidget(new QLabel(QStringLiteral("Protocol :         "), m_networkFrame), row, 0);
    auto* protocolRow = new QHBoxLayout;
    // TCP and UDP exclude each other without a button group because they share a parent. The Yes
    // and No buttons form a separate pair only because their parent is the playback frame.
    m_tcp = new QRadioButton(QStringLiteral("TCP"), m_networkFrame);
    m_tcp->setObjectName(QStringLiteral("networkTcp"));
    m_tcp->setChecked(true);
    m_udp = new QRadioButton(QStringLiteral("UDP"), m_networkFrame);
    m_udp->setObjectName(QStringLiteral("networkUdp"));
    protocolRow->addWidget(m_tcp);
    protocolRow->addWidget(m_udp);
    networkGrid->addLayout(protocolRow, row, 1);
    // The rows keep their height; the room left goes below them.
    networkGrid->setRowStretch(row + 1, 1);
    networkGrid->addItem(new QSpacerItem(85, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 2);

    m_playbackFrame = new QFrame(sections);
    m_playbackFrame->setObjectName(QStringLiteral("playbackFrame"));
    auto* playbackGrid = new QGridLayout(m_playbackFrame);
    playbackGrid->setObjectName(QStringLiteral("gridLayout_2"));
    playbackGrid->setHorizontalSpacing(5);
    playbackGrid->setContentsMargins(20, 0, 0, 0);
    playbackGrid->addWidget(new QLabel(QStringLiteral("Select file :           "), m_playbackFrame), 0, 0);
    auto* fileRow = new QHBoxLayout;
    fileRow->setSpacing(10);
    m_fileEdit = new QLineEdit(m_playbackFrame);
    m_fileEdit->setObjectName(QStringLiteral("playbackFileLineEdit"));
    m_browseButton = new QPushButton(tr("Browse"), m_playbackFrame);
    m_browseButton->setObjectName(QStringLiteral("browseButton"));
    fileRow->addWidget(m_fileEdit);
    fileRow->addWidget(m_browseButton);
    playbackGrid->addLayout(fileRow, 0, 1, 1, 4);
    playbackGrid->addWidget(new QLabel(QStringLiteral("Rate :                    "), m_playbackFrame), 1, 0);
    // on_spinBoxValueChanged() casts m_rate to this class without a check, so no plain QSpinBox
    // may be put here.
    m_rate = new CPlaybackRateSpinBox(m_playbackFrame);
    m_rate->setObjectName(QStringLiteral("playbackRate"));
    playbackGrid->addWidget(m_rate, 1, 1);
    playbackGrid->addWidget(new QLabel(QStringLiteral("(10% - 1000%)"), m_playbackFrame), 1, 2);
    playbackGrid->addWidget(new QLabel(QStringLiteral("Repeat playback : "), m_playbackFrame), 2, 0);
    auto* repeatRow = new QHBoxLayout;
    m_repeatYes = new QRadioButton(tr("Yes"), m_playbackFrame);
    m_repeatYes->setObjectName(QStringLiteral("playbackRepeatYes"));
    m_repeatNo = new QRadioButton(tr("No"), m_playbackFrame);
    m_repeatNo->setObjectName(QStringLiteral("playbackRepeatNo"));
    m_repeatNo->setChecked(true);
    repeatRow->addWidget(m_repeatYes);
    repeatRow->addWidget(m_repeatNo);
    playbackGrid->addLayout(repeatRow, 2, 1);

    for (QLineEdit* edit : {m_ipAddress, m_port, m_fileEdit})
        edit->setMinimumSize(int(kEntryMinimumWidthPx * m_scale), int(kEntryMinimumHeightPx * m_scale));
    // The list type is spelled out because line edits and a spin box have no common pointer type
    // the compiler would deduce.
    for (QWidget* entry : std::initializer_list<QWidget*>{m_ipAddress, m_port, m_fileEdit, m_rate})
        entry->setStyleSheet(QLatin1String(kEntryStyle));

    auto* bottomLine = new QFrame(sub);
    bottomLine->setObjectName(QStringLiteral("line"));
    bottomLine->setFrameShape(QFrame::HLine);
    bottomLine->setFrameShadow(QFrame::Sunken);
    subLayout->addWidget(bottomLine);
    auto* buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("horizontalLayout_8"));
    buttons->setSpacing(5);
    buttons->setContentsMargins(0, 0, 4, 0);
    buttons->addItem(new QSpacerItem(108, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_connectButton = new QPushButton(tr("Connect"), sub);
    m_connectButton->setObjectName(QStringLiteral("connectButton"));
    m_cancelButton = new QPushButton(tr("Cancel"), sub);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    buttons->addWidget(m_connectButton);
    buttons->addWidget(m_cancelButton);
    subLayout->addLayout(buttons);
    // A hidden widget takes no room in a box layout, so whichever section is shown fills the whole
    // place.
    auto* sectionsLayout = new QVBoxLayout(sections);
    sectionsLayout->setContentsMargins(0, 0, 10, 0);
    sectionsLayout->addWidget(m_networkFrame);
    sectionsLayout->addWidget(m_playbackFrame);
    // Keeps the space between the strip and the buttons open when neither section is shown, as
    // with the serial and USB types.
    sections->setMinimumHeight(int(100 * m_scale));
}

void CNewConnectionConfigScreen::setFormTitle(const QString& title)
{
    setWindowTitle(title);
    m_titleLabel->setText(title);
}

// The port is expected as a JSON string: "47124" is taken over, whereas a bare number reads as
// empty text. Missing keys empty the address and port, and a missing tcpProtocol selects UDP.
void CNewConnectionConfigScreen::setNetworkData(const QJsonObject& network)
{
    m_ipAddress->setText(network.value(QStringLiteral("ipAddress")).toString());
    m_port->setText(network.value(QStringLiteral("port")).toString());
    if (network.value(QStringLiteral("tcpProtocol")).toBool(false))
        m_tcp->setChecked(true);
    else
        m_udp->setChecked(true);
    updateConnectButton();
}

void CNewConnectionConfigScreen::setPlaybackData(const QJsonObject& playback)
{
    // Remembered apart from the entry because on_browseButton_clicked() takes its start folder
    // from it. An empty stored path leaves the text of the entry alone.
    m_storedFilePath = playback.value(QStringLiteral("filePath")).toString();
    if (!m_storedFilePath.isEmpty())
        m_fileEdit->setText(m_storedFilePath);
    // Nothing stored (or no number) opens at the normal rate.
    bool isNumber = false;
    const int storedRate = playback.value(QStringLiteral("rate")).toString().toInt(&isNumber);
    // The spin box pulls a number outside its range to the nearest end. No step is under way here,
    // so a stored minimum rate is kept and not turned into 90. Text such as "250%" is no number
    // and gives 100.
    m_rate->setValue(isNumber ? storedRate : kDefaultRate);
    if (playback.value(QStringLiteral("repeat")).toString() == QLatin1String("Yes"))
        m_repeatYes->setChecked(true);
    else
        m_repeatNo->setChecked(true);
    updateConnectButton();
}

// The button must be checked before updateConnectButton() runs, since that reads the checked
// state. For an id without a button both sections are hidden and the previously checked type
// remains.
void CNewConnectionConfigScreen::selectConnectionType(int type)
{
    selectButtonChecked(type);
    if (QAbstractButton* button = m_typeGroup->button(type))
        button->setChecked(true);
    updateConnectButton();
}

// The area is in screen coordinates. showEvent() uses it to place the form and mouseMoveEvent() to
// limit dragging.
void CNewConnectionConfigScreen::setMoveArea(const QPoint& origin, const QSize& size)
{
    m_moveOrigin = origin;
    m_moveSize = size;
}

// Derived from the checked buttons, with the serial type as the result whenever neither Network
// nor Playback is checked.
int CNewConnectionConfigScreen::selectedType() const
{
    if (m_network->isChecked())
        return kNetworkType;
    if (m_playback->isChecked())
        return kPlaybackType;
    return kSerialType;
}

// Trimmed in the same way as in entryState(), so the caller receives exactly the text that was
// judged; port() does the same.
QString CNewConnectionConfigScreen::ipAddress() const { return m_ipAddress->text().trimmed(); }
QString CNewConnectionConfigScreen::port() const { return m_port->text().trimmed(); }
bool CNewConnectionConfigScreen::isTcp() const { return m_tcp->isChecked(); }
QString CNewConnectionConfigScreen::filePath() const { return m_fileEdit->text(); }
// boxRule is pasted directly in front of further declarations and so has to end with a semicolon.
// It is filled in last, which keeps any percent sign in it from being taken for one of the number
// places. At a scale of 1.5 the buttons become 24 pixels wide, the box at least 36 high and the
// arrows 15.
QString CNewConnectionConfigScreen::rateBoxStyleSheet(const QString& boxRule, double scale)
{
    // A spin box given a border draws its step buttons from the style sheet
    // too: without room, rules and arrows of their own they shrink to two grey
    // lines with no arrows.
    return QStringLiteral("QSpinBox {%4padding-right:%1px;min-height:%2px;}"
                          " QSpinBox::up-button {subcontrol-origin:border;subcontrol-position:top right;width:%1px;"
                          "background-color:#d3d3d3;border-left:1px solid gray;border-bottom:1px solid gray;}"
                          " QSpinBox::down-button {subcontrol-origin:border;subcontrol-position:bottom right;"
                          "width:%1px;background-color:#d3d3d3;border-left:1px solid gray;}"
                          " QSpinBox::up-button:pressed, QSpinBox::down-button:pressed {background-color:#b8b8b8;}"
                          " QSpinBox::up-arrow {image:url(:/new/prefix1/images/spin_up.png);width:%3px;height:%3px;}"
                          " QSpinBox::down-arrow {image:url(:/new/prefix1/images/spin_down.png);width:%3px;"
                          "height:%3px;}"
                          " QSpinBox::up-arrow:disabled, QSpinBox::up-arrow:off, QSpinBox::down-arrow:disabled,"
                          " QSpinBox::down-arrow:off {image:none;}")
        .arg(int(kRateButtonWidthPx * scale))
        .arg(int(kRateBoxHeightPx * scale))
        .arg(int(kRateArrowPx * scale))
        .arg(boxRule);
}

int CNewConnectionConfigScreen::rate() const { return m_rate->value(); }
bool CNewConnectionConfigScreen::isRepeat() const { return m_repeatYes->isChecked(); }

// Both sections are hidden first and at most one is shown again; ids other than network and
// playback show none. The Connect button is not touched here, so callers update it themselves.
void CNewConnectionConfigScreen::selectButtonChecked(int id)
{
    m_networkFrame->hide();
    m_playbackFrame->hide();
    QFrame* section = id == kNetworkType ? m_networkFrame : id == kPlaybackType ? m_playbackFrame : nullptr;
    if (section)
        section->show();
}

// Refused means that no further typing at the end could make the address valid. An unfinished
// "192.168." is not refused, though it does keep Connect disabled.
bool CNewConnectionConfigScreen::isIpAddressRefused() const
{
    return entryState(m_ipAddressValidator, m_ipAddress) == QValidator::Invalid;
}

bool CNewConnectionConfigScreen::isPortRefused() const
{
    return entryState(m_portValidator, m_port) == QValidator::Invalid;
}

void CNewConnectionConfigScreen::markEntry(QLineEdit* edit, QLabel* hint, bool refused)
{
    const QString style = QLatin1String(refused ? kRefusedEntryStyle : kEntryStyle);
    // Setting a style sheet makes Qt work out the widget's style again, so it is skipped on the
    // many keystrokes that do not change the verdict.
    if (edit->styleSheet() != style)
        edit->setStyleSheet(style);
    hint->setVisible(refused);
}

// Both network entries are marked whatever the type, but only the checked type decides about
// Connect. Network needs a complete address and port; playback needs just a non-empty path,
// without looking whether the file exists. With another type checked the button keeps its state.
void CNewConnectionConfigScreen::updateConnectButton()
{
    markEntry(m_ipAddress, m_ipAddressHint, isIpAddressRefused());
    markEntry(m_port, m_portHint, isPortRefused());
    if (m_network->isChecked()) {
        const bool valid = entryState(m_ipAddressValidator, m_ipAddress) == QValidator::Acceptable
            && entryState(m_portValidator, m_port) == QValidator::Acceptable;
        m_connectButton->setEnabled(valid);
    } else if (m_playback->isChecked()) {
        m_connectButton->setEnabled(!m_fileEdit->text().isEmpty());
    }
}

void CNewConnectionConfigScreen::on_closeButton_clicked() { close(); }
void CNewConnectionConfigScreen::on_cancelButton_clicked() { close(); }
// The signal carries no data and the form stays open; a receiver can fetch the settings through
// the getters.
void CNewConnectionConfigScreen::on_connectButton_clicked() { emit createNewConnection(); }
void CNewConnectionConfigScreen::on_network_clicked() { updateConnectButton(); }
void CNewConnectionConfigScreen::on_playback_clicked() { updateConnectButton(); }
void CNewConnectionConfigScreen::on_networkIpAddress_textChanged(QString) { updateConnectButton(); }
void CNewConnectionConfigScreen::on_networkPort_textChanged(QString) { updateConnectButton(); }
void CNewConnectionConfigScreen::on_playbackFileLineEdit_textChanged(QString) { updateConnectButton(); }

void CNewConnectionConfigScreen::on_browseButton_clicked()
{
    // Everything up to and including the last slash is the folder: for "C:/logs/a.gps" the slash
    // is at 7 and left(8) gives "C:/logs/". The stored path is used, not the text now in the
    // entry, and without one the dialog starts in the current directory.
    const int slash = m_storedFilePath.lastIndexOf(QLatin1Char('/'));
    const QString startFolder = m_storedFilePath.isEmpty() ? QDir::currentPath() : m_storedFilePath.left(slash + 1);
    // A chooser function, when set, stands in for the file dialog and receives the same start
    // folder.
    const QString chosen = m_fileChooser
        ? m_fileChooser(startFolder)
        : CFileChooserService::getOpenFileName(this, tr("Select File"), startFolder, QLatin1String(kFileFilter));
    m_fileEdit->setText(chosen);
    updateConnectButton();
}

void CNewConnectionConfigScreen::on_wizardButton_clicked()
{
    if (DevicePreferences::write(globalDevicePreferencesFile(), {{QLatin1String(kShowAsWizardTag), QStringLiteral("True")}}))
        emit showAsWizard(true);
}

// Switches the arrow step between 10 below 100 and 100 above it. Going up, 90 leads to 100, which
// sets the large step, so the next value is 200. Coming down, 200 leads to 100, which sets the
// small step, so the next value is 90.
void CNewConnectionConfigScreen::on_spinBoxValueChanged(int value)
{
    const int step = m_rate->singleStep();
    const bool stepping = static_cast<CPlaybackRateSpinBox*>(m_rate)->isStepping();
    if (value == kMinimumRate) {
        // Down from 100 by the large step lands on 90; a typed value is kept.
        if (step == kLargeRateStep && stepping)
            m_rate->setValue(kRateAfterLargeStepDown);
        else
            m_rate->setSingleStep(kSmallRateStep);
    } else if (value < kDefaultRate) {
        m_rate->setSingleStep(kSmallRateStep);
    } else if (value > kDefaultRate) {
        m_rate->setSingleStep(kLargeRateStep);
    } else if (step == kSmallRateStep) {
        m_rate->setSingleStep(kLargeRateStep);
    } else if (step == kLargeRateStep) {
        m_rate->setSingleStep(kSmallRateStep);
    }
}

void CNewConnectionConfigScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    event->accept();
    updateConnectButton();
    // An origin of (0, 0) or an empty size counts as no area, and the window system then places
    // the form. For an area of 1000 by 800 at (100, 100) and a form of 417 by 246, x is 100 + 500
    // - 208 = 392 and y is 100 + 400 - 172.2, cut to 327.
    if (m_moveSize.isValid() && !m_moveSize.isEmpty() && m_moveOrigin != QPoint(0, 0))
        move(m_moveOrigin.x() + m_moveSize.width() / 2 - width() / 2,
             int(m_moveOrigin.y() + m_moveSize.height() / 2 - kAboveCentreRatio * height()));
}

void CNewConnectionConfigScreen::mousePressEvent(QMouseEvent* event)
{
    // The grab point inside the form, subtracted in mouseMoveEvent() so that the same spot stays
    // under the pointer during a drag.
    m_pressX = event->pos().x();
    m_pressY = event->pos().y();
}

void CNewConnectionConfigScreen::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint target = event->globalPos() - QPoint(m_pressX, m_pressY);
    // The form moves only if it would lie wholly inside the area; otherwise it stays at its last
    // position in both directions. With an area of 1000 by 800 at (100, 100) and a form of 417 by
    // 246, x must lie strictly between 100 and 683 and y between 100 and 654. With no area set the
    // condition cannot hold, so the form does not move.
    if (m_moveOrigin.x() < target.x() && target.x() < m_moveOrigin.x() + m_moveSize.width() - width()
        && m_moveOrigin.y() < target.y() && target.y() < m_moveOrigin.y() + m_moveSize.height() - height())
        move(target);
}
