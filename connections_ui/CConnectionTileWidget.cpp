/*
 * Shows one connection as a small coloured tile and turns presses, hovering and status changes
 * into signals for the page around it. refreshTile() works out colour, type text and availability
 * from kind, section and status, while showColour() only paints, so m_tileColour remains the
 * colour to return to after a hover. The graphics proxy at the end forwards pointer entry and exit
 * to onHover(), which decides the buttons shown. The tile owns its settings panel, and an Apply on
 * a live link closes and reopens that link after timed waits. Without a connection the tile paints
 * the add entry instead.
 */
#include "CConnectionTileWidget.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QLabel>
#include <QMetaType>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include "CConfig.h"
#include "CConnectionSettingsUI.h"
#include "CDeviceSettings.h"
#include "CMainWindowNotices.h"
#include "CTimeScale.h"
#include "DataFolders.h"
#include "IAbstractDevice.h"
#include "ISerialPortProvider.h"
#include "ScreenDpi.h"
#include "SharedWidgets.h"
#include "XmlSettings.h"

namespace {

// These numbers are compared with what CConfig::connectionType() returns and are passed to the
// settings panel warehouse, so they must stay equal to the values used there.
constexpr int kSerialKind = 0;
constexpr int kUsbKind = 1;
constexpr int kTileNetworkKind = 2;
constexpr int kTileFileKind = 3;

constexpr int kFormSizePx = 100;
constexpr int kMaximumWidthPx = 110;
constexpr int kMaximumHeightPx = 100;
constexpr int kLabelFontPx = 13;
constexpr int kLabelPointSize = 10;
constexpr double kIndicatorRatio = 0.8;
constexpr int kHoverAlpha = 75;
// Both shifts are applied by setKind() to make room for a second text row. At scale 1 the name
// moves from y 40 to 36 and the port from y 55 to 60.
constexpr int kNetworkNameShiftUpPx = 4;
constexpr int kNetworkPortShiftDownPx = 5;
constexpr int kPlusPenWidthPx = 5;
// Connected dot, in unscaled pixels.
constexpr double kDotX = 80, kDotY = 75, kDotSize = 20;
// How long the apply path lets events run before it closes the connection,
// and how long it then leaves the port to settle before opening it again.
constexpr int kApplyEventWaitMs = 500;
constexpr int kApplySettleMs = 3000;

// Unscaled geometry of the form's children.
const QRect kDeviceTypeRect(23, 10, 58, 21);
const QRect kDeviceNameRect(5, 40, 89, 20);
const QRect kSelectButtonRect(3, 10, 16, 21);
const QRect kSettingsButtonRect(85, 10, 21, 21);
const QRect kPortNumberRect(0, 55, 101, 20);
const QRect kDeleteButtonRect(85, 40, 21, 21);

// Both names are part of the stored file format. With another tag, storeGlobalDevicePort() would
// not find the element in existing files and would add a new one.
const char* const kDevicePreferencesRoot = "TarvikGlobalDevicePreferences";
const char* const kPortTag = "Port";

// Kind texts shown in the tile.
QString kindText(int kind)
{
    // An unknown kind gives an empty text, which refreshTile() measures as zero wide and shows as
    // a blank type label.
    switch (kind) {
    case kSerialKind: return QStringLiteral("Serial");
    case kUsbKind: return QStringLiteral("USB");
    case kTileNetworkKind: return QStringLiteral("Network");
    case kTileFileKind: return QStringLiteral("File");
    default: return QString();
    }
}

// Each value is cut to a whole pixel, not rounded. At scale 1.5 the name rectangle (5, 40, 89, 20)
// becomes (7, 60, 133, 30).
QRect scaled(const QRect& rect, double scale)
{
    return QRect(int(rect.x() * scale), int(rect.y() * scale), int(rect.width() * scale),
                 int(rect.height() * scale));
}

} // namespace

// The colours also serve as state marks: refreshTile() and paintEvent() compare m_tileColour with
// teal() and red(), and showColour() picks the text colour by comparing with teal(). Code that
// sets a tile colour should therefore use these accessors and not a similar shade.
const QColor& CConnectionTileWidget::teal()
{
    static const QColor colour(QStringLiteral("#00938f"));
    return colour;
}

