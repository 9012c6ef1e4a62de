/*
 * Builds the label tree of the large position tile in code and writes position rows into it. The
 * constructor has setupUi create the labels, then styles them; later the texts are reached by
 * object name, so the names in the tables here, in the shared helpers and in setupUi must agree.
 * setSupportedConstellations works on the per-system labels that setupUi collected.
 * updatePositionData goes through the rows once, hands text rows to a shared helper and gathers
 * the used signals into one comma-separated list per system.
 */
#include "CPositionXLargeWidget.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "PositionPanelLabels.h"
#include "SharedWidgets.h"

namespace {

constexpr int kXLargeFormWidthPx = 587;
constexpr int kXLargeFormHeightPx = 614;
constexpr int kSideMarginPx = 25;

// The signal list of each satellite-system row, with its first text; the row
// starts with the system's icon and name.
struct XLargeSystemRow
{
    CGPSDataHelper::eSatSystem system;
    const char* signalList;
};

// The signal lists start empty: no signal is used until a position names it.
const XLargeSystemRow kXLargeSystemRows[] = {
    {CGPSDataHelper::eGPSSystem, "m_lblGpsSignals"},
    {CGPSDataHelper::eGLONASSSystem, "m_lblGloSignals"},
    {CGPSDataHelper::eGalileoSystem, "m_lblGalSignals"},
    {CGPSDataHelper::eQZSSSystem, "m_lblQzssSignals"},
    {CGPSDataHelper::eBeiDouSystem, "m_lblBdsSignals"},
    {CGPSDataHelper::eNavICSystem, "m_lblNavicSignals"},
};

// Signal-used rows: the system's list (index into the lists below) and the name appended.
enum SignalList { eGpsList, eGloList, eGalList, eQzssList, eBdsList, eListCount };
// NavIC has no entry and no list here: its single signal is written directly in
// updatePositionData.
struct XLargeSignalRow
{
    const char* label;
    SignalList list;
    const char* signal;
};
// Only maps labels to names; the order shown is that of the incoming rows. The agent sends
// GALILEOALTBOC right after GALILEOE1, so a full Galileo list reads "E1,ALTBOC,E5A,E5B,E6C,E6B"
// although ALTBOC stands last here.
const XLargeSignalRow kXLargeSignalRows[] = {
    {"GPSL1", eGpsList, "L1"},          {"GPSL2", eGpsList, "L2"},
    {"GPSL5", eGpsList, "L5"},          {"GLONASSL1", eGloList, "L1"},
    {"GLONASSL2", eGloList, "L2"},      {"GLONASSL3", eGloList, "L3"},
    {"GALILEOE1", eGalList, "E1"},      {"GALILEOE5A", eGalList, "E5A"},
    {"GALILEOE5B", eGalList, "E5B"},    {"GALILEOE6C", eGalList, "E6C"},
    {"GALILEOE6B", eGalList, "E6B"},    {"GALILEOALTBOC", eGalList, "ALTBOC"},
    {"QZSSL1", eQzssList, "L1"},        {"QZSSL2", eQzssList, "L2"},
    {"QZSSL5", eQzssList, "L5"},        {"BEIDOUB1", eBdsList, "B1"},
    {"BEIDOUB2", eBdsList, "B2"},       {"BEIDOUB3", eBdsList, "B3"},
};
// Indexed by SignalList, so the order must follow the enum; eListCount sizes both this array and
// the lists collected in updatePositionData.
const char* const kSignalListLabels[eListCount] = {"m_lblGpsSignals", "m_lblGloSignals", "m_lblGalSignals",
                                                   "m_lblQzssSignals", "m_lblBdsSignals"};

struct FontGroup
{
    int pointSize;
    bool bold;
    QList<const char*> labels;
};

// Each name must belong to a label that exists once setupUi has run, because the constructor uses
// the search result without a null test. Names not created in setupUi itself, such as "m_latValue"
// and "lblPlusMinus1", have to come from addPositionValueLabels.
const QList<FontGroup>& fontGroups()
{
    static const QList<FontGroup> groups{
        {CPositionXLargeWidget::kLargePointSize, false, {"m_lat", "m_long", "m_hgt", "m_solType"}},
        {CPositionXLargeWidget::kLargePointSize, true,
         {"m_latValue", "m_longValue", "m_hgtValue", "lblPlusMinus1", "lblPlusMinus2", "lblPlusMinus3",
          "m_latSD", "m_longSD", "m_hgtSD", "m_solTypeValue"}},
        {CPositionXLargeWidget::kSmallPointSize, false,
         {"m_solAge", "m_solAgeValue", "m_diffAge", "m_diffAgeValue", "m_ionoCorrection",
          "m_ionoCorrectionValue", "m_advRTK", "m_advRTKValue"}},
        {CPositionXLargeWidget::kSmallPointSize, true, {"m_lblSatUsedinSolution", "m_lblSatUsedinSolutionValue"}},
    };
    return groups;
}

} // namespace

