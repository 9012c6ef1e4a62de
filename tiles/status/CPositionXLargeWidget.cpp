#include "CPositionXLargeWidget.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "SharedWidgets.h"

namespace {

constexpr int kFormWidthPx = 587;
constexpr int kFormHeightPx = 614;
constexpr int kSideMarginPx = 25;

struct SystemRow
{
    CGPSDataHelper::eSatSystem system;
    const char* icon;
    const char* iconPath;
    const char* name;
    const char* nameText;
    const char* signalList;
    const char* signalText;
};

const SystemRow kSystemRows[] = {
    {CGPSDataHelper::eGPSSystem, "m_lblGpsIcon", ":/new/prefix1/images/gps.ico", "m_lblGps", "GPS",
     "m_lblGpsSignals", "L1"},
    {CGPSDataHelper::eGLONASSSystem, "m_lblGloIcon", ":/new/prefix1/images/glonass.ico", "m_lblGlo",
     "GLONASS", "m_lblGloSignals", "L1"},
    {CGPSDataHelper::eGalileoSystem, "m_lblGalIcon", ":/new/prefix1/images/galileo.ico", "m_lblGal",
     "GALILEO", "m_lblGalSignals", "E1"},
    {CGPSDataHelper::eQZSSSystem, "m_lblQzssIcon", ":/new/prefix1/images/qzss.ico", "m_lblQzss", "QZSS",
     "m_lblQzssSignals", "L1"},
    {CGPSDataHelper::eBeiDouSystem, "m_lblBdsIcon", ":/new/prefix1/images/beidou.ico", "m_lblBds",
     "BEIDOU", "m_lblBdsSignals", "B1"},
    {CGPSDataHelper::eNavICSystem, "m_lblNavicIcon", ":/new/prefix1/images/navic.ico", "m_lblNavic",
     "NAVIC", "m_lblNavicSignals", ""},
};

// Signal-used rows: the system's list (index into the lists below) and the name appended.
enum SignalList { eGpsList, eGloList, eGalList, eQzssList, eBdsList, eListCount };
struct SignalRow
{
    const char* label;
    SignalList list;
    const char* signal;
};
const SignalRow kSignalRows[] = {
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
const char* const kSignalListLabels[eListCount] = {"m_lblGpsSignals", "m_lblGloSignals", "m_lblGalSignals",
                                                   "m_lblQzssSignals", "m_lblBdsSignals"};

// Rows copied into a label, with the text's pattern.
struct TextRow
{
    const char* label;
    const char* widget;
    const char* pattern;
};
const TextRow kTextRows[] = {
    {"LATITUDE", "m_latValue", "%1\u00B0"},
    {"Lat SD", "m_latSD", "%1"},
    {"LONGITUDE", "m_longValue", "%1\u00B0"},
    {"Lang SD", "m_longSD", "%1"},
    {"HEIGHT", "m_hgtValue", "%1 m"},
    {"Hht SD", "m_hgtSD", "%1"},
    {"Adv. RTK Correction", "m_advRTKValue", "%1"},
    {"IONO Correction", "m_ionoCorrectionValue", "%1"},
    {"Solution Age", "m_solAgeValue", "%1 Sec"},
    {"Differential Age", "m_diffAgeValue", "%1 Sec"},
    {"# of Satellites Used in Solution", "m_lblSatUsedinSolutionValue", "%1"},
};

struct FontGroup
{
    int pointSize;
    bool bold;
    QList<const char*> labels;
};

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

QLabel* makeLabel(QWidget* parent, const char* objectName, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(objectName));
    return label;
}

QString shownSolutionType(const QString& keyword)
{
    return keyword == QLatin1String("SINGLE") ? QStringLiteral("Single") : keyword;
}

} // namespace

struct CPositionXLargeWidgetForm
{
    QFrame* outerFrame = nullptr;
    QHash<QString, QLabel*> labels;
    QList<QPair<CGPSDataHelper::eSatSystem, QList<QLabel*>>> systemLabels;

    QLabel* add(QWidget* parent, const char* name, const QString& text)
    {
        QLabel* label = makeLabel(parent, name, text);
        labels.insert(QString::fromLatin1(name), label);
        return label;
    }
    QLabel* label(const char* name) const { return labels.value(QString::fromLatin1(name)); }

