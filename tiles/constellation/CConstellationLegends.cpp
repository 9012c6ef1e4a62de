/*
 * Builds the legends of the constellation tile: colour keys for signal strength and satellite
 * health, and a row of icons and names for the supported systems. The two colour keys share
 * buildRows, which creates matching lists of indicators and labels; their constructors then set
 * texts, fonts and sizes by walking those lists. The system row starts empty and is filled by
 * setSupportedSystems, which can run again whenever the set of systems changes. Sizes are scaled
 * by the screen scale read once at construction.
 */
#include "CConstellationLegends.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPaintEvent>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "CGPSDataHelper.h"
#include "CTheme.h"
#include "ScreenDpi.h"
#include "SharedWidgets.h"

namespace {

constexpr double kCornerRadius = 3.0;
// At 96 DPI; 10 px gave capitals about 7 px high, too small to read beside
// the sky plot's own texts.
constexpr double kLabelPixelSize = 13.0;
constexpr int kLegendFontPoints = 7;
constexpr int kSystemLegendWidth = 500;
constexpr int kSystemLegendHeight = 50;
constexpr double kSystemLegendMinimumWidth = 600.0;

struct SystemIcon
{
    int system;
    const char* path;
};
constexpr SystemIcon kSystemIcons[] = {
    {0, ":/Constellation/images/GPSDGray.png"},     {1, ":/Constellation/images/GLONASSDGray.png"},
    {2, ":/Constellation/images/SBASDGray.png"},    {3, ":/Constellation/images/GALILEODGray.png"},
    {4, ":/Constellation/images/BEIDOUDGray.png"},  {5, ":/Constellation/images/QZSSDGray.png"},
    {6, ":/Constellation/images/NAVICDGray.png"},   {7, ":/Constellation/images/OthersGray.png"},
};

// One line of a colour key. buildRows uses the colour and leaves the text to the caller, which
// translates it.
struct LegendRow
{
    QRgb colour;
    const char* text;
};

// The scaled size is cut to whole pixels, so 13 at scale 1.5 gives 19. The lower bound of 1 is
// there because setPixelSize needs a size above zero.
QFont boldLabelFont(const QFont& base, double scale)
{
    QFont font = base;
    font.setFamily(defaultFontFamily());
    font.setBold(true);
    font.setPixelSize(qMax(1, int(kLabelPixelSize * scale)));
    return font;
}

QFont formFont()
{
    QFont font;
    font.setPointSize(kLegendFontPoints);
    font.setItalic(true);
    return font;
}

// Rows of indicators and labels with a vertical spacer between neighbours.
void buildRows(QWidget* owner, QGridLayout* grid, const QList<LegendRow>& rows,
               QList<CLegendStatusIndicator*>& indicators, QList<QLabel*>& labels)
{
    int row = 0;
    for (int i = 0; i < rows.size(); ++i) {
        // Spacers take grid rows of their own: three entries put their indicators in rows 0, 2 and
        // 4 and the spacers in rows 1 and 3.
        if (i > 0)
            grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), row++, 0);
        auto* indicator = new CLegendStatusIndicator(owner);
        // QColor built from a QRgb ignores the alpha byte, so colours written without one, such as
        // 0xC00000, still come out opaque.
        indicator->setColor(QColor(rows.at(i).colour));
        auto* label = new QLabel(owner);
        label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        grid->addWidget(indicator, row, 0);
        grid->addWidget(label, row, 1);
        indicators.append(indicator);
        labels.append(label);
        ++row;
    }
}

} // namespace

void initConstellationResources()
{
    // The static local makes the registration run once however many widgets ask for it.
    // Q_INIT_RESOURCE may not be used inside a namespace, which is why this function stands
    // outside the unnamed one.
    static const bool done = [] {
        Q_INIT_RESOURCE(constellation);
        return true;
    }();
    Q_UNUSED(done)
}

CLegendStatusIndicator::CLegendStatusIndicator(QWidget* parent)
    : QWidget(parent)
{
}

void CLegendStatusIndicator::setColor(const QColor& colour)
{
    m_colour = colour;
    update();
}

void CLegendStatusIndicator::setIndicatorRect(const QRectF& rect, bool rounded)
{
    m_rect = rect;
    m_rounded = rounded;
    update();
}