struct CPositionXLargeWidgetForm
{
    QFrame* outerFrame = nullptr;
    // One entry per system in table order, each with the icon, name and signal labels of its grid
    // row.
    SystemLabels systemLabels;

    // Searches the frame's whole tree on each call and gives null for an unknown name; usable only
    // after setupUi has set outerFrame.
    QLabel* label(const char* name) const { return outerFrame->findChild<QLabel*>(QString::fromLatin1(name)); }

    void setupUi(QWidget* widget)
    {
        if (widget->objectName().isEmpty())
            widget->setObjectName(QStringLiteral("CPositionXLargeWidget"));
        widget->setWindowTitle(QStringLiteral("Form"));
        widget->resize(kXLargeFormWidthPx, kXLargeFormHeightPx);

        auto* widgetLayout = new QVBoxLayout(widget);
        // The widget takes the tile's size, even where its texts need more room.
        widgetLayout->setSizeConstraint(QLayout::SetNoConstraint);
        outerFrame = new QFrame(widget);
        outerFrame->setObjectName(QStringLiteral("m_outerFrame"));
        outerFrame->setFrameShape(QFrame::StyledPanel);
        outerFrame->setFrameShadow(QFrame::Raised);
        widgetLayout->addWidget(outerFrame);
        QWidget* f = outerFrame;

        auto* stack = new QVBoxLayout(outerFrame);
        stack->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

        auto* positionRow = new QHBoxLayout();
        positionRow->setContentsMargins(kSideMarginPx, 25, 0, 25);
        auto* captions = new QVBoxLayout();
        // Captions and values are separate layouts, lined up row by row through equal spacing, so
        // this 12 and the vertical spacing of the value grid must change together.
        captions->setSpacing(12);
        captions->addWidget(makePositionLabel(f, "m_lat", QStringLiteral("Latitude")));
        captions->addWidget(makePositionLabel(f, "m_long", QStringLiteral("Longitude")));
        captions->addWidget(makePositionLabel(f, "m_hgt", QStringLiteral("Height")));
        captions->addWidget(makePositionLabel(f, "m_solType", QStringLiteral("Solution Type")));
        positionRow->addLayout(captions);
        positionRow->addSpacing(25);
        auto* values = new QGridLayout();
        values->setHorizontalSpacing(15);
        values->setVerticalSpacing(12);
        addPositionValueLabels(values, f);
        // Row 3, column 0, one row high and three columns wide: a long type text spreads over the
        // columns of the values above instead of widening the first one.
        values->addWidget(makePositionLabel(f, "m_solTypeValue", QStringLiteral("NA")), 3, 0, 1, 3);
        positionRow->addLayout(values);
        positionRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        stack->addLayout(positionRow);

        stack->addItem(new QSpacerItem(20, 60, QSizePolicy::Minimum, QSizePolicy::Fixed));

        auto* detailRow = new QHBoxLayout();
        detailRow->setContentsMargins(kSideMarginPx, 0, kSideMarginPx, 0);
        auto* details = new QGridLayout();
        details->setHorizontalSpacing(10);
        details->setVerticalSpacing(0);
        // Caption and value names by row; the same index picks the caption from detailTexts, so
        // both arrays must keep the same order.
        const char* const detailNames[4][2] = {{"m_solAge", "m_solAgeValue"},
                                               {"m_diffAge", "m_diffAgeValue"},
                                               {"m_ionoCorrection", "m_ionoCorrectionValue"},
                                               {"m_advRTK", "m_advRTKValue"}};
        const char* const detailTexts[4] = {"Solution Age : ", "Differential Age :", "IONO Correction :",
                                            "Adv. RTK Correction :"};
        for (int row = 0; row < 4; ++row) {
            details->addWidget(makePositionLabel(f, detailNames[row][0], QString::fromLatin1(detailTexts[row])),
                               row, 0, Qt::AlignLeft | Qt::AlignTop);
            details->addWidget(makePositionLabel(f, detailNames[row][1], QStringLiteral("NA")), row, 1,
                               Qt::AlignLeft | Qt::AlignTop);
        }
        details->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 4, 0);
        detailRow->addLayout(details, 3);

