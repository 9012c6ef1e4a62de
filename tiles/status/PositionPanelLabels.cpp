/*
 * Builds the labels of a position panel and writes incoming rows into them. The object name ties
 * the two halves together: labels are created under fixed names, and writePositionTextRow() later
 * looks them up by those names in whatever panel it is given. Two tables drive this, one with each
 * system's icon and name, one with the target and text pattern of each plain row. No state is kept
 * between calls.
 */
#include "PositionPanelLabels.h"

#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QString>

namespace {

// The satellite systems' icon and name labels.
struct SystemIdentity
{
    CGPSDataHelper::eSatSystem system;
    const char* icon;
    const char* iconPath;
    const char* name;
    const char* nameText;
};
const SystemIdentity kSystems[] = {
    {CGPSDataHelper::eGPSSystem, "m_lblGpsIcon", ":/new/prefix1/images/gps.ico", "m_lblGps", "GPS"},
    {CGPSDataHelper::eGLONASSSystem, "m_lblGloIcon", ":/new/prefix1/images/glonass.ico", "m_lblGlo", "GLONASS"},
    {CGPSDataHelper::eGalileoSystem, "m_lblGalIcon", ":/new/prefix1/images/galileo.ico", "m_lblGal", "GALILEO"},
    {CGPSDataHelper::eQZSSSystem, "m_lblQzssIcon", ":/new/prefix1/images/qzss.ico", "m_lblQzss", "QZSS"},
    {CGPSDataHelper::eBeiDouSystem, "m_lblBdsIcon", ":/new/prefix1/images/beidou.ico", "m_lblBds", "BEIDOU"},
    {CGPSDataHelper::eNavICSystem, "m_lblNavicIcon", ":/new/prefix1/images/navic.ico", "m_lblNavic", "NAVIC"},
};

// Rows written as text into a label, with the text's pattern.
struct TextRow
{
    // The incoming row's label, compared exactly, so its spelling here has to equal that of the
    // row.
    const char* label;
    // Object name of the label to write; it has to match the name given when the label was made.
    const char* widget;
    // Text with %1 where the value goes, read as UTF-8 because of the degree sign.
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
    {"GMT Time", "m_gmtTime", "%1"},
    {"Local Time", "m_localTime", "%1"},
};

// Only the keyword SINGLE is reworded; other solution types, "NA" included, are shown as received.
QString shownSolutionType(const QString& keyword)
{
    return keyword == QLatin1String("SINGLE") ? QStringLiteral("Single") : keyword;
}

} // namespace

const QString& positionValueNotAvailable()
{
    // Static, so the returned reference stays valid after the call.
    static const QString text = QStringLiteral("NA");
    return text;
}

QString positionValueWithUnit(const QString& pattern, const QString& value)
{
    // With the pattern "%1 m", "12.5" becomes "12.5 m" while "NA" stays "NA".
    return value == positionValueNotAvailable() ? value : pattern.arg(value);
}

QLabel* makePositionLabel(QWidget* parent, const char* objectName, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(objectName));
    return label;
}

void addPositionValueLabels(QGridLayout* grid, QWidget* parent)
{
    // The value and deviation names repeat those in kTextRows; a name changed in one place only
    // would leave its label at "NA".
    const char* const valueNames[3][3] = {{"m_latValue", "lblPlusMinus1", "m_latSD"},
                                          {"m_longValue", "lblPlusMinus2", "m_longSD"},
                                          {"m_hgtValue", "lblPlusMinus3", "m_hgtSD"}};
    // No position until the receiver gives one, not one at 0.
    for (int row = 0; row < 3; ++row) {
        grid->addWidget(makePositionLabel(parent, valueNames[row][0], positionValueNotAvailable()), row, 0);
        grid->addWidget(makePositionLabel(parent, valueNames[row][1], QStringLiteral("+/-")), row, 1);
        grid->addWidget(makePositionLabel(parent, valueNames[row][2], positionValueNotAvailable()), row, 2);
    }
}

// Returns the icon label first and the name label second, both children of the parent, or an empty
// list for a system that is not in kSystems.
QList<QLabel*> makeSystemLabels(QWidget* parent, CGPSDataHelper::eSatSystem system)
{
    for (const SystemIdentity& identity : kSystems) {
        if (identity.system != system)
            continue;
        QLabel* icon = makePositionLabel(parent, identity.icon, QString());
        icon->setPixmap(QPixmap(QString::fromLatin1(identity.iconPath)));
        return {icon, makePositionLabel(parent, identity.name, QString::fromLatin1(identity.nameText))};
    }
    return {};
}

// An empty list of supported systems hides all the labels.
void showSupportedSystems(const SystemLabels& systems, const QList<CGPSDataHelper::eSatSystem>& supported)
{
    for (const auto& row : systems) {
        const bool shown = supported.contains(row.first);
        for (QLabel* label : row.second)
            label->setVisible(shown);
    }
}

bool writePositionTextRow(QWidget* panel, const QString& label, const QString& value)
{
    // findChild() searches nested children too, so the labels may sit at any depth in the panel.
    auto labelNamed = [panel](const char* name) { return panel->findChild<QLabel*>(QString::fromLatin1(name)); };
    // Handled apart from the table because its value is reworded, not put into a pattern.
    if (label == QLatin1String("Solution Type")) {
        if (QLabel* target = labelNamed("m_solTypeValue"))
            target->setText(shownSolutionType(value));
        return true;
    }
    for (const TextRow& text : kTextRows) {
        if (label == QLatin1String(text.label)) {
            if (QLabel* target = labelNamed(text.widget))
                target->setText(positionValueWithUnit(QString::fromUtf8(text.pattern), value));
            // True even when the panel has no such label: the row was recognised, so the caller
            // need not treat it as some other kind.
            return true;
        }
    }
    return false;
}
