/*
 * Draws the INS tile at three sizes behind the common IAbstractINSScene interface. The factory
 * builds one scene per size up front and the view owns the factory, so a change of size only swaps
 * which scene is displayed. The small and medium tiles switch between a value display and a "Not
 * Configured" notice, tracked by m_dataShown, and take footer and caption colours from
 * insDialColouring(). The full view has no footer: it passes the data on to two embedded widgets
 * and lays them out again when its scene rectangle changes.
 */
#include "CINSDialScenes.h"

#include <QFont>
#include <QGraphicsProxyWidget>
#include <QGraphicsSimpleTextItem>
#include <QLabel>
#include <QMouseEvent>

#include "CAttitudeMeter.h"
#include "CFooter.h"
#include "CINSAttitudeMeterWidget.h"
#include "CINSInfoWidget.h"
#include "CTheme.h"
#include "GridTypes.h"
#include "ScreenDpi.h"
#include "SharedWidgets.h"
#include "ShownValue.h"

// Q_INIT_RESOURCE must stand outside any namespace.
static void registerInsDialResources()
{
    Q_INIT_RESOURCE(insdial);
}

// The function-local static runs the registration on the first call only; the comma expression
// exists to give that static a value. Later calls just test it, so each scene constructor can call
// this before it loads an icon.
void initInsDialResources()
{
    static const bool registered = (registerInsDialResources(), true);
    Q_UNUSED(registered)
}

namespace {

const char kFooterText[] = "INS DIAL";
const char kFooterIcon[] = ":/INSWidget/images/INSDialMedium.png";
const char kFooterIconBlack[] = ":/INSWidget/images/INSDialMedium_Black.png";
// The status colours are compared for exact equality in insDialColouring(), so this value and the
// one below must match what insStatusColor() returns, to the last component.
const QColor kTransitionColour(255, 102, 0);
const QColor kInactiveColour(228, 28, 69);
const QColor kTransitionCaption(255, 240, 200);
constexpr int kAngleDecimals = 4;

QString angleText(double degrees)
{
    return shownNumber(degrees, ShownRanges::kAngleDeg, 'f', kAngleDecimals, QStringLiteral("N/A"));
}

// Converts a layout length at scale 1 to device pixels, dropping the fraction: 15 at a scale of
// 1.25 is 18.75 and becomes 18.
int scaled(double pixels, double scale)
{
    return int(pixels * scale);
}

// Sized in pixels so that text keeps step with the scaled geometry. QFont rejects a pixel size of
// zero or less, hence the floor of 1 for very small scales.
QFont pixelFont(int pixelSize, bool bold)
{
    QFont font(defaultFontFamily());
    font.setPixelSize(qMax(1, pixelSize));
    font.setBold(bold);
    return font;
}

void showNotConfiguredFooter(CFooter* footer)
{
    footer->setBackgroundColor(CTheme::footerBackgroundYellow());
    footer->setTextColor(Qt::black);
    footer->setIcon(QPixmap(QString::fromLatin1(kFooterIconBlack)));
}

} // namespace

// The colour itself is the key, not the INS status, so statuses that share a colour share a
// footer. A colour that matches none of the three falls through to a yellow footer with white text
// and black captions, which differs from the black text set by showNotConfiguredFooter().
CINSDialColouring insDialColouring(const QColor& statusColour)
{
    if (statusColour == CTheme::tileBackground())
        return {CTheme::footerBackgroundGreen(), Qt::white, CTheme::labelBackgroundGreen()};
    if (statusColour == kTransitionColour)
        return {CTheme::footerBackgroundOrange(), Qt::white, kTransitionCaption};
    if (statusColour == kInactiveColour)
        return {CTheme::footerBackgroundRed(), Qt::white, CTheme::labelBackgroundRed()};
    return {CTheme::footerBackgroundYellow(), Qt::white, QColor(0, 0, 0)};
}

// ---- medium ----

