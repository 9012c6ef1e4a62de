/*
 * Builds a three-column panel of captions, colons and values from a static table and rewrites the
 * values by label name. The constructor walks the table once, and addLabel enters each label in
 * m_labels under its object name. updateData and showNotConfigured then find their labels through
 * the same names, so the strings tie the table to the code that fills it. Numbers pass through one
 * formatting function that handles range, precision and unit. No INS data is kept here, so each
 * update has to bring the whole record.
 */
#include "CINSInfoWidget.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "SharedWidgets.h"
#include "ShownValue.h"

namespace {

// Serves both as the starting text of a value and as the text for a number that cannot be shown.
const char kNotAvailable[] = "N/A";
constexpr int kLineSpacingPx = 3;
constexpr int kPositionPointSize = 14;
constexpr int kVelocityPointSize = 13;
constexpr int kOffsetPointSize = 11;

// One line of a multi-line cell: a caption, its separator, its value and
// (for the position) the value's deviation label.
struct InfoLine
{
    // Object name of the caption label; the visible text is the next field. The value label has
    // the same pair of name and text.
    const char* caption;
    const char* captionText;
    const char* separator;
    const char* value;
    const char* valueText;
    // Null when the line has no separate deviation label; the constructor then places the value
    // label alone.
    const char* deviation;
};

struct InfoRow
{
    // The number of lines decides the layout: a single line goes straight into the grid, several
    // are stacked inside one grid row.
    QList<InfoLine> lines;
};

// Array order is the row order on screen. The numbers in the label names follow no order:
// "label_22" is the colon after the latitude, while "label_2" is the time value. A line added here
// also needs its value name in updateData and in showNotConfigured.
const InfoRow kRows[] = {
    {{{"label", "Latitude      ", "label_22", "latitudeVal", kNotAvailable, "latStd"},
      {"label_3", "Longitude      ", "label_24", "longitudeVal", kNotAvailable, "longStd"},
      {"label_5", "Altitude          ", "label_26", "altitudeVal", kNotAvailable, "altStd"}}},
    {{{"label_7", "Velocity     ", "label_14", "velocityVal", kNotAvailable, nullptr},
      {"label_9", "North", "label_16", "northVelVal", kNotAvailable, nullptr},
      {"label_11", "East", "label_18", "eastVelVal", kNotAvailable, nullptr},
      {"label_13", "Up", "label_20", "upVelVal", kNotAvailable, nullptr}}},
    {{{"label_15", "Hedra", "label_32", "hedraVal", kNotAvailable, nullptr}}},
    {{{"label_17", "X OFFSET    ", "label_28", "xOffsetVal", kNotAvailable, nullptr},
      {"label_19", "Y OFFSET    ", "label_30", "yOffsetVal", kNotAvailable, nullptr},
      {"label_21", "Z OFFSET    ", "label_31", "zOffsetVal", kNotAvailable, nullptr}}},
    {{{"label_23", "Position type     ", "label_4", "positionType", "Sol. computed", nullptr},
      {"label_27", "IMU TYPE", "label_6", "imuType", kNotAvailable, nullptr},
      {"label_25", "Port                  ", "label_8", "port", kNotAvailable, nullptr},
      {"label_29", "Wheel Sensor", "label_10", "wheelSensor", kNotAvailable, nullptr}}},
    {{{"timeLabel", "Time", "label_33", "label_2", kNotAvailable, nullptr}}},
};

// Captions, colons and values of a row are stacked in three separate layouts, so all three need
// the same spacing and margins for their lines to stay level. The layout has no parent until the
// constructor adds it to the grid.
QVBoxLayout* cellLayout()
{
    auto* layout = new QVBoxLayout();
    layout->setSpacing(kLineSpacingPx);
    layout->setContentsMargins(0, kLineSpacingPx, 0, kLineSpacingPx);
    return layout;
}

// Eight decimals of a degree resolve about 1 mm of latitude on the ground.
constexpr int kDegreesDecimals = 8;
constexpr int kHeightDecimals = 3;
constexpr int kDeviationMDecimals = 2;
constexpr int kVelocityDecimals = 4;
constexpr int kHeadingDecimals = 4;
constexpr int kOffsetDecimals = 3;

// The one way this widget writes a number: fixed notation at the quantity's
// precision with its unit behind it, "N/A" for a value outside the range the
// quantity can take. A value that rounds to zero shows no minus sign, so a
// heading of -1.8e-06 reads 0.0000, not -0.0000.
QString shown(double value, ShownRange range, int decimals, const QString& unit = QString())
{
    // The unit is left out at this step because the sign test below parses the text as a number.
    QString text = shownNumber(value, range, 'f', decimals, QString());
    // An empty text is how an unshowable value is reported; the result then carries no unit.
    if (text.isEmpty())
        return QString::fromLatin1(kNotAvailable);
    if (text.startsWith(QLatin1Char('-')) && text.toDouble() == 0.0)
        text.remove(0, 1);
    return text + unit;
}

QString withDeviation(const QString& value, double deviation, const QString& unit, int decimals)
{
    // Value and deviation are checked separately, so one can read N/A beside a valid other. The
    // value brings its own unit or none: a latitude of 51.15 degrees with a deviation of 0.02 m
    // reads "51.15000000 +/- 0.02m".
    return value + QStringLiteral(" +/- ") + shown(deviation, ShownRanges::kDeviationM, decimals, unit);
}

} // namespace