const QColor& CConnectionTileWidget::red()
{
    static const QColor colour(228, 28, 69);
    return colour;
}

const QColor& CConnectionTileWidget::grey()
{
    static const QColor colour(173, 173, 173);
    return colour;
}

const QColor& CConnectionTileWidget::connectedDot()
{
    static const QColor colour(255, 242, 0);
    return colour;
}

// The file is written only when the element had to be created or its text really changed. Storing
// the port that is already there returns false, just as a failed load does, so false does not by
// itself mean an error.
bool storeGlobalDevicePort(const QString& path, const QString& port)
{
    QDomDocument document;
    if (!loadXmlDocumentToRewrite(path, document))
        return false;
    bool changed = false;
    // The creation is remembered apart from the text change, so that a new element is still saved
    // when setting its text reports no change, for instance with an empty port.
    if (!hasElement(document, QLatin1String(kPortTag))) {
        getOrCreateChildElement(document, QLatin1String(kDevicePreferencesRoot), QLatin1String(kPortTag));
        changed = true;
    }
    bool textChanged = false;
    setElementText(document, QLatin1String(kPortTag), port, textChanged);
    if (!changed && !textChanged)
        return false;
    return saveXmlDocument(document, path);
}

CConnectionTileWidget::CConnectionTileWidget(QObject* connection, QWidget* parent)
    : QWidget(parent)
    , m_scale(screenScale())
    , m_config(qobject_cast<CConfig*>(connection))
{
    setObjectName(QStringLiteral("CConnectionTileWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(kFormSizePx, kFormSizePx);

    // Reads m_scale, which the initialiser list has already set. The geometry given here matters
    // later too, since setDeviceName() shortens the name to the label's width.
    auto makeLabel = [this](const char* name, const QRect& rect) {
        auto* label = new QLabel(this);
        label->setObjectName(QLatin1String(name));
        label->setGeometry(scaled(rect, m_scale));
        label->setFrameShape(QFrame::NoFrame);
        label->setAlignment(Qt::AlignCenter);
        QFont font(defaultFontFamily());
        font.setPointSize(kLabelPointSize);
        // In QFont the size set last wins, so the scaled pixel size replaces the point size and
        // the text grows with the tile.
        font.setPixelSize(int(kLabelFontPx * m_scale));
        label->setFont(font);
        return label;
    };
    m_deviceType = makeLabel("deviceType", kDeviceTypeRect);
    m_deviceName = makeLabel("deviceName", kDeviceNameRect);
    m_selectButton = new QCheckBox(this);
    m_selectButton->setObjectName(QStringLiteral("selectButton"));
    m_selectButton->setGeometry(scaled(kSelectButtonRect, m_scale));
    m_settingsButton = new QPushButton(this);
    m_settingsButton->setObjectName(QStringLiteral("settingsButton"));
    m_settingsButton->setGeometry(scaled(kSettingsButtonRect, m_scale));
    m_settingsButton->setFlat(true);
    m_settingsButton->setAutoDefault(false);
    m_portNumber = makeLabel("portNumber", kPortNumberRect);
    m_deleteButton = new QPushButton(this);
    m_deleteButton->setObjectName(QStringLiteral("deleteButton"));
    m_deleteButton->setGeometry(scaled(kDeleteButtonRect, m_scale));
    m_deleteButton->setFlat(true);
    // The delete button reaches on_deleteButton_clicked() by the designer's naming rule.
    QMetaObject::connectSlotsByName(this);

    // The indicator is sized from the check box's own geometry, so this must follow setGeometry().
    // A box of 16 by 21 pixels gets an indicator of 12.8px by 16.8px.
    m_selectButton->setStyleSheet(QStringLiteral("QCheckBox::indicator{width: %1px; height: %2px;}")
                                      .arg(QString::number(kIndicatorRatio * m_selectButton->width(), 'g', 6),
                                           QString::number(kIndicatorRatio * m_selectButton->height(), 'g', 6)));

    m_settingsButton->setIcon(QIcon(QStringLiteral(":/new/prefix1/images/settings.png")));
    m_settingsButton->setIconSize(m_settingsButton->size());
    m_settingsButton->setToolTip(tr("Settings"));
    m_deleteButton->setIcon(QIcon(QStringLiteral(":/new/prefix1/images/delete.png")));
    m_deleteButton->setIconSize(m_deleteButton->size());
    m_deleteButton->setToolTip(tr("Delete"));

    m_portNumber->hide();
    m_selectButton->hide();
    m_settingsButton->hide();
    m_deleteButton->hide();
    setMaximumSize(int(kMaximumWidthPx * m_scale), int(kMaximumHeightPx * m_scale));
    setAutoFillBackground(true);

    // The add entry ends here: it has no status, settings or selection to follow, and paintEvent()
    // draws its plus sign and words. Its kind and section stay at -1.
    if (!m_config) {
        m_deviceName->hide();
        m_deviceType->hide();
        showColour(m_tileColour);
        return;
    }

    // clicked is sent for a user's click or click(), but not for setChecked(). The slot can
    // therefore set the box itself without calling itself again.
    connect(m_selectButton, &QCheckBox::clicked, this, &CConnectionTileWidget::setChecked);
    connect(m_config, &CConfig::emitConnectionStatus, this, &CConnectionTileWidget::getConnectionStatus);
    connect(m_config, &CConfig::portNameChanged, this, &CConnectionTileWidget::onPortNameChanged);
    // Section, status and name must be in place before setKind(), because setKind() ends in
    // refreshTile(), which reads the section and status and may replace the name.
    m_section = m_config->section();
    m_status = m_config->lastStatus();
    setDeviceName(m_config->name());
    setKind(m_config->connectionType());

    m_settingsButton->setFlat(true);
    m_settingsButton->setStyleSheet(QStringLiteral("background-color: transparent"));
    m_deleteButton->setStyleSheet(QStringLiteral("background-color: transparent"));
    // A queued connection can carry an argument only if its type is known to Qt's meta-type
    // system, so the registration comes before connectSettingsPanel() makes its queued
    // connections.
    qRegisterMetaType<QMap<eConnectionConfigurationType, QVariant>>("QMap<eConnectionConfigurationType,QVariant>");
    qRegisterMetaType<eConnectionConfigurationType>("eConnectionConfigurationType");

    if (applicationMainWindow())
        connect(CMainWindowNotices::instance(), &CMainWindowNotices::hidden, this,
                &CConnectionTileWidget::onApplicationPress);
    connect(m_settingsButton, &QPushButton::clicked, this, &CConnectionTileWidget::onSettingsClicked,
            Qt::UniqueConnection);
    // Being checkable makes clicked carry the new state: the first click sends true and opens the
    // panel, the next sends false and closes it. closeSettings() unchecks the button so that the
    // two stay in step.
    m_settingsButton->setCheckable(true);

    // A USB tile gets no panel, and onHover() keeps its settings button hidden to match. The other
    // methods therefore have to cope with a null m_settingsPanel.
    if (m_kind != kUsbKind) {
        CConnectionSettingsUI* panel = CConnectionSettingsUIWareHouse::instance().create(m_kind);
        // A kind of -1 is left without a panel even when the warehouse returned one, which is then
        // deleted here because nothing else would hold it.
        if (panel && m_kind == -1) {
            delete panel;
            panel = nullptr;
        }
        m_settingsPanel = panel;
        if (m_settingsPanel)
            connectSettingsPanel();
    }
}

// Needs both m_config and m_settingsPanel to be set. The panel and the device's settings object
// know nothing of each other; the signals joined here are their whole link.
void CConnectionTileWidget::connectSettingsPanel()
{
    // The panel must not outlive the main window, so the window's destruction runs mCloseEvent(),
    // which deletes it.
    if (QWidget* mainWindow = applicationMainWindow())
        connect(mainWindow, &QObject::destroyed, this, &CConnectionTileWidget::mCloseEvent);
    m_settingsPanel->closeSettings();
    connect(m_config, &CConfig::esConfigOCState, m_settingsPanel, &CConnectionSettingsUI::setConnectionStatus,
            Qt::UniqueConnection);
    connect(m_settingsPanel, &CConnectionSettingsUI::esHideSettingsWindow, this,
            &CConnectionTileWidget::onApplicationPress);
    // The cast gives null for a device that is not an IAbstractDevice, and a device may have no
    // settings object. The panel then exchanges no data and its Apply is not connected.
    auto* device = qobject_cast<IAbstractDevice*>(m_config->device());
    if (CDeviceSettings* settings = device ? device->deviceSettings() : nullptr) {
        connect(m_settingsPanel, &CConnectionSettingsUI::esSettingsData, settings,
                &CDeviceSettings::onDeviceSettingsChanged, Qt::QueuedConnection);
        // This is queued like esSettingsData above. When both receivers live in one thread, queued
        // calls arrive in the order they were sent, so data the panel sends before Apply reaches
        // the device before onSettingsApply() runs.
        connect(m_settingsPanel, &CConnectionSettingsUI::esApplySettings, this,
                &CConnectionTileWidget::onSettingsApply, Qt::QueuedConnection);
        connect(settings, &CDeviceSettings::esConfigData, m_settingsPanel,
                &CConnectionSettingsUI::onSettingValueChangeToUI, Qt::QueuedConnection);
        connect(m_settingsPanel, &CConnectionSettingsUI::esRequestDeviceData, settings,
                &CDeviceSettings::onSettingsDataRequested, Qt::QueuedConnection);
        connect(settings, &CDeviceSettings::esSettingsData, m_settingsPanel,
                &CConnectionSettingsUI::onSettingsDatafromDevice, Qt::QueuedConnection);
    }
    // Called after the connections are made, so that any signal the panel sends from here has its
    // receivers.
    m_settingsPanel->defaultSettings();
}

// mCloseEvent() may already have deleted the panel, but it also clears the pointer, so this delete
// then does nothing.
CConnectionTileWidget::~CConnectionTileWidget()
{
    delete m_settingsPanel;
}

QColor CConnectionTileWidget::shownColour() const
{
    return palette().color(QPalette::Window);
}

// The labels move relative to where they are now, so a second call with the network kind would
// shift them again. The constructor calls it once.
void CConnectionTileWidget::setKind(int kind)
{
    m_kind = kind;
    if (kind == kTileNetworkKind) {
        m_deviceName->move(m_deviceName->x(), m_deviceName->y() - kNetworkNameShiftUpPx);
        m_portNumber->move(m_portNumber->x(), m_portNumber->y() + kNetworkPortShiftDownPx);
    }
    refreshTile();
}

// The full name is kept in m_fullName while the label shows a version cut to its width. The
// tooltip is set only when the name did not fit, and cleared otherwise so that a long former name
// does not linger.
void CConnectionTileWidget::setDeviceName(const QString& name)
{
    m_fullName = name;
    const QFontMetrics metrics(m_deviceName->font());
    m_deviceName->setText(metrics.elidedText(name, Qt::ElideRight, m_deviceName->width()));
    if (metrics.horizontalAdvance(name) > m_deviceName->width())
        m_deviceName->setToolTip(QStringLiteral("<span style=\"color:black;\">") + name + QStringLiteral("</span>"));
    else
        m_deviceName->setToolTip(QString());
}

// Changes what is seen and leaves m_tileColour alone, which is how onHover() can show a faded
// colour and later restore the real one.
void CConnectionTileWidget::showColour(const QColor& colour)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, colour);
    setPalette(palette);
    setAutoFillBackground(true);
    // The comparison includes alpha. Teal faded to alpha 75 on hover is no longer equal to teal(),
    // so the text turns black on the pale background and white again afterwards.
    const QString textStyle = colour == teal() ? QStringLiteral("color:white") : QStringLiteral("color:black");
    m_deviceName->setStyleSheet(textStyle);
    m_deviceType->setStyleSheet(textStyle);
    m_portNumber->setStyleSheet(textStyle);
}