CDetailedMediumSizeINSDialScene::CDetailedMediumSizeINSDialScene(QObject* parent)
    : QGraphicsScene(parent)
    , m_scale(screenScale())
{
    initInsDialResources();
    const QBrush valueBrush(Qt::white, Qt::SolidPattern);
    const QBrush captionBrush(CTheme::labelBackgroundGreen(), Qt::SolidPattern);
    const QFont valueFont = pixelFont(scaled(16, m_scale), true);
    const QFont captionFont = pixelFont(scaled(12, m_scale), false);

    auto value = [&]() {
        auto* item = addSimpleText(QString(), valueFont);
        item->setBrush(valueBrush);
        return item;
    };
    auto caption = [&](const QString& text) {
        auto* item = addSimpleText(text, captionFont);
        item->setBrush(captionBrush);
        return item;
    };
    m_rollValue = value();
    m_rollCaption = caption(tr("ROLL"));
    m_pitchValue = value();
    m_pitchCaption = caption(tr("PITCH"));
    m_azimuthValue = value();
    m_azimuthCaption = caption(tr("AZIMUTH"));
    const int x = scaled(15, m_scale);
    // A running y places the pairs, each caption 16 below its value and the next value 20 below
    // that. At scale 1 the rows fall at 10, 26, 46, 62, 82 and 98, which leaves room above the
    // footer at 125.
    int y = scaled(10, m_scale);
    const int captionStep = scaled(16, m_scale);
    const int valueStep = scaled(20, m_scale);
    m_rollValue->setPos(x, y);
    m_rollCaption->setPos(x, y += captionStep);
    m_pitchValue->setPos(x, y += valueStep);
    m_pitchCaption->setPos(x, y += captionStep);
    m_azimuthValue->setPos(x, y += valueStep);
    m_azimuthCaption->setPos(x, y += captionStep);

    m_notItem = addSimpleText(tr("Not"), valueFont);
    m_notItem->setBrush(QBrush(Qt::black));
    m_notItem->setPos(m_notPosition * m_scale);
    m_configuredItem = addSimpleText(tr("Configured"), valueFont);
    m_configuredItem->setBrush(QBrush(Qt::black));
    m_configuredItem->setPos(m_configuredPosition * m_scale);

    // A widget must have no parent to be embedded in a scene. The proxy made by addWidget() takes
    // the footer over and the scene owns the proxy, so this class needs no destructor for it.
    m_footer = new CFooter(nullptr, eSmallTile);
    m_footer->setTileSize(eSmallTile);
    m_footer->setText(tr(kFooterText));
    showNotConfiguredFooter(m_footer);
    QGraphicsProxyWidget* proxy = addWidget(m_footer);
    proxy->setPos(0, scaled(125, m_scale));
    m_footer->resize(scaled(155, m_scale), scaled(30, m_scale));

    showValues(false);
}

// Values and notice occupy the same area, so one flag drives both groups in opposite directions.
void CDetailedMediumSizeINSDialScene::showValues(bool shown)
{
    for (QGraphicsSimpleTextItem* item :
         {m_rollCaption, m_rollValue, m_pitchCaption, m_pitchValue, m_azimuthCaption, m_azimuthValue})
        item->setVisible(shown);
    m_notItem->setVisible(!shown);
    m_configuredItem->setVisible(!shown);
}

void CDetailedMediumSizeINSDialScene::updateData(const CINSDialData& data)
{
    if (!m_dataShown) {
        m_dataShown = true;
        showValues(true);
    }
    // The texts are written ahead of the colour test below, because that test returns early while
    // the status colour stays the same.
    m_rollValue->setText(angleText(data.roll));
    m_pitchValue->setText(angleText(data.pitch));
    m_azimuthValue->setText(angleText(data.azimuth));

    const QColor colour = insStatusColor(data.insStatus);
    if (colour == m_lastStatusColour)
        return;
    m_lastStatusColour = colour;
    const CINSDialColouring colouring = insDialColouring(colour);
    m_footer->setBackgroundColor(colouring.footerBackground);
    m_footer->setTextColor(colouring.footerText);
    m_footer->setIcon(QPixmap(QString::fromLatin1(kFooterIcon)));
    for (QGraphicsSimpleTextItem* item : {m_rollCaption, m_pitchCaption, m_azimuthCaption})
        item->setBrush(QBrush(colouring.caption, Qt::SolidPattern));
}

void CDetailedMediumSizeINSDialScene::showNotConfigured()
{
    m_dataShown = false;
    showNotConfiguredFooter(m_footer);
    showValues(false);
}

// ---- large ----