CINSInfoWidget::CINSInfoWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CINSInfoWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(601, 605);
    // Without a selector the rule also reaches the child labels, so they get the same white
    // background.
    setStyleSheet(QStringLiteral("background-color:white;"));
    m_gridLayout = new QGridLayout(this);
    m_gridLayout->setObjectName(QStringLiteral("gridLayout"));

    int row = 0;
    for (const InfoRow& info : kRows) {
        const bool several = info.lines.size() > 1;
        // The three stacks exist only for a row of several lines; they stay null otherwise and are
        // used only under the same condition.
        QVBoxLayout* captions = several ? cellLayout() : nullptr;
        QVBoxLayout* separators = several ? cellLayout() : nullptr;
        QVBoxLayout* values = several ? cellLayout() : nullptr;
        for (const InfoLine& line : info.lines) {
            QLabel* caption = addLabel(line.caption, QString::fromLatin1(line.captionText));
            QLabel* separator = addLabel(line.separator, QStringLiteral(":"));
            QLabel* value = addLabel(line.value, QString::fromLatin1(line.valueText));
            // Only the colon of the time row is centred; the others keep the label's default
            // alignment.
            if (qstrcmp(line.separator, "label_33") == 0)
                separator->setAlignment(Qt::AlignCenter);
            // Stays null for a line without a deviation label, which tells the code below to add
            // the value label itself.
            QLayoutItem* valueCell = nullptr;
            if (line.deviation) {
                auto* pair = new QHBoxLayout();
                pair->addWidget(value);
                pair->addWidget(addLabel(line.deviation, QString()));
                // The stretch takes up the spare width, so value and deviation stay together at
                // the left.
                pair->addStretch(1);
                valueCell = pair;
            }
            if (several) {
                captions->addWidget(caption);
                separators->addWidget(separator);
                if (valueCell)
                    values->addItem(valueCell);
                else
                    values->addWidget(value);
            } else {
                m_gridLayout->addWidget(caption, row, 0);
                m_gridLayout->addWidget(separator, row, 1);
                if (valueCell)
                    m_gridLayout->addItem(valueCell, row, 2);
                else
                    m_gridLayout->addWidget(value, row, 2);
            }
        }
        // Done after the line loop, when the stacks are complete; all three go into the same grid
        // row so that they line up side by side.
        if (several) {
            m_gridLayout->addLayout(captions, row, 0);
            m_gridLayout->addLayout(separators, row, 1);
            m_gridLayout->addLayout(values, row, 2);
        }
        ++row;
    }
    // Extra width goes to the value column, which keeps captions and colons narrow when the panel
    // grows.
    m_gridLayout->setColumnStretch(2, 1);

    // Has to run after the table loop, since it looks the labels up in m_labels. A name that is
    // not in the table yields a null pointer, which is dereferenced here. Inside the constructor
    // the name hides QWidget::setFont.
    auto setFont = [this](std::initializer_list<const char*> names, int pointSize) {
        const QFont font(defaultFontFamily(), pointSize, QFont::Normal);
        for (const char* name : names)
            m_labels.value(QString::fromLatin1(name))->setFont(font);
    };
    setFont({"latitudeVal", "latStd", "longitudeVal", "longStd", "altitudeVal", "altStd"}, kPositionPointSize);
    setFont({"velocityVal", "northVelVal", "eastVelVal", "upVelVal"}, kVelocityPointSize);
    setFont({"hedraVal", "xOffsetVal", "yOffsetVal", "zOffsetVal"}, kOffsetPointSize);
}