// The colour is shown but not stored in m_tileColour, so it lasts only until the next refresh,
// hover or status change paints the tile again.
void CConnectionTileWidget::setTileColour(const QColor& colour)
{
    showColour(colour);
}

void CConnectionTileWidget::getConnectionStatus(PortConnectionStatus status)
{
    // A status change ends the tile's selection: the connection is on its way
    // or has settled, and must not be opened again by a later Connect.
    const bool wasSelected = m_selectButton->isChecked();
    m_selectButton->setChecked(false);
    m_checked = false;
    m_settingsButton->hide();
    m_deleteButton->hide();
    m_status = status;
    m_selectButton->hide();

    switch (status) {
    case eNotConnected:
    case eConnectionFailed:
        m_tileColour = red();
        showColour(m_tileColour);
        break;
    case eConnectionClosed:
        // A closed link may leave the port still usable, so after red is set refreshTile() works
        // the colour out again. A history serial tile goes back to grey if its port is still
        // listed and stays red if not.
        m_tileColour = red();
        showColour(m_tileColour);
        refreshTile();
        break;
    case eConnected:
        m_tileColour = teal();
        showColour(m_tileColour);
        break;
    // Other states, such as connecting, keep the present colour; the selection and the buttons
    // have been cleared above all the same.
    default:
        break;
    }
    if (wasSelected)
        emit unselectAndSelect();
    update();
}

