#include "CPositionFullViewWidget.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "CPositionGraphicsScene.h"
#include "ScreenDpi.h"
#include "SharedWidgets.h"

namespace {

constexpr int kFormWidthPx = 1116;
constexpr int kFormHeightPx = 601;

// One satellite-system row of the grid: icon, name and signal labels.
struct SystemRow
{
    CGPSDataHelper::eSatSystem system;
    const char* icon;
    const char* iconPath;
    const char* name;
    const char* nameText;
    QList<QPair<const char*, const char*>> signalLabels; // object name, text
};

const QList<SystemRow>& systemRows()
{
    static const QList<SystemRow> rows{
        {CGPSDataHelper::eGPSSystem, "m_lblGpsIcon", ":/new/prefix1/images/gps.ico", "m_lblGps", "GPS",
         {{"m_lblGpsL1", "L1"}, {"m_lblGpsL2", "L2"}, {"m_lblGpsL5", "L5"}}},
        {CGPSDataHelper::eGLONASSSystem, "m_lblGloIcon", ":/new/prefix1/images/glonass.ico", "m_lblGlo",
         "GLONASS", {{"m_lblGloL1", "L1"}, {"m_lblGloL2", "L2"}, {"m_lblGloL3", "L3"}}},
        {CGPSDataHelper::eGalileoSystem, "m_lblGalIcon", ":/new/prefix1/images/galileo.ico", "m_lblGal",
         "GALILEO",
         {{"m_lblGalE1", "E1"}, {"m_lblGalE5A", "E5A"}, {"m_lblGalE5B", "E5B"}, {"m_lblGalAltboc", "ALTBOC"},
          {"m_lblGalE6B", "E6B"}, {"m_lblGalE6C", "E6C"}}},
        {CGPSDataHelper::eQZSSSystem, "m_lblQzssIcon", ":/new/prefix1/images/qzss.ico", "m_lblQzss", "QZSS",
         {{"m_lblQzssL1", "L1"}, {"m_lblQzssL2", "L2"}, {"m_lblQzssL5", "L5"}}},
        {CGPSDataHelper::eBeiDouSystem, "m_lblBdsIcon", ":/new/prefix1/images/beidou.ico", "m_lblBds",
         "BEIDOU", {{"m_lblBdsB1", "B1"}, {"m_lblBdsB2", "B2"}, {"m_lblBdsB3", "B3"}}},
        {CGPSDataHelper::eNavICSystem, "m_lblNavicIcon", ":/new/prefix1/images/navic.ico", "m_lblNavic",
         "NAVIC", {{"m_lblNavicL1", ""}, {"m_lblNavicL2", ""}, {"m_lblNavicL5", "L5"}}},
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

QLabel* makeLabel(QWidget* parent, const char* objectName, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(objectName));
    return label;
}

QSpacerItem* horizontalSpacer(int width = 40)
{
    return new QSpacerItem(width, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

} // namespace

// The panel's form, built in code: layouts and labels named as the scene finds them.
struct CPositionFullViewWidgetForm
{
    QFrame* outerFrame = nullptr;
    // Each system's labels (icon, name, signals), in the grid's row order.
    QList<QPair<CGPSDataHelper::eSatSystem, QList<QLabel*>>> systemLabels;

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
        outerFrame->setStyleSheet(QStringLiteral("background-color:white;"));
        panelLayout->addWidget(outerFrame);

        auto* stack = new QVBoxLayout(outerFrame);
        stack->setSpacing(50);
        stack->setContentsMargins(0, 0, 0, 50);
        QWidget* f = outerFrame;

        // Row 1: the position block.
        auto* positionRow = new QHBoxLayout();
        positionRow->addItem(horizontalSpacer());
        auto* positionBlock = new QHBoxLayout();
        positionBlock->setSpacing(25);
        positionBlock->setContentsMargins(0, 25, 0, 25);
        auto* captions = new QVBoxLayout();
        captions->setSpacing(5);
        captions->addWidget(makeLabel(f, "m_lat", QStringLiteral("Latitude")));
        captions->addWidget(makeLabel(f, "m_long", QStringLiteral("Longitude")));
        captions->addWidget(makeLabel(f, "m_hgt", QStringLiteral("Height")));
        positionBlock->addLayout(captions);
        auto* values = new QGridLayout();
        values->setHorizontalSpacing(15);
        values->setVerticalSpacing(5);
        const char* const valueNames[3][3] = {{"m_latValue", "lblPlusMinus1", "m_latSD"},
                                              {"m_longValue", "lblPlusMinus2", "m_longSD"},
                                              {"m_hgtValue", "lblPlusMinus3", "m_hgtSD"}};
        for (int row = 0; row < 3; ++row) {
            values->addWidget(makeLabel(f, valueNames[row][0], QStringLiteral("0.0")), row, 0);
            values->addWidget(makeLabel(f, valueNames[row][1], QStringLiteral("+/-")), row, 1);
            values->addWidget(makeLabel(f, valueNames[row][2], QStringLiteral("0.0m")), row, 2);
        }
        positionBlock->addLayout(values);
        positionRow->addLayout(positionBlock);
        positionRow->addItem(horizontalSpacer());
        stack->addLayout(positionRow);

        // Row 2: the solution type.
        auto* typeRow = new QHBoxLayout();
        typeRow->setContentsMargins(0, 0, 0, 0);
        typeRow->addItem(horizontalSpacer());
        typeRow->addWidget(makeLabel(f, "m_solType", QStringLiteral("Solution Type : ")));
        typeRow->addWidget(makeLabel(f, "m_solTypeValue", QStringLiteral("NA")));
        typeRow->addItem(horizontalSpacer());
        stack->addLayout(typeRow);

        // Row 3: corrections and ages.
        auto* correctionRow = new QHBoxLayout();
        correctionRow->addItem(horizontalSpacer());
        auto* corrections = new QGridLayout();
        corrections->setHorizontalSpacing(20);
        corrections->setVerticalSpacing(0);
        corrections->addWidget(makeLabel(f, "m_ionoCorrection", QStringLiteral("IONO Correction :")), 0, 0);
        corrections->addWidget(makeLabel(f, "m_ionoCorrectionValue", QStringLiteral("NA")), 0, 1);
        corrections->addWidget(makeLabel(f, "m_advRTK", QStringLiteral("Adv. RTK Correction :")), 1, 0);
        corrections->addWidget(makeLabel(f, "m_advRTKValue", QStringLiteral("NA")), 1, 1);
        correctionRow->addLayout(corrections);
        correctionRow->addItem(horizontalSpacer());
        auto* ages = new QGridLayout();
        ages->setHorizontalSpacing(20);
        ages->setVerticalSpacing(0);
        ages->setContentsMargins(0, 0, 0, 0);
        ages->addWidget(makeLabel(f, "m_solAge", QStringLiteral("Solution Age :")), 0, 0);
        ages->addWidget(makeLabel(f, "m_solAgeValue", QStringLiteral("NA")), 0, 1);
        ages->addWidget(makeLabel(f, "m_diffAge", QStringLiteral("Differential Age :")), 1, 0);
        ages->addWidget(makeLabel(f, "m_diffAgeValue", QStringLiteral("NA")), 1, 1);
        correctionRow->addLayout(ages);
        correctionRow->addItem(horizontalSpacer());
        stack->addLayout(correctionRow);

        // Row 4: satellites, signals and times.
        auto* satelliteRow = new QHBoxLayout();
        satelliteRow->addItem(horizontalSpacer(388));
        auto* satelliteColumn = new QVBoxLayout();
        satelliteColumn->setSpacing(15);
        auto* usedLine = new QHBoxLayout();
        usedLine->setSpacing(20);
        usedLine->setContentsMargins(0, 0, 100, 0);
        usedLine->addWidget(makeLabel(f, "m_lblSatUsedinSolution", QStringLiteral("# of Satellites Used in Solution")));
        usedLine->addWidget(makeLabel(f, "m_lblSatUsedinSolutionValue", QString()));
        satelliteColumn->addLayout(usedLine);
        auto* systems = new QGridLayout();
        systems->setHorizontalSpacing(10);
        systems->setContentsMargins(0, 0, 200, 0);
        int gridRow = 0;
        for (const SystemRow& system : systemRows()) {
            QList<QLabel*> labels;
            labels.append(makeLabel(f, system.icon, QString()));
            labels.append(makeLabel(f, system.name, QString::fromLatin1(system.nameText)));
            for (const auto& signal : system.signalLabels)
                labels.append(makeLabel(f, signal.first, QString::fromLatin1(signal.second)));
            for (int column = 0; column < labels.size(); ++column)
                systems->addWidget(labels.at(column), gridRow, column);
            systemLabels.append({system.system, labels});
            ++gridRow;
        }
        satelliteColumn->addLayout(systems);
        satelliteRow->addLayout(satelliteColumn);
        auto* timeColumn = new QVBoxLayout();
        timeColumn->setSpacing(0);
        timeColumn->setContentsMargins(0, 0, 0, 50);
        timeColumn->addWidget(makeLabel(f, "m_time", QStringLiteral("Time")));
        timeColumn->addWidget(makeLabel(f, "m_gmtTime", QStringLiteral("NA")));
        timeColumn->addWidget(makeLabel(f, "m_localTime", QStringLiteral("NA")));
        satelliteRow->addLayout(timeColumn);
        satelliteRow->addItem(horizontalSpacer(388));
        stack->addLayout(satelliteRow);
    }
};

CPositionFullViewWidget::CPositionFullViewWidget(QWidget* parent)
    : QWidget(parent)
    , m_form(new CPositionFullViewWidgetForm)
{
    initPositionTileResources();
    m_form->setupUi(this);
    m_scale = screenScale();

    QFont font(defaultFontFamily());
    font.setPixelSize(int(kLabelFontPx * m_scale));
    font.setUnderline(false);
    for (const char* name : kScaledFontLabels) {
        if (auto* label = findChild<QLabel*>(QString::fromLatin1(name)))
            label->setFont(font);
    }
    for (const SystemRow& system : systemRows()) {
        if (auto* icon = findChild<QLabel*>(QString::fromLatin1(system.icon)))
            icon->setPixmap(QPixmap(QString::fromLatin1(system.iconPath)));
    }
}

CPositionFullViewWidget::~CPositionFullViewWidget()
{
    delete m_form;
}

void CPositionFullViewWidget::setSupportedConstellations(const QList<CGPSDataHelper::eSatSystem>& systems)
{
    m_supportedSystems = systems;
    applySystemVisibility();
}

void CPositionFullViewWidget::applySystemVisibility()
{
    for (const auto& row : qAsConst(m_form->systemLabels)) {
        const bool shown = m_supportedSystems.contains(row.first);
        for (QLabel* label : row.second)
            label->setVisible(shown);
    }
}