QLabel* CINSInfoWidget::addLabel(const char* objectName, const QString& text)
{
    auto* label = new QLabel(text, this);
    label->setObjectName(QString::fromLatin1(objectName));
    // Names must be unique: a second label with the same name would replace the first in the hash,
    // and the first would stay on screen without ever being updated.
    m_labels.insert(label->objectName(), label);
    return label;
}

// Each value label is rewritten on each call, so nothing from an earlier snapshot or from
// showNotConfigured remains. A missing heading is recognised by its kNoHeading marker before
// formatting; other numbers rely on the range check, and the text fields are shown as they come.
void CINSInfoWidget::updateData(const CINSDialData& data)
{
    // The name must be one from kRows, because an unknown one gives a null label.
    auto set = [this](const char* name, const QString& text) {
        m_labels.value(QString::fromLatin1(name))->setText(text);
    };
    const QString metres = QStringLiteral("m");
    const QString metresPerSecond = QStringLiteral("m/s");
    set("latitudeVal", withDeviation(shown(data.latitude, ShownRanges::kLatitudeDeg, kDegreesDecimals),
                                     data.latitudeStdDev, metres, kDeviationMDecimals));
    set("longitudeVal", withDeviation(shown(data.longitude, ShownRanges::kLongitudeDeg, kDegreesDecimals),
                                      data.longitudeStdDev, metres, kDeviationMDecimals));
    set("altitudeVal", withDeviation(shown(data.height, ShownRanges::kHeightM, kHeightDecimals, metres),
                                     data.heightStdDev, metres, kDeviationMDecimals));
    set("velocityVal", withDeviation(shown(data.speed, ShownRanges::kAny, kVelocityDecimals), data.velocityStdDev,
                                     metresPerSecond, kVelocityDecimals));
    set("northVelVal", withDeviation(shown(data.northVelocity, ShownRanges::kAny, kVelocityDecimals),
                                     data.northVelocityStdDev, metresPerSecond, kVelocityDecimals));
    set("eastVelVal", withDeviation(shown(data.eastVelocity, ShownRanges::kAny, kVelocityDecimals),
                                    data.eastVelocityStdDev, metresPerSecond, kVelocityDecimals));
    set("upVelVal", withDeviation(shown(data.upVelocity, ShownRanges::kAny, kVelocityDecimals),
                                  data.upVelocityStdDev, metresPerSecond, kVelocityDecimals));
    set("hedraVal", data.heading == CINSDialData::kNoHeading
                        ? QString::fromLatin1(kNotAvailable)
                        : shown(double(data.heading), ShownRanges::kAngleDeg, kHeadingDecimals, QString(QChar(0x00B0))));
    set("xOffsetVal", shown(data.xOffset, ShownRanges::kAny, kOffsetDecimals, metres));
    set("yOffsetVal", shown(data.yOffset, ShownRanges::kAny, kOffsetDecimals, metres));
    set("zOffsetVal", shown(data.zOffset, ShownRanges::kAny, kOffsetDecimals, metres));
    set("positionType", data.positionTypeText);
    set("imuType", data.imuTypeText);
    set("port", data.imuPortText);
    set("wheelSensor", data.wheelSensorText);
    set("label_2", data.timeText);
}

// Captions and colons stay; only the values change, and the next updateData overwrites them again.
void CINSInfoWidget::showNotConfigured()
{
    // These are the same 16 value labels that updateData writes; one left out would go on showing
    // its last value.
    for (const char* name : {"latitudeVal", "longitudeVal", "altitudeVal", "velocityVal", "northVelVal",
                             "eastVelVal", "upVelVal", "hedraVal", "xOffsetVal", "yOffsetVal", "zOffsetVal",
                             "positionType", "imuType", "port", "wheelSensor", "label_2"})
        m_labels.value(QString::fromLatin1(name))->setText(QString::fromLatin1(kNotAvailable));
    // Emptied instead of set to N/A, so the text appears once per line.
    for (const char* name : {"latStd", "longStd", "altStd"})
        m_labels.value(QString::fromLatin1(name))->clear();
}