// Asks the port provider afresh on each call, so a port plugged in or removed since the last
// refresh is noticed. Without a connection the answer is false.
bool CConnectionTileWidget::isPortPresent() const
{
    const QList<SerialPortDescription> ports = ISerialPortProvider::current()->availablePorts();
    for (const SerialPortDescription& port : ports) {
        if (m_config && port.portName == m_config->name())
            return true;
    }
    return false;
}

// The two checks at the top let a connected or lost status override the kind's colour. They return
// at once, leaving type text and availability as they were.
void CConnectionTileWidget::refreshTile()
{
    if (m_status == eConnected && m_tileColour != teal()) {
        m_tileColour = teal();
        showColour(m_tileColour);
        return;
    }
    if (m_status == eConnectionLost && m_tileColour != red()) {
        m_tileColour = red();
        showColour(m_tileColour);
        return;
    }

    QString typeText;
    switch (m_kind) {
    case kTileNetworkKind: {
        typeText = kindText(m_kind);
        m_tileColour = grey();
        m_portNumber->show();
        m_availability = eNetworkAvailability;
        // A name such as "host:502" gives "host" for the name label and "502" for the port label.
        // Empty parts are dropped, and value() returns an empty text for a missing part, so a name
        // without a port just clears the port label.
        const QStringList parts = (m_config ? m_config->name() : m_fullName).split(QLatin1Char(':'), Qt::SkipEmptyParts);
        if (!parts.isEmpty())
            setDeviceName(parts.value(0));
        m_portNumber->setText(parts.value(1));
        break;
    }
    case kTileFileKind: {
        typeText = kindText(m_kind);
        if (m_config) {
            if (auto* device = qobject_cast<IAbstractDevice*>(m_config->device()))
                setDeviceName(device->name());
        }
        // For a playback connection the CConfig name is the file's path, so the device's name is
        // shown instead. Only a history tile turns red and unavailable when the file is missing;
        // elsewhere the tile stays teal and available.
        const QString path = m_config ? m_config->name() : QString();
        const QFileInfo info(path);
        const bool fileExists = info.exists() && info.isFile();
        const bool history = m_section == CConfig::eHistoryConnection;
        m_tileColour = (fileExists || !history) ? teal() : red();
        m_availability = (!fileExists && history) ? eUnavailable : eAvailable;
        break;
    }
    case kUsbKind:
    case kSerialKind: {
        typeText = kindText(m_kind);
        const QColor presentColour = m_kind == kUsbKind ? teal() : grey();
        if (m_section == CConfig::eHistoryConnection) {
            // A history port counts as missing until it is found in the port list. A port that is
            // found becomes available even after a lost connection, but the tile then stays red to
            // show the loss.
            m_tileColour = red();
            m_availability = eUnavailable;
            if (isPortPresent()) {
                if (m_status != eConnectionLost)
                    m_tileColour = presentColour;
                m_availability = eAvailable;
            }
        } else if (m_section == CConfig::eNewConnection) {
            m_tileColour = presentColour;
            m_availability = eAvailable;
        }
        break;
    }
    default:
        // A kind the program does not know (a damaged or newer settings
        // file) has no device to open: its history tile is never opened.
        if (m_config && m_section == CConfig::eHistoryConnection) {
            m_tileColour = red();
            m_availability = eUnavailable;
        }
        break;
    }

    showColour(m_tileColour);
    // The label is widened when the kind's text does not fit and is not narrowed again. Its left
    // edge stays in place.
    const int textWidth = QFontMetrics(m_deviceType->font()).horizontalAdvance(typeText);
    if (textWidth > m_deviceType->width())
        m_deviceType->resize(textWidth, m_deviceType->height());
    m_deviceType->setText(typeText);
}