        auto* satelliteColumn = new QVBoxLayout();
        satelliteColumn->setSpacing(10);
        satelliteColumn->setContentsMargins(0, 0, 0, 50);
        auto* usedLine = new QHBoxLayout();
        usedLine->setSpacing(6);
        usedLine->addWidget(
            makePositionLabel(f, "m_lblSatUsedinSolution", QStringLiteral("#Satellites used in solution")), 2);
        usedLine->addWidget(makePositionLabel(f, "m_lblSatUsedinSolutionValue", positionValueNotAvailable()), 1);
        satelliteColumn->addLayout(usedLine);
        auto* systems = new QGridLayout();
        systems->setSpacing(10);
        systems->setContentsMargins(0, 0, 100, 0);
        int gridRow = 0;
        for (const XLargeSystemRow& system : kXLargeSystemRows) {
            // The signal list joins the icon and name labels as the last column, and the whole row
            // goes into systemLabels, so that showSupportedSystems is handed the labels of a
            // system together.
            QList<QLabel*> row = makeSystemLabels(f, system.system);
            row.append(makePositionLabel(f, system.signalList, QString()));
            for (int column = 0; column < row.size(); ++column)
                systems->addWidget(row.at(column), gridRow, column);
            systemLabels.append({system.system, row});
            ++gridRow;
        }
        satelliteColumn->addLayout(systems);
        satelliteColumn->addItem(new QSpacerItem(20, 55, QSizePolicy::Minimum, QSizePolicy::Expanding));
        detailRow->addLayout(satelliteColumn, 2);
        stack->addLayout(detailRow);

        stack->addItem(new QSpacerItem(20, 90, QSizePolicy::Minimum, QSizePolicy::Fixed));
    }
};

CPositionXLargeWidget::CPositionXLargeWidget(QWidget* parent)
    : QWidget(parent)
    , m_form(new CPositionXLargeWidgetForm)
{
    initPositionTileResources();
    m_form->setupUi(this);
    // Needs the labels made by setupUi. The signal lists are in no font group, so they keep the
    // font they were made with and get only their colour below.
    for (const FontGroup& group : fontGroups()) {
        QFont font(defaultFontFamily());
        font.setPointSize(group.pointSize);
        font.setBold(group.bold);
        for (const char* name : group.labels)
            m_form->label(name)->setFont(font);
    }
    for (const XLargeSystemRow& system : kXLargeSystemRows)
        m_form->label(system.signalList)->setStyleSheet(QStringLiteral("color:%1;").arg(QStringLiteral("#ffffff")));
}

CPositionXLargeWidget::~CPositionXLargeWidget()
{
    // The labels are children of this widget and go with the QWidget base; the form is no QObject
    // and has no parent, so it needs its own delete.
    delete m_form;
}

void CPositionXLargeWidget::setSupportedConstellations(const QList<CGPSDataHelper::eSatSystem>& systems)
{
    m_supportedSystems = systems;
    showSupportedSystems(m_form->systemLabels, m_supportedSystems);
}

// Signal lists are built anew on each call, so a system whose signals are missing from the rows or
// all "0" is cleared; the text labels and the NavIC label change only when their row is present.
void CPositionXLargeWidget::updatePositionData(const PositionRows& rows)
{
    QStringList signalLists[eListCount];
    for (const auto& row : rows) {
        const QString& label = row.first;
        const QString& value = row.second;
        const bool used = value == QLatin1String("1");
        if (label == QLatin1String("NAVICL5")) {
            m_form->label("m_lblNavicSignals")->setText(used ? QStringLiteral("L5") : QString());
            continue;
        }
        // True means that the helper has taken the row, so the signal table is searched only for
        // labels it does not handle.
        if (writePositionTextRow(this, label, value))
            continue;
        for (const XLargeSignalRow& signal : kXLargeSignalRows) {
            if (label == QLatin1String(signal.label)) {
                // An unused signal adds nothing, but the search still ends here; a label found
                // nowhere in the table is passed over.
                if (used)
                    signalLists[signal.list].append(QString::fromLatin1(signal.signal));
                break;
            }
        }
    }
    // GPSL1 "1", GPSL2 "0" and GPSL5 "1" give "L1,L5"; an empty list gives an empty text.
    for (int list = 0; list < eListCount; ++list)
        m_form->label(kSignalListLabels[list])->setText(signalLists[list].join(QLatin1Char(',')));
}
