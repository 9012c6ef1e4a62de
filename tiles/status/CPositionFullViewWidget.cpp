/*
 * Builds the full-view position panel in code and decides which satellite-system rows it shows.
 * The constructor registers the images, lets the form create the labels in four stacked rows,
 * scales the form's fonts and then gives a named group of labels a larger font. Object names are
 * the link between the parts: a label is created under a name and later looked up by it. The form
 * also keeps the labels of each system together, so that a new constellation list can show or hide
 * whole rows without rebuilding the layout.
 */
#include "CPositionFullViewWidget.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "CPositionGraphicsScene.h"
#include "PositionPanelLabels.h"
#include "ScreenDpi.h"
#include "SharedWidgets.h"

namespace {

// Starting size, applied before the screen scale is read and not multiplied by it.
constexpr int kFormWidthPx = 1116;
constexpr int kFormHeightPx = 601;

// The signal labels of each satellite-system row (object name, text); the
// row starts with the system's icon and name.
struct SystemRow
{
    CGPSDataHelper::eSatSystem system;
    // Holds bare character pointers, so the strings must outlive the list; the literals used below
    // do.
    QList<QPair<const char*, const char*>> signalLabels;
};

// The table is built on the first call and shared afterwards. Its order is the order of the grid
// rows on the panel.
const QList<SystemRow>& systemRows()
{
    // A signal's place in its list picks its grid column. L5 is third for GPS, QZSS and NavIC, so
    // it stands in one column as long as each system yields the same number of leading labels.
    static const QList<SystemRow> rows{
        {CGPSDataHelper::eGPSSystem, {{"m_lblGpsL1", "L1"}, {"m_lblGpsL2", "L2"}, {"m_lblGpsL5", "L5"}}},
        {CGPSDataHelper::eGLONASSSystem, {{"m_lblGloL1", "L1"}, {"m_lblGloL2", "L2"}, {"m_lblGloL3", "L3"}}},
        {CGPSDataHelper::eGalileoSystem,
         {{"m_lblGalE1", "E1"}, {"m_lblGalE5A", "E5A"}, {"m_lblGalE5B", "E5B"}, {"m_lblGalAltboc", "ALTBOC"},
          {"m_lblGalE6B", "E6B"}, {"m_lblGalE6C", "E6C"}}},
        {CGPSDataHelper::eQZSSSystem, {{"m_lblQzssL1", "L1"}, {"m_lblQzssL2", "L2"}, {"m_lblQzssL5", "L5"}}},
        {CGPSDataHelper::eBeiDouSystem, {{"m_lblBdsB1", "B1"}, {"m_lblBdsB2", "B2"}, {"m_lblBdsB3", "B3"}}},
        {CGPSDataHelper::eNavICSystem, {{"m_lblNavicL1", ""}, {"m_lblNavicL2", ""}, {"m_lblNavicL5", "L5"}}},
    };
    return rows;
}

// The labels that take the panel's own font, by object name.
const char* const kScaledFontLabels[] = {
    "m_lat", "m_long", "m_hgt", "m_latValue", "m_longValue", "m_hgtValue", "lblPlusMinus1",
    "lblPlusMinus2", "lblPlusMinus3", "m_latSD", "m_longSD", "m_hgtSD", "m_solType", "m_solTypeValue",
    "m_ionoCorrection", "m_ionoCorrectionValue", "m_advRTK", "m_advRTKValue", "m_solAge",
    "m_solAgeValue", "m_diffAge", "m_diffAgeValue", "m_lblSatUsedinSolution",
    "m_lblSatUsedinSolutionValue", "m_time", "m_gmtTime", "m_localTime",
};

// Horizontally the spacer may grow, or shrink to nothing, and the width is just its preferred
// size. Vertically 20 is a minimum, so a row holding one is at least that high. The caller must
// add the result to a layout, which then owns it.
QSpacerItem* horizontalSpacer(int width = 40)
{
    return new QSpacerItem(width, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

} // namespace

// The panel's form, built in code: layouts and labels named as the scene finds them.
struct CPositionFullViewWidgetForm
{
    // Belongs to the panel through Qt's parent tree, so deleting the form does not delete the
    // frame.
    QFrame* outerFrame = nullptr;
    // Each system's labels (icon, name, signals), in the grid's row order.
    SystemLabels systemLabels;

    // Call once, on a panel that has no layout yet: the call installs one, and a second run would
    // append every system to systemLabels again.
    void setupUi(QWidget* panel)
    {
        if (panel->objectName().isEmpty())
            panel->setObjectName(QStringLiteral("CPositionFullViewWidget"));
        panel->setWindowTitle(QStringLiteral("Form"));
        panel->resize(kFormWidthPx, kFormHeightPx);

        auto* panelLayout = new QVBoxLayout(panel);
        panelLayout->setSpacing(0);
        panelLayout->setContentsMargins(0, 0, 0, 0);
        outerFrame = new QFrame(panel);
        outerFrame->setObjectName(QStringLiteral("m_outerFrame"));
        outerFrame->setFrameShape(QFrame::StyledPanel);
        outerFrame->setFrameShadow(QFrame::Raised);
        // The rule has no selector, so it also reaches the child widgets and gives the labels a
        // white background.
        outerFrame->setStyleSheet(QStringLiteral("background-color:white;"));
        panelLayout->addWidget(outerFrame);

        auto* stack = new QVBoxLayout(outerFrame);
        stack->setSpacing(50);
        stack->setContentsMargins(0, 0, 0, 50);
        // Parent handed to the label helpers. The labels end up below the panel, where a recursive
        // findChild can reach them by name.
        QWidget* f = outerFrame;

        // Row 1: the position block.
        auto* positionRow = new QHBoxLayout();
        // Equal expanding spacers on both sides keep the block centred as the panel widens.
        positionRow->addItem(horizontalSpacer());
        auto* positionBlock = new QHBoxLayout();
        positionBlock->setSpacing(25);
        positionBlock->setContentsMargins(0, 25, 0, 25);
        auto* captions = new QVBoxLayout();
        captions->setSpacing(5);
        captions->addWidget(makePositionLabel(f, "m_lat", QStringLiteral("Latitude")));
        captions->addWidget(makePositionLabel(f, "m_long", QStringLiteral("Longitude")));
        captions->addWidget(makePositionLabel(f, "m_hgt", QStringLiteral("Height")));
        positionBlock->addLayout(captions);
        auto* values = new QGridLayout();
        values->setHorizontalSpacing(15);
        // Same spacing as in the captions column. Change both together, or the values drift away
        // from their captions.
        values->setVerticalSpacing(5);
        addPositionValueLabels(values, f);
        positionBlock->addLayout(values);
        positionRow->addLayout(positionBlock);
        positionRow->addItem(horizontalSpacer());
        stack->addLayout(positionRow);

        // Row 2: the solution type.
        auto* typeRow = new QHBoxLayout();
        typeRow->setContentsMargins(0, 0, 0, 0);
        typeRow->addItem(horizontalSpacer());
        typeRow->addWidget(makePositionLabel(f, "m_solType", QStringLiteral("Solution Type : ")));
        typeRow->addWidget(makePositionLabel(f, "m_solTypeValue", QStringLiteral("NA")));
        typeRow->addItem(horizontalSpacer());
        stack->addLayout(typeRow);

        // Row 3: corrections and ages.
        auto* correctionRow = new QHBoxLayout();
        correctionRow->addItem(horizontalSpacer());
        auto* corrections = new QGridLayout();
        corrections->setHorizontalSpacing(20);
        corrections->setVerticalSpacing(0);
        corrections->addWidget(makePositionLabel(f, "m_ionoCorrection", QStringLiteral("IONO Correction :")), 0, 0);
        corrections->addWidget(makePositionLabel(f, "m_ionoCorrectionValue", QStringLiteral("NA")), 0, 1);
        corrections->addWidget(makePositionLabel(f, "m_advRTK", QStringLiteral("Adv. RTK Correction :")), 1, 0);
        corrections->addWidget(makePositionLabel(f, "m_advRTKValue", QStringLiteral("NA")), 1, 1);
        correctionRow->addLayout(corrections);
        // With the spacers at both ends, this one shares out the spare width, so the two grids
        // move apart as the panel grows.
        correctionRow->addItem(horizontalSpacer());
        auto* ages = new QGridLayout();
        ages->setHorizontalSpacing(20);
        ages->setVerticalSpacing(0);
        ages->setContentsMargins(0, 0, 0, 0);
        ages->addWidget(makePositionLabel(f, "m_solAge", QStringLiteral("Solution Age :")), 0, 0);
        ages->addWidget(makePositionLabel(f, "m_solAgeValue", QStringLiteral("NA")), 0, 1);
        ages->addWidget(makePositionLabel(f, "m_diffAge", QStringLiteral("Differential Age :")), 1, 0);
        ages->addWidget(makePositionLabel(f, "m_diffAgeValue", QStringLiteral("NA")), 1, 1);
        correctionRow->addLayout(ages);
        correctionRow->addItem(horizontalSpacer());
        stack->addLayout(correctionRow);

        // Row 4: satellites, signals and times.
        auto* satelliteRow = new QHBoxLayout();
        // The two 388-pixel hints add 776 to the preferred width of this row, yet both spacers can
        // still shrink to nothing in a narrower panel.
        satelliteRow->addItem(horizontalSpacer(388));
        auto* satelliteColumn = new QVBoxLayout();
        satelliteColumn->setSpacing(15);
        auto* usedLine = new QHBoxLayout();
        usedLine->setSpacing(20);
        usedLine->setContentsMargins(0, 0, 100, 0);
        usedLine->addWidget(
            makePositionLabel(f, "m_lblSatUsedinSolution", QStringLiteral("# of Satellites Used in Solution")));
        usedLine->addWidget(makePositionLabel(f, "m_lblSatUsedinSolutionValue", QString()));
        satelliteColumn->addLayout(usedLine);
        auto* systems = new QGridLayout();
        systems->setHorizontalSpacing(10);
        systems->setContentsMargins(0, 0, 200, 0);
        int gridRow = 0;
        for (const SystemRow& system : systemRows()) {
            // The system's own labels come first and the signals are appended after them. With an
            // icon and a name in front, the three GPS signals take columns 2 to 4 and the six
            // Galileo signals columns 2 to 7.
            QList<QLabel*> labels = makeSystemLabels(f, system.system);
            for (const auto& signal : system.signalLabels)
                labels.append(makePositionLabel(f, signal.first, QString::fromLatin1(signal.second)));
            for (int column = 0; column < labels.size(); ++column)
                systems->addWidget(labels.at(column), gridRow, column);
            // Keeps pointers to the labels, not ownership. Visibility is later switched per system
            // through this list.
            systemLabels.append({system.system, labels});
            ++gridRow;
        }
        satelliteColumn->addLayout(systems);
        satelliteRow->addLayout(satelliteColumn);
        auto* timeColumn = new QVBoxLayout();
        timeColumn->setSpacing(0);
        timeColumn->setContentsMargins(0, 0, 0, 50);
        timeColumn->addWidget(makePositionLabel(f, "m_time", QStringLiteral("Time")));
        timeColumn->addWidget(makePositionLabel(f, "m_gmtTime", QStringLiteral("NA")));
        timeColumn->addWidget(makePositionLabel(f, "m_localTime", QStringLiteral("NA")));
        satelliteRow->addLayout(timeColumn);
        satelliteRow->addItem(horizontalSpacer(388));
        stack->addLayout(satelliteRow);
    }
};

CPositionFullViewWidget::CPositionFullViewWidget(QWidget* parent)
    : QWidget(parent)
    , m_form(new CPositionFullViewWidgetForm)
{
    // Has to run before setupUi, which creates the system icons from the registered images.
    initPositionTileResources();
    m_form->setupUi(this);
    m_scale = screenScale();
    // The systems' and signals' rows keep the form's own font, at the screen's
    // scale; the large labels below get their own size.
    scaleFormFonts(this, m_scale);

    // Set after scaleFormFonts because this size already includes the scale; in the other order
    // these labels would be scaled twice.
    QFont font(defaultFontFamily());
    // The cast cuts off the fraction: a scale of 1.25 gives 25 pixels, and 1.33 gives 26 from
    // 26.6.
    font.setPixelSize(int(kLabelFontPx * m_scale));
    font.setUnderline(false);
    for (const char* name : kScaledFontLabels) {
        // A name without a matching label is skipped silently. After renaming a label, update the
        // list too, or it quietly keeps the smaller form font.
        if (auto* label = findChild<QLabel*>(QString::fromLatin1(name)))
            label->setFont(font);
    }
}

CPositionFullViewWidget::~CPositionFullViewWidget()
{
    // Frees just the form's bookkeeping; the widgets go afterwards, in the QWidget destructor.
    delete m_form;
}

void CPositionFullViewWidget::setSupportedConstellations(const QList<CGPSDataHelper::eSatSystem>& systems)
{
    // Replaces the earlier list rather than adding to it. The constructor applies no filter, so
    // until the first call the rows stay as built.
    m_supportedSystems = systems;
    applySystemVisibility();
}

void CPositionFullViewWidget::applySystemVisibility()
{
    showSupportedSystems(m_form->systemLabels, m_supportedSystems);
}