// The page's Connect button depends on availability only through selected tiles, so a change is
// announced only when this tile's box is checked.
void CConnectionTileWidget::refreshAvailability()
{
    const int before = m_availability;
    refreshTile();
    if (before != m_availability && m_selectButton->isChecked())
        emit unselectAndSelect();
}

// The state is stored even for a tile without a connection, but buttons and colours follow only
// for a real one. closeSettings() reads m_hovered later to decide whether it must tidy up.
void CConnectionTileWidget::onHover(bool hovered)
{
    if (m_availability == eUnavailable) {
        if (m_kind == kSerialKind || m_kind == kUsbKind)
            setToolTip(tr("Port is Unavailable"));
        else if (m_kind == kTileFileKind)
            setToolTip(tr("Playback file is not available"));
        else
            setToolTip(tr("The type of this connection is not known"));
    } else {
        setToolTip(QString());
    }

    m_hovered = hovered;
    if (!m_config)
        return;
    emit hoverSignalToscene(hovered);

    if (hovered) {
        if (m_status != eConnected) {
            m_deleteButton->setVisible(m_section == CConfig::eHistoryConnection);
            m_settingsButton->setVisible(m_kind != kUsbKind);
            // On the new-connection page the box is offered only while the status is
            // eNotConnected. On the history page any status but connected will do.
            m_selectButton->setVisible(m_section != CConfig::eNewConnection || m_status == eNotConnected);
        }
        // The alpha is changed on a copy, so m_tileColour is intact when the pointer leaves.
        QColor translucent = m_tileColour;
        translucent.setAlpha(kHoverAlpha);
        showColour(translucent);
        return;
    }

    m_settingsButton->hide();
    m_deleteButton->hide();
    // While the panel is open the tile keeps its hover look, since the pointer has probably just
    // moved onto the panel. closeSettings() then does the hiding and recolouring that is skipped
    // here.
    if (m_settingsPanel && m_settingsPanel->isVisible())
        return;
    // A checked box stays visible after the pointer leaves, so that the user can still see which
    // tiles are selected.
    if (!m_selectButton->isChecked()) {
        m_selectButton->hide();
        closeSettings();
    }
    showColour(m_tileColour);
}