    void setupUi(QWidget* widget)
    {
        if (widget->objectName().isEmpty())
            widget->setObjectName(QStringLiteral("CPositionXLargeWidget"));
        widget->setWindowTitle(QStringLiteral("Form"));
        widget->resize(kFormWidthPx, kFormHeightPx);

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
        captions->setSpacing(12);
        captions->addWidget(add(f, "m_lat", QStringLiteral("Latitude")));
        captions->addWidget(add(f, "m_long", QStringLiteral("Longitude")));
        captions->addWidget(add(f, "m_hgt", QStringLiteral("Height")));
        captions->addWidget(add(f, "m_solType", QStringLiteral("Solution Type")));
        positionRow->addLayout(captions);
        positionRow->addSpacing(25);
        auto* values = new QGridLayout();
        values->setHorizontalSpacing(15);
        values->setVerticalSpacing(12);
        const char* const valueNames[3][3] = {{"m_latValue", "lblPlusMinus1", "m_latSD"},
                                              {"m_longValue", "lblPlusMinus2", "m_longSD"},
                                              {"m_hgtValue", "lblPlusMinus3", "m_hgtSD"}};
        for (int row = 0; row < 3; ++row) {
            values->addWidget(add(f, valueNames[row][0], QStringLiteral("0.0")), row, 0);
            values->addWidget(add(f, valueNames[row][1], QStringLiteral("+/-")), row, 1);
            values->addWidget(add(f, valueNames[row][2], QStringLiteral("0.0m")), row, 2);
        }
        values->addWidget(add(f, "m_solTypeValue", QStringLiteral("NA")), 3, 0, 1, 3);
        positionRow->addLayout(values);
        positionRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        stack->addLayout(positionRow);

        stack->addItem(new QSpacerItem(20, 60, QSizePolicy::Minimum, QSizePolicy::Fixed));

        auto* detailRow = new QHBoxLayout();
        detailRow->setContentsMargins(kSideMarginPx, 0, kSideMarginPx, 0);
        auto* details = new QGridLayout();
        details->setHorizontalSpacing(10);
        details->setVerticalSpacing(0);
        const char* const detailNames[4][2] = {{"m_solAge", "m_solAgeValue"},
                                               {"m_diffAge", "m_diffAgeValue"},
                                               {"m_ionoCorrection", "m_ionoCorrectionValue"},
                                               {"m_advRTK", "m_advRTKValue"}};
        const char* const detailTexts[4] = {"Solution Age : ", "Differential Age :", "IONO Correction :",
                                            "Adv. RTK Correction :"};
        for (int row = 0; row < 4; ++row) {
            details->addWidget(add(f, detailNames[row][0], QString::fromLatin1(detailTexts[row])), row, 0,
                               Qt::AlignLeft | Qt::AlignTop);
            details->addWidget(add(f, detailNames[row][1], QStringLiteral("NA")), row, 1,
                               Qt::AlignLeft | Qt::AlignTop);
        }
        details->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 4, 0);
        detailRow->addLayout(details, 3);

        auto* satelliteColumn = new QVBoxLayout();
        satelliteColumn->setSpacing(10);
        satelliteColumn->setContentsMargins(0, 0, 0, 50);
        auto* usedLine = new QHBoxLayout();
        usedLine->setSpacing(6);
        usedLine->addWidget(add(f, "m_lblSatUsedinSolution", QStringLiteral("#Satellites used in solution")), 2);
        usedLine->addWidget(add(f, "m_lblSatUsedinSolutionValue", QStringLiteral("0")), 1);
        satelliteColumn->addLayout(usedLine);
        auto* systems = new QGridLayout();
        systems->setSpacing(10);
        systems->setContentsMargins(0, 0, 100, 0);
        int gridRow = 0;
        for (const SystemRow& system : kSystemRows) {
            QList<QLabel*> row{add(f, system.icon, QString()),
                               add(f, system.name, QString::fromLatin1(system.nameText)),
                               add(f, system.signalList, QString::fromLatin1(system.signalText))};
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
    for (const FontGroup& group : fontGroups()) {
        QFont font(defaultFontFamily());
        font.setPointSize(group.pointSize);
        font.setBold(group.bold);
        for (const char* name : group.labels)
            m_form->label(name)->setFont(font);
    }
    for (const SystemRow& system : kSystemRows) {
        m_form->label(system.icon)->setPixmap(QPixmap(QString::fromLatin1(system.iconPath)));
        m_form->label(system.signalList)->setStyleSheet(QStringLiteral("color:%1;").arg(QStringLiteral("#ffffff")));
    }
}

CPositionXLargeWidget::~CPositionXLargeWidget()
{
    delete m_form;
}

void CPositionXLargeWidget::setSupportedConstellations(const QList<CGPSDataHelper::eSatSystem>& systems)
{
    m_supportedSystems = systems;
    for (const auto& row : qAsConst(m_form->systemLabels)) {
        const bool shown = m_supportedSystems.contains(row.first);
        for (QLabel* label : row.second)
            label->setVisible(shown);
    }
}

void CPositionXLargeWidget::updatePositionData(const PositionRows& rows)
{
    QStringList signalLists[eListCount];
    for (const auto& row : rows) {
        const QString& label = row.first;
        const QString& value = row.second;
        const bool used = value == QLatin1String("1");
        if (label == QLatin1String("Solution Type")) {
            m_form->label("m_solTypeValue")->setText(shownSolutionType(value));
            continue;
        }
        if (label == QLatin1String("NAVICL5")) {
            m_form->label("m_lblNavicSignals")->setText(used ? QStringLiteral("L5") : QString());
            continue;
        }
        bool handled = false;
        for (const TextRow& text : kTextRows) {
            if (label == QLatin1String(text.label)) {
                m_form->label(text.widget)->setText(QString::fromUtf8(text.pattern).arg(value));
                handled = true;
                break;
            }
        }
        if (handled)
            continue;
        for (const SignalRow& signal : kSignalRows) {
            if (label == QLatin1String(signal.label)) {
                if (used)
                    signalLists[signal.list].append(QString::fromLatin1(signal.signal));
                break;
            }
        }
    }
    for (int list = 0; list < eListCount; ++list)
        m_form->label(kSignalListLabels[list])->setText(signalLists[list].join(QLatin1Char(',')));
}