void CLegendStatusIndicator::paintEvent(QPaintEvent* event)
{
    event->accept();
    {
        // The inner block ends the painter before the base handler is called, so two painters are
        // never active on the widget together.
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing, true);
        QPainterPath path;
        if (m_rounded)
            path.addRoundedRect(m_rect, kCornerRadius, kCornerRadius, Qt::AbsoluteSize);
        else
            path.addRect(m_rect);
        // A pen of width 0 is cosmetic: the outline stays one pixel wide under any transform.
        QPen pen(QBrush(m_colour), 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
        painter.setPen(pen);
        painter.fillPath(path, m_colour);
        painter.drawPath(path);
    }
    QWidget::paintEvent(event);
}

CLegendsCNO::CLegendsCNO(QWidget* parent)
    : QWidget(parent)
{
    setWindowTitle(tr("Form"));
    resize(327, 154);
    setFont(formFont());
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    auto* grid = new QGridLayout();
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(0);
    layout->addLayout(grid);
    buildRows(this, grid,
              {{qRgb(0, 255, 0), "CNO >= 45"}, {qRgb(255, 255, 0), "35 < CNO < 45"},
               {qRgb(255, 0, 0), "CNO <= 35"}},
              m_indicators, m_labels);
    // The texts are set by index, so their order must follow the rows given to buildRows.
    m_labels.at(0)->setText(tr("CNO >= 45"));
    m_labels.at(1)->setText(tr("35 < CNO < 45"));
    m_labels.at(2)->setText(tr("CNO <= 35"));
    m_scale = screenScale();
    setAttribute(Qt::WA_TranslucentBackground);
    for (QLabel* label : qAsConst(m_labels)) {
        label->setFont(boldLabelFont(font(), m_scale));
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, Qt::white);
        label->setPalette(palette);
    }
    for (CLegendStatusIndicator* indicator : qAsConst(m_indicators)) {
        // QSize rounds after scaling: at scale 1.5 the bar becomes 30 by 11, from 10.5. The
        // rectangle set below uses the same size, so it fills the widget.
        const QSize size = QSize(20, 7) * m_scale;
        indicator->setFixedSize(size);
        indicator->setIndicatorRect(QRectF(QPointF(0, 0), size), true);
    }
}

