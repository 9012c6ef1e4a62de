/*
 * Builds the wizard's pages in code and links them into two chains that part at the type page:
 * address, port and protocol for a network connection; file, rate and repeat for playback. The
 * pages' next ids drive the order, and an id of -1 ends a chain. Values live in the pages' own
 * widgets, registered as wizard fields, so the two JSON loaders fill those widgets and callers
 * read them back through the same ones. Stored data can be loaded as soon as the constructor has
 * returned.
 */
#include "CNewConnectionWizard.h"

#include "CFileChooserService.h"

#include <QButtonGroup>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

#include "CNewConnectionConfigScreen.h"
#include "CTheme.h"
#include "ScreenDpi.h"

namespace {

// Blank but not empty, so a page keeps its title area without showing any words there.
const QString kPageTitle = QString(14, QLatin1Char(' '));
// The rate limits are percentages and bound typed as well as loaded values.
constexpr int kWizardMinimumRate = 10;
constexpr int kWizardMaximumRate = 1000;
constexpr int kWizardDefaultRate = 100;

// The underlined flag sets the font of the whole label. A caller whose text already carries its
// own underline markup passes false.
QLabel* promptLabel(const QString& text, bool underlined, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font(QStringLiteral("Seqoe UI"), 10, 50);
    font.setUnderline(underlined);
    label->setFont(font);
    return label;
}

// A page that is always complete and goes to the given page next.
class CSimplePage : public QWizardPage
{
public:
    // A next id of -1 makes the page the last of its chain.
    CSimplePage(int next, QWidget* parent = nullptr)
        : QWizardPage(parent)
        , m_next(next)
    {
        setTitle(kPageTitle);
    }
    int nextId() const override { return m_next; }
    // The base class would put the fields back to their earlier values when the user goes Back;
    // the empty override keeps what was entered.
    void cleanupPage() override {}
    // Registering a field is protected in the base class, so this opens it to the wizard, which
    // builds the page's widgets from outside.
    void addField(const QString& name, QWidget* widget) { registerField(name, widget); }

private:
    int m_next;
};

// Completes only for an existing file.
class CFilePage : public CSimplePage
{
public:
    CFilePage(QLineEdit* edit, QWidget* parent)
        : CSimplePage(CNewConnectionWizard::eRatePage, parent)
        , m_edit(edit)
    {
    }
    // The disk is checked at each call. An empty text, a folder or a missing path keeps the page
    // incomplete. The wizard asks again only after completeChanged, which the constructor of the
    // wizard ties to the edit's text.
    bool isComplete() const override { return QFileInfo(m_edit->text()).isFile(); }

private:
    // Set before the edit becomes a child of this page; the page only reads it.
    QLineEdit* m_edit;
};

} // namespace

CConnectionTypeSelectionPage::CConnectionTypeSelectionPage(QWidget* parent)
    : QWizardPage(parent)
{
    setTitle(kPageTitle);
    // The wizard ignores subtitles, so the label below is what shows this request to the user.
    setSubTitle(tr("Select the connection Type"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(promptLabel(tr("<u>Select the connection type</u>"), false, this));
    m_group = new QButtonGroup(this);
    m_group->setExclusive(true);
    // The keys are the button ids, and the map's key order is also the order of the buttons on the
    // page. These ids differ from the numbers of selectedConnectionType(): Serial is 1 here and 0
    // there.
    m_texts = {{0, QStringLiteral("USB")}, {1, QStringLiteral("Serial")}, {2, QStringLiteral("Network")},
               {3, QStringLiteral("Playback")}};
    for (auto it = m_texts.cbegin(); it != m_texts.cend(); ++it) {
        auto* button = new QRadioButton(it.value(), this);
        m_group->addButton(button, it.key());
        layout->addWidget(button);
        // The buttons with ids 0 and 1 stay in the group while hidden, so code can still check
        // them although the user cannot.
        button->setVisible(it.key() >= 2);
    }
    m_group->button(2)->setChecked(true);
}

int CConnectionTypeSelectionPage::nextId() const
{
    const int checked = m_group->checkedId();
    if (checked == 0 || checked == 1)
        return 1;
    // Network (2) leads to page 11, Playback (3) to page 14.
    return checked == 2 ? CNewConnectionWizard::eAddressPage : CNewConnectionWizard::eFilePage;
}

int CConnectionTypeSelectionPage::selectedConnectionType() const
{
    // Goes by the button's text because the group's ids number the types differently. The place in
    // the list below is the result: "USB" matches "Usb" without regard to case and gives 1,
    // although its button id is 0. With no button checked the text is empty, nothing matches and
    // the result is 0.
    const QString text = m_group->checkedButton() ? m_group->checkedButton()->text() : QString();
    const QStringList names = {QStringLiteral("Serial"), QStringLiteral("Usb"), QStringLiteral("Network"),
                               QStringLiteral("Playback")};
    for (int type = 0; type < names.size(); ++type) {
        if (text.compare(names.at(type), Qt::CaseInsensitive) == 0)
            return type;
    }
    return 0;
}

void CConnectionTypeSelectionPage::selectConnectionType(const QString& text)
{
    const QString current = m_group->checkedButton() ? m_group->checkedButton()->text() : QString();
    if (text.isEmpty() || text == current)
        return;
    // Looks the id up by its text, with exact case: "Playback" gives 3. A text that is not in the
    // table gives 0. The group is exclusive, so checking one button clears the one before.
    const int id = m_texts.key(text, 0);
    m_group->button(id)->setChecked(true);
}

CValidatedLinePage::CValidatedLinePage(const QString& prompt, const QString& field, const QString& pattern, int next,
                                       QWidget* parent)
    : QWizardPage(parent)
    , m_next(next)
{
    setTitle(kPageTitle);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(promptLabel(prompt, true, this));
    m_edit = new QLineEdit(this);
    // The validator limits typing only; text set by code is taken as it is and judged later by
    // isComplete().
    m_edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), m_edit));
    layout->addWidget(m_edit);
    registerField(field, m_edit);
    // Without this the wizard would not ask isComplete() again while the user types, and its
    // buttons would keep their old state.
    connect(m_edit, &QLineEdit::textChanged, this, &QWizardPage::completeChanged);
}