CDetailedLargeSizeINSDialScene::CDetailedLargeSizeINSDialScene(QObject* parent)
    : QGraphicsScene(parent)
    , m_scale(screenScale())
{
    initInsDialResources();
    m_host = new QWidget();
    m_host->setAutoFillBackground(true);
    m_host->setAttribute(Qt::WA_TranslucentBackground);
    m_host->setGeometry(0, 0, scaled(315, m_scale), scaled(315, m_scale));

    // Siblings stack in creation order, later ones on top. At scale 1 the meter reaches down to y
    // 245 while the values begin at 230, so the meter has to be created before the labels or it
    // would cover their upper part.
    m_meter = new CAttitudeMeter(m_host);
    m_meter->setAttribute(Qt::WA_TranslucentBackground);
    m_meter->setGeometry(scaled(5, m_scale), scaled(5, m_scale), scaled(315, m_scale), scaled(240, m_scale));

    QPalette captionPalette;
    captionPalette.setColor(QPalette::WindowText, CTheme::labelBackgroundGreen());
    QPalette valuePalette;
    valuePalette.setColor(QPalette::WindowText, Qt::white);
    const QFont valueFont = pixelFont(scaled(18, m_scale), true);
    const QFont captionFont = pixelFont(scaled(14, m_scale), false);
    const int width = scaled(90, m_scale);
    const int height = scaled(20, m_scale);
    // The columns touch without a gap at scale 1: 25 + 90 is 115, 115 + 90 is 205, and the last
    // ends at 295 inside the 315 wide host.
    const int columns[] = {scaled(25, m_scale), scaled(115, m_scale), scaled(205, m_scale)};
    auto label = [&](const QString& text, const QPalette& palette, const QFont& font, int column, int y) {
        auto* l = new QLabel(text, m_host);
        l->setPalette(palette);
        l->setFont(font);
        l->setGeometry(columns[column], y, width, height);
        return l;
    };
    const int valueY = scaled(230, m_scale);
    const int captionY = scaled(250, m_scale);
    m_rollValue = label(QString(), valuePalette, valueFont, 0, valueY);
    m_rollCaption = label(tr("ROLL"), captionPalette, captionFont, 0, captionY);
    m_pitchValue = label(QString(), valuePalette, valueFont, 1, valueY);
    m_pitchCaption = label(tr("PITCH"), captionPalette, captionFont, 1, captionY);
    m_azimuthValue = label(QString(), valuePalette, valueFont, 2, valueY);
    m_azimuthCaption = label(tr("AZIMUTH"), captionPalette, captionFont, 2, captionY);

    m_notConfigured = new QLabel(tr("Not Configured"), m_host);
    QPalette black;
    black.setColor(QPalette::WindowText, Qt::black);
    m_notConfigured->setPalette(black);
    m_notConfigured->setFont(pixelFont(scaled(28, m_scale), true));
    // The notice takes the size of its text, since the 90 by 20 box of the other labels would cut
    // off a 28 pixel font.
    m_notConfigured->adjustSize();
    m_notConfigured->move(scaled(65, m_scale), scaled(130, m_scale));

    addWidget(m_host);

    m_footer = new CFooter(m_host, eMediumTile);
    m_footer->setTileSize(eMediumTile);
    m_footer->setText(tr(kFooterText));
    showNotConfiguredFooter(m_footer);
    m_footer->setGeometry(0, scaled(285, m_scale), scaled(315, m_scale), scaled(30, m_scale));

    showOnlyFooterAndNotice();
}

// Deletes the direct children from the last created to the first, then the host. The list is a
// snapshot, so it keeps its length as children leave the host. Deleting an embedded widget also
// removes its proxy, so the base destructor finds neither of them in the scene.
CDetailedLargeSizeINSDialScene::~CDetailedLargeSizeINSDialScene()
{
    const QList<QWidget*> children = m_host->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (int i = children.size() - 1; i >= 0; --i)
        delete children.at(i);
    delete m_host;
}