// A press anywhere on the tile works the check box. With a connection, click() leads to
// setChecked(), which sets m_checked to the box's real state. The add entry has no such
// connection, so the flag is turned over here by hand.
void CConnectionTileWidget::mousePressEvent(QMouseEvent* event)
{
    m_checked = !m_checked;
    m_selectButton->click();
    if (!m_config) {
        emit addConnectionTileSelected(false);
        return;
    }
    // Ignoring the event lets it travel on to whatever holds the tile; the add entry above keeps
    // its press to itself.
    event->ignore();
}

// A connected tile and a history tile whose port or file is missing send nothing, so a receiver of
// tileSelected need not test for these again.
void CConnectionTileWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    closeSettings();
    const bool unavailableHistory = m_section == CConfig::eHistoryConnection && m_availability == eUnavailable;
    if (!unavailableHistory && m_config && m_status != eConnected)
        emit tileSelected(m_config);
    event->ignore();
}

// Alt alone or Alt+Tab means the user is leaving the window, so the panel is closed. Other keys
// are not passed to the base class.
void CConnectionTileWidget::keyPressEvent(QKeyEvent* event)
{
    if (event->modifiers() == Qt::AltModifier && (event->key() == Qt::Key_Alt || event->key() == Qt::Key_Tab)) {
        QWidget::keyPressEvent(event);
        closeSettings();
    }
}

// The panel is placed in global coordinates and does not vanish with the tile, so it has to be
// closed when the tile's page is hidden.
void CConnectionTileWidget::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    closeSettings();
}