CLegendHealth::CLegendHealth(QWidget* parent)
    : QWidget(parent)
{
    setWindowTitle(tr("Form"));
    resize(599, 300);
    setFont(formFont());
    setStyleSheet(QStringLiteral("color:white;"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout();
    layout->addLayout(grid);
    // QT_TR_NOOP only marks the strings for translation; the loop below translates them with tr.
    // Texts and colours stay paired because both are taken from this list by index.
    const QList<LegendRow> rows{{qRgb(0, 128, 0), QT_TR_NOOP("Good")},
                                {0xC00000, QT_TR_NOOP("Bad Health")},
                                {0xFF9600, QT_TR_NOOP("No Obs. Available")},
                                {0xC0C0C0, QT_TR_NOOP("Locked out")},
                                {0xC0C000, QT_TR_NOOP("No Iono. Correction")},
                                {0x0000C0, QT_TR_NOOP("No Ephemeris")},
                                {0x555555, QT_TR_NOOP("Unknown")}};
    buildRows(this, grid, rows, m_indicators, m_labels);
    for (int i = 0; i < rows.size(); ++i)
        m_labels.at(i)->setText(tr(rows.at(i).text));
    m_scale = screenScale();
    setAttribute(Qt::WA_TranslucentBackground);
    for (QLabel* label : qAsConst(m_labels))
        label->setFont(boldLabelFont(font(), m_scale));
    for (CLegendStatusIndicator* indicator : qAsConst(m_indicators)) {
        const QSize size = QSize(15, 15) * m_scale;
        indicator->setFixedSize(size);
        indicator->setIndicatorRect(QRectF(QPointF(0, 0), size), false);
    }
}

QString CSatellitesLegened::iconPath(int system)
{
    // A system that is not in the table gets a null string.
    for (const SystemIcon& icon : kSystemIcons) {
        if (icon.system == system)
            return QString::fromLatin1(icon.path);
    }
    return QString();
}

CSatellitesLegened::CSatellitesLegened(QWidget* parent)
    : QWidget(parent)
    , m_scale(screenScale())
{
    // Has to run before an icon is loaded, since the pixmaps come from the registered resources.
    initConstellationResources();
    setWindowTitle(tr("Form"));
    resize(kSystemLegendWidth, kSystemLegendHeight);
    setMaximumSize(kSystemLegendWidth, kSystemLegendHeight);
    setMinimumWidth(int(kSystemLegendMinimumWidth * m_scale));
    for (const SystemIcon& icon : kSystemIcons)
        m_iconPaths.insert(icon.system, QString::fromLatin1(icon.path));
}

// Places the pairs from left to right in ascending system number, the order in which QMap
// iterates. The two public label lists are rebuilt for the shown pairs alone, while m_systemLabels
// keeps every pair made so far.
void CSatellitesLegened::setSupportedSystems(const QMap<int, bool>& systems)
{
    // One icon and one name label per system, made the first time the system
    // is shown and reused from then on; a system no longer supported hides its pair.
    m_nameLabels.clear();
    m_iconLabels.clear();
    QList<int> shown;
    int x = 0;
    for (auto it = systems.constBegin(); it != systems.constEnd(); ++it) {
        if (!it.value() || it.key() == -1)
            continue;
        const int system = it.key();
        shown.append(system);
        // The lookup inserts an empty pair for a new system, and the null icon then tells that the
        // labels are still to be made. Both are filled in below, so the hiding loop at the end can
        // use them without a null test.
        SystemLabels& labels = m_systemLabels[system];
        if (!labels.icon) {
            QString name;
            if (system == CGPSDataHelper::eGLONASSSystem)
                name = QStringLiteral("GLO");
            else if (system == CGPSDataHelper::eGalileoSystem)
                name = QStringLiteral("GAL");
            else
                name = CGPSDataHelper::satelliteSystemName(system);
            labels.icon = new QLabel(this);
            labels.icon->setPixmap(QPixmap(m_iconPaths.value(system))
                                       .scaled(m_iconSize, m_iconSize, Qt::IgnoreAspectRatio, Qt::FastTransformation));
            labels.icon->setAlignment(Qt::AlignCenter);
            labels.name = new QLabel(name, this);
            labels.name->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        }
        labels.icon->setGeometry(x, 0, m_iconSize, m_rowHeight);
        // Needed for reused pairs that an earlier call hid, and for new labels, since a child
        // added to a visible parent does not show by itself.
        labels.icon->setVisible(true);
        m_iconLabels.append(labels.icon);

        // Set on every call, so a reused label that applyTextColor turned yellow goes back to
        // green.
        QPalette palette = labels.name->palette();
        palette.setColor(QPalette::WindowText, CTheme::labelBackgroundGreen());
        labels.name->setPalette(palette);
        // Wide enough for the whole name ("BEIDOU", "NAVIC") in the label's font.
        const int nameWidth = qMax(int(m_rowHeight * m_scale),
                                   labels.name->fontMetrics().horizontalAdvance(labels.name->text()) + 2);
        labels.name->setGeometry(x + m_iconSize + m_iconGap, 0, nameWidth, m_rowHeight);
        labels.name->setVisible(true);
        m_nameLabels.append(labels.name);

        // With a name width of 45, the first icon covers 0 to 20, the name 25 to 70, and the next
        // pair starts at 80. The visible gap is therefore 10, the item spacing less the icon gap.
        x = nameWidth + m_iconSize + m_itemSpacing + x;
    }
    for (auto it = m_systemLabels.begin(); it != m_systemLabels.end(); ++it) {
        if (!shown.contains(it.key())) {
            it->icon->hide();
            it->name->hide();
        }
    }
    // Replaces the minimum width set in the constructor; with no system shown it becomes 0.
    setMinimumWidth(x);
}

// Recolours just the names now shown; the next setSupportedSystems call makes them green again.
void CSatellitesLegened::applyTextColor()
{
    for (QLabel* label : qAsConst(m_nameLabels)) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, CTheme::labelBackgroundYellow());
        label->setPalette(palette);
    }
}