bool CValidatedLinePage::isComplete() const
{
    // Applies the pattern to the whole current text, so a stored value that does not fit leaves
    // the page incomplete just as a half-typed one does.
    return m_edit->hasAcceptableInput();
}

CNewConnectionWizard::CNewConnectionWizard(QWidget* parent)
    : QWizard(parent)
{
    setWindowTitle(QStringLiteral("Form"));
    resize(392, 288);
    setStyleSheet(QStringLiteral("background-color: rgb(232, 232, 232);\n"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint);
    // Next and Finish are both present on each page; whether they can be pressed follows from the
    // page's completeness and next id.
    setOptions(QWizard::IgnoreSubTitles | QWizard::HaveNextButtonOnLastPage | QWizard::HaveFinishButtonOnEarlyPages);
    setButtonLayout({QWizard::BackButton, QWizard::Stretch, QWizard::CancelButton, QWizard::NextButton,
                     QWizard::FinishButton});
    setWizardStyle(QWizard::ModernStyle);

    m_typePage = new CConnectionTypeSelectionPage(this);
    setPage(eTypePage, m_typePage);
    // The star marks the field as mandatory and is not part of its name; later access uses
    // "network.ipAddress". The pattern wants four groups of one to three digits, so "10.0.0" does
    // not complete the page.
    m_addressPage = new CValidatedLinePage(tr("Enter the IP Address of the receiver"), QStringLiteral("network.ipAddress*"),
                                           QStringLiteral("^(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})$"),
                                           ePortPage, this);
    setPage(eAddressPage, m_addressPage);
    m_portPage = new CValidatedLinePage(tr("Enter the Network Port of receiver to connect with"),
                                        QStringLiteral("network.port*"), QStringLiteral("^\\d{1,5}$"), eProtocolPage, this);
    setPage(ePortPage, m_portPage);

    auto* protocol = new CSimplePage(-1, this);
    auto* protocolLayout = new QVBoxLayout(protocol);
    protocolLayout->addWidget(promptLabel(tr("Select the Network protocol"), true, protocol));
    // Both radio buttons have the page as parent, which is what makes them exclude each other
    // without a button group.
    m_tcp = new QRadioButton(QStringLiteral("TCP"), protocol);
    m_tcp->setChecked(true);
    m_udp = new QRadioButton(QStringLiteral("UDP"), protocol);
    m_udp->setEnabled(CTheme::isUdpOptionEnabled());
    protocolLayout->addWidget(m_tcp);
    protocolLayout->addWidget(m_udp);
    protocol->addField(QStringLiteral("network.TCPProtocol"), m_tcp);
    protocol->addField(QStringLiteral("network.UDPProtocol"), m_udp);
    setPage(eProtocolPage, protocol);

    // The edit must exist before its page, whose constructor takes it; it gets the page as parent
    // a few lines below.
    m_fileEdit = new QLineEdit;
    auto* file = new CFilePage(m_fileEdit, this);
    auto* fileLayout = new QVBoxLayout(file);
    fileLayout->addWidget(promptLabel(tr("Browse and select the Playback File"), true, file));
    auto* fileRow = new QHBoxLayout;
    fileRow->setContentsMargins(35, 5, 10, 0);
    m_fileEdit->setParent(file);
    auto* browse = new QPushButton(tr("Browse"), file);
    browse->setObjectName(QStringLiteral("browseButton"));
    fileRow->addWidget(m_fileEdit);
    fileRow->addWidget(browse);
    fileLayout->addLayout(fileRow);
    file->addField(QStringLiteral("playback.filePath*"), m_fileEdit);
    // The page reads the edit but does not watch it, so each change of text, typed, browsed or
    // loaded, has to trigger a new check for the file.
    connect(m_fileEdit, &QLineEdit::textChanged, file, &QWizardPage::completeChanged);
    connect(browse, &QPushButton::clicked, this, [this] {
        m_fileEdit->setText(CFileChooserService::getOpenFileName(this, tr("Select File"), QString(),
                                                                 QStringLiteral("*.gps *.dat *.ASC *.bin")));
    });
    setPage(eFilePage, file);

    auto* rate = new CSimplePage(eRepeatPage, this);
    auto* rateLayout = new QVBoxLayout(rate);
    rateLayout->addWidget(promptLabel(tr("Select the percentage rate of data read from file"), true, rate));
    m_rate = new QSpinBox(rate);
    m_rate->setSuffix(QStringLiteral("%"));
    // The range has to come before the value: a new spin box ends at 99 and would cut the default
    // of 100.
    m_rate->setRange(kWizardMinimumRate, kWizardMaximumRate);
    m_rate->setValue(kWizardDefaultRate);
    m_rate->setMinimumHeight(30);
    m_rate->setStyleSheet(CNewConnectionConfigScreen::rateBoxStyleSheet(QStringLiteral("border:1px solid black;"),
                                                                         screenScale()));
    rateLayout->addWidget(m_rate);
    rate->addField(QStringLiteral("playback.rate"), m_rate);
    setPage(eRatePage, rate);

    auto* repeat = new CSimplePage(-1, this);
    auto* repeatLayout = new QVBoxLayout(repeat);
    repeatLayout->addWidget(promptLabel(tr("Would you like to repeat the playback after completion"), true, repeat));
    m_repeatYes = new QRadioButton(tr("Yes"), repeat);
    m_repeatNo = new QRadioButton(tr("No"), repeat);
    m_repeatNo->setChecked(true);
    repeatLayout->addWidget(m_repeatYes);
    repeatLayout->addWidget(m_repeatNo);
    // Yes and No are two fields of one choice; reading either is enough to know the answer.
    repeat->addField(QStringLiteral("playback.repeat"), m_repeatYes);
    repeat->addField(QStringLiteral("playback.donotRepeat"), m_repeatNo);
    setPage(eRepeatPage, repeat);
}

void CNewConnectionWizard::selectConnectionType(const QString& text)
{
    m_typePage->selectConnectionType(text);
}

void CNewConnectionWizard::setNetworkData(const QJsonObject& network)
{
    // Both address and port are read as JSON strings; a missing key or a JSON number gives an
    // empty text, which leaves the page incomplete.
    const QString address = network.value(QStringLiteral("ipAddress")).toString();
    setField(QStringLiteral("network.ipAddress"), address);
    m_addressPage->edit()->setText(address);
    m_portPage->edit()->setText(network.value(QStringLiteral("port")).toString());
    // A missing or non-boolean value reads as false and so selects UDP.
    if (network.value(QStringLiteral("tcpProtocol")).toBool())
        m_tcp->setChecked(true);
    else
        m_udp->setChecked(true);
}

void CNewConnectionWizard::setPlaybackData(const QJsonObject& playback)
{
    const QString path = playback.value(QStringLiteral("filePath")).toString();
    // An empty path keeps the file already in the edit, whereas rate and repeat below are
    // overwritten in any case.
    if (!path.isEmpty())
        m_fileEdit->setText(path);
    // The spin box clamps the value to its range: a missing rate reads as 0 and becomes 10, and
    // 5000 becomes 1000.
    m_rate->setValue(playback.value(QStringLiteral("rate")).toInt(0));
    if (playback.value(QStringLiteral("repeat")).toBool())
        m_repeatYes->setChecked(true);
    else
        m_repeatNo->setChecked(true);
}

void CNewConnectionWizard::on_closeButton_clicked()
{
    close();
}

void CNewConnectionWizard::on_configButton_clicked()
{
    // Sends the number from selectedConnectionType(), not the button id; the two differ for USB
    // and Serial.
    emit showAsConfigScreen(m_typePage->selectedConnectionType());
}