void CConnectionTileWidget::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    if (m_config) {
        if (m_status == eConnected) {
            // Brings a colour that lags behind the status into line. The comparison matters:
            // showColour() asks for another repaint, and without the test each paint would cause
            // the next.
            if (m_tileColour != teal()) {
                m_tileColour = teal();
                showColour(m_tileColour);
            }
            painter.setBrush(QBrush(connectedDot(), Qt::SolidPattern));
            painter.drawEllipse(QRectF(kDotX * m_scale, kDotY * m_scale, kDotSize * m_scale, kDotSize * m_scale));
        } else if (m_status == eConnectionLost && m_tileColour != red()) {
            m_tileColour = red();
            showColour(m_tileColour);
        }
        return;
    }

    // The add entry: a plus sign over "Add Network Connection".
    QPen pen = painter.pen();
    pen.setStyle(Qt::SolidLine);
    pen.setWidth(kPlusPenWidthPx);
    painter.setPen(pen);
    const auto s = [this](int value) { return int(value * m_scale); };
    painter.drawLine(s(56), s(11), s(56), s(28));
    painter.drawLine(s(46), s(20), s(66), s(20));
    if (shownColour() != grey())
        showColour(grey());
    // The hidden name label lends its font because it is already scaled like the coordinates.
    painter.setFont(m_deviceName->font());
    painter.drawText(s(45), s(50), QStringLiteral("Add"));
    painter.drawText(s(35), s(65), QStringLiteral("Network"));
    painter.drawText(s(26), s(80), QStringLiteral("Connection"));
}

void CConnectionTileWidget::setChecked(bool checked)
{
    m_selectButton->setChecked(checked);
    m_checked = checked;
}

void CConnectionTileWidget::onSettingsClicked(bool open)
{
    if (!m_settingsPanel)
        return;
    if (open)
        openSettings();
    else
        closeSettings();
}

// Takes the same way as a second click on the settings button, so every outside reason to close
// the panel ends in closeSettings().
void CConnectionTileWidget::onApplicationPress()
{
    onSettingsClicked(false);
}

void CConnectionTileWidget::reAdjustSettingsUI()
{
    if (m_settingsPanel && m_settingsPanel->isVisible())
        openSettings();
}

// The pointer is cleared because the tile can live on after the main window's destruction, and the
// other methods take null to mean that there is no panel.
void CConnectionTileWidget::mCloseEvent()
{
    closeSettings();
    delete m_settingsPanel;
    m_settingsPanel = nullptr;
}

void CConnectionTileWidget::openSettings()
{
    if (!m_settingsPanel)
        return;
    // Placed before it shows: a window mapped without a position of its own is
    // placed by the window manager (the screen's corner for the first one).
    placeSettingsPanel();
    m_settingsPanel->raise();
    m_settingsPanel->showSettings();
    // Again with the height its units gave it.
    placeSettingsPanel();
    m_settingsPanel->raise();
}

void CConnectionTileWidget::placeSettingsPanel()
{
    QPoint topLeft = m_settingsButton->mapToGlobal(QPoint(0, 0));
    // Inside a graphics scene the button's own global position ignores scrolling and the view's
    // transformation. The point is therefore taken from tile to scene, then to the first view's
    // viewport, and from there to the screen.
    if (QGraphicsProxyWidget* proxy = graphicsProxyWidget()) {
        QGraphicsScene* scene = proxy->scene();
        if (scene && !scene->views().isEmpty()) {
            QGraphicsView* view = scene->views().constFirst();
            const QPointF scenePoint = proxy->mapToScene(QPointF(m_settingsButton->pos()));
            topLeft = view->viewport()->mapToGlobal(view->mapFromScene(scenePoint));
        }
    }
    // The panel's left edge falls on the button's middle, and its height is centred on the
    // button's top edge. With the button at (400, 300) and 21 wide, a panel 200 high goes to (410,
    // 200).
    m_settingsPanel->move(topLeft.x() + m_settingsButton->width() / 2, topLeft.y() - m_settingsPanel->height() / 2);
}