// Hides everything and then brings back two widgets, so a child added to the host later is covered
// without being named here. Only direct children are touched: hiding a parent hides its contents,
// and the inner parts of the meter and footer keep their own visibility settings.
void CDetailedLargeSizeINSDialScene::showOnlyFooterAndNotice()
{
    for (QWidget* child : m_host->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        child->hide();
    m_footer->show();
    m_notConfigured->show();
}

void CDetailedLargeSizeINSDialScene::updateData(const CINSDialData& data)
{
    if (!m_dataShown) {
        m_dataShown = true;
        // Shows the notice too, so the hide() call has to come after this loop.
        for (QWidget* child : m_host->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            child->show();
        m_footer->show();
        m_notConfigured->hide();
    }
    // The label formats the full double while the meter takes a float. An angle not yet reported
    // goes to the meter as NaN.
    m_rollValue->setText(angleText(data.roll));
    m_meter->setRoll(float(data.roll));
    m_pitchValue->setText(angleText(data.pitch));
    m_meter->setPitch(float(data.pitch));
    m_azimuthValue->setText(angleText(data.azimuth));
    m_meter->setAzimuth(float(data.azimuth));

    const QColor colour = insStatusColor(data.insStatus);
    if (colour == m_lastStatusColour)
        return;
    m_lastStatusColour = colour;
    const CINSDialColouring colouring = insDialColouring(colour);
    m_footer->setBackgroundColor(colouring.footerBackground);
    m_footer->setTextColor(colouring.footerText);
    m_footer->setIcon(QPixmap(QString::fromLatin1(kFooterIcon)));
    for (QLabel* caption : {m_rollCaption, m_pitchCaption, m_azimuthCaption}) {
        // Starts from the label's current palette so that only the text colour changes.
        QPalette palette = caption->palette();
        palette.setColor(QPalette::WindowText, colouring.caption);
        caption->setPalette(palette);
    }
}

void CDetailedLargeSizeINSDialScene::showNotConfigured()
{
    m_dataShown = false;
    showOnlyFooterAndNotice();
    showNotConfiguredFooter(m_footer);
}

// ---- full view ----

CFullSizeINSWidgtetScene::CFullSizeINSWidgtetScene(QObject* parent)
    : QGraphicsScene(parent)
{
    // Both widgets are created without a parent, as addWidget() requires. They get their geometry
    // from onRectChanged(), so they are not laid out until the scene rectangle is first set.
    m_attitudeWidget = new CINSAttitudeMeterWidget();
    m_infoWidget = new CINSInfoWidget();
    addWidget(m_attitudeWidget);
    addWidget(m_infoWidget);
    connect(this, &QGraphicsScene::sceneRectChanged, this, &CFullSizeINSWidgtetScene::onRectChanged,
            Qt::UniqueConnection);
}

CFullSizeINSWidgtetScene::~CFullSizeINSWidgtetScene()
{
    // Deleted ahead of the base class, and each takes its proxy in the scene with it.
    delete m_attitudeWidget;
    delete m_infoWidget;
}

// Splits the scene rectangle into two halves. The text panel starts 40 lower and is 40 shorter, so
// both end on the same line: for y 5 and height 590 it runs from 45 for 550 and ends at 595, as
// the meter does.
void CFullSizeINSWidgtetScene::onRectChanged(const QRectF& rect)
{
    const int x = int(rect.x());
    const int y = int(rect.y());
    const int w = int(rect.width());
    const int h = int(rect.height());
    m_attitudeWidget->setGeometry(x, y, w / 2, h);
    m_infoWidget->setGeometry(w / 2, y + 40, w / 2, h - 40);
}

void CFullSizeINSWidgtetScene::updateData(const CINSDialData& data)
{
    if (!m_attitudeWidget || !m_infoWidget)
        return;
    m_infoWidget->updateData(data);
    // The angles are narrowed from double to float here; the deviations are floats already. NaN
    // survives the narrowing, so an unreported angle still reads N/A.
    m_attitudeWidget->setRoll(float(data.roll));
    m_attitudeWidget->setPitch(float(data.pitch));
    m_attitudeWidget->setAzimuth(float(data.azimuth));
    m_attitudeWidget->setRollStdDev(data.rollStdDev);
    m_attitudeWidget->setPitchStdDev(data.pitchStdDev);
    m_attitudeWidget->setAzimuthStdDev(data.azimuthStdDev);
}

void CFullSizeINSWidgtetScene::showNotConfigured()
{
    m_infoWidget->showNotConfigured();
    m_attitudeWidget->showNotAvailable();
}

// ---- factory and view ----

CINSDialGraphicsSceneFactory::CINSDialGraphicsSceneFactory(QObject* parent)
    : QObject(parent)
{
    // The class names run one step ahead of the tile sizes: the "medium" scene serves eSmallTile
    // and the "large" one eMediumTile. The scenes get no parent, which leaves the destructor's
    // qDeleteAll() as the one place that frees them.
    m_scenes.insert(eSmallTile, new CDetailedMediumSizeINSDialScene());
    m_scenes.insert(eMediumTile, new CDetailedLargeSizeINSDialScene());
    m_scenes.insert(eFullViewTile, new CFullSizeINSWidgtetScene());
}

CINSDialGraphicsSceneFactory::~CINSDialGraphicsSceneFactory()
{
    qDeleteAll(m_scenes);
    m_scenes.clear();
}

CINSDialGraphicsView::CINSDialGraphicsView(QWidget* parent)
    : QGraphicsView(parent)
    , m_factory(new CINSDialGraphicsSceneFactory())
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

CINSDialGraphicsView::~CINSDialGraphicsView()
{
    // The view lets go of its scene before the factory destroys it. The factory was made without a
    // parent, so it has to be deleted by hand.
    setScene(nullptr);
    delete m_factory;
}

// Mouse events arrive marked as accepted, and Qt passes only ignored ones on to the parent widget.
// The mark is cleared before the base call, which may still accept the event for a scene item. The
// release and move handlers follow the same order, so that a whole drag can travel the same way.
void CINSDialGraphicsView::mousePressEvent(QMouseEvent* event)
{
    event->ignore();
    QGraphicsView::mousePressEvent(event);
}

void CINSDialGraphicsView::mouseReleaseEvent(QMouseEvent* event)
{
    event->ignore();
    QGraphicsView::mouseReleaseEvent(event);
}

void CINSDialGraphicsView::mouseMoveEvent(QMouseEvent* event)
{
    event->ignore();
    QGraphicsView::mouseMoveEvent(event);
}