void CConnectionTileWidget::closeSettings()
{
    if (!m_settingsPanel || !m_settingsPanel->isVisible())
        return;
    // Only Apply stores the settings (onSettingsApply); closing hands the
    // device back what it held.
    m_settingsPanel->closeSettings();
    m_settingsButton->setChecked(false);
    // Finishes what onHover(false) put off while the panel was open. If the pointer is on the tile
    // or the box is checked, the box and the colour are left alone.
    if (!m_hovered && !m_selectButton->isChecked()) {
        m_selectButton->hide();
        showColour(m_tileColour);
    }
}

void CConnectionTileWidget::onSettingsApply()
{
    closeSettings();
    if (!m_config)
        return;
    // The settings are already with the device: a reconnect still on its way
    // opens the link with them, so a second Apply starts no second one.
    if (m_applyPending || m_config->isReopenPending())
        return;
    // A connection that is not open only keeps the new settings: opening it
    // here would give a connection without a window the user could reach.
    const PortConnectionStatus status = m_config->lastStatus();
    if (status != eConnected && status != eConnecting && status != eConnectionLost) {
        m_config->writeConnectionSettings();
        return;
    }
    // Guards the first wait only and is cleared when the timer fires. From then on the
    // isReopenPending() test above is what turns away another Apply.
    m_applyPending = true;
    QPointer<CConfig> connection = m_config;
    QPointer<CConnectionTileWidget> self(this);
    connection->deleteWidgets();
    // Events run for a moment before the link closes, and the port is left to
    // settle before it opens again. Both waits are timers owned by the
    // connection, so the window stays responsive and a connection deleted
    // meanwhile is not touched. A close meanwhile (its window went) ends the
    // reconnect: nothing opens a link the user can no longer see.
    QTimer::singleShot(CTimeScale::scaled(kApplyEventWaitMs), connection, [connection, self] {
        if (self)
            self->m_applyPending = false;
        // The status is read again because it may have changed during the wait. Only a link that
        // is still live or lost is closed and reopened.
        const PortConnectionStatus now = connection->lastStatus();
        if (now == eConnected || now == eConnecting || now == eConnectionLost)
            connection->closeAndReopenAfter(kApplySettleMs);
    });
}

void CConnectionTileWidget::on_deleteButton_clicked()
{
    // A connection still on its way up is live too: forgotten by the registry
    // it would be opened a second time, and its entry written back at its close.
    if (!m_config || m_status == eConnected || m_status == eConnecting || m_status == eConnectionLost
        || m_section == CConfig::eNewConnection)
        return;
    // The order matters: the entry is removed first, then deleteTile lets the page drop the tile,
    // and only then is the connection moved or given up. The page must delete the tile later, not
    // at once, since this method goes on using its members.
    m_config->removeFromConnectionSettings();
    m_section = m_config->section();
    emit deleteTile(this);
    // A serial or USB port that is still present remains usable, so its connection goes back to
    // the new-connection section. Any other connection is handed over through deleteConfig.
    if ((m_kind == kSerialKind || m_kind == kUsbKind) && m_availability == eAvailable) {
        m_config->setSection(CConfig::eNewConnection);
        m_section = CConfig::eNewConnection;
        emit moveTileToNewConnection();
        return;
    }
    emit deleteConfig(m_config);
}

void CConnectionTileWidget::onPortNameChanged(QString port)
{
    m_portNumber->setText(port);
    storeGlobalDevicePort(globalDevicePreferencesFile(), port);
}

CConnectionGraphicsProxyWidget::CConnectionGraphicsProxyWidget(QGraphicsItem* parent)
    : QGraphicsProxyWidget(parent)
{
    setAcceptHoverEvents(true);
}

// setWidget() ties the two together: deleting the proxy deletes the tile. The guarded pointer
// covers the other case, a tile that is destroyed first.
void CConnectionGraphicsProxyWidget::setTile(CConnectionTileWidget* tile)
{
    m_tile = tile;
    setWidget(tile);
}

// The base class must still get the event, because it passes hovering on to the widgets inside the
// tile.
void CConnectionGraphicsProxyWidget::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
    if (m_tile)
        m_tile->onHover(true);
    QGraphicsProxyWidget::hoverEnterEvent(event);
}

void CConnectionGraphicsProxyWidget::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
    if (m_tile)
        m_tile->onHover(false);
    QGraphicsProxyWidget::hoverLeaveEvent(event);
}
