#include "CINSInfoWidget.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "SharedWidgets.h"
#include "ShownValue.h"

namespace {

const char kNotAvailable[] = "N/A";
constexpr int kLineSpacingPx = 3;
constexpr int kPositionPointSize = 14;
constexpr int kVelocityPointSize = 13;
constexpr int kOffsetPointSize = 11;

// One line of a multi-line cell: a caption, its separator, its value and
// (for the position) the value's deviation label.
struct InfoLine
{
    const char* caption;
    const char* captionText;
    const char* separator;
    const char* value;
    const char* valueText;
    const char* deviation;
};

struct InfoRow
{
    QList<InfoLine> lines;
};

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

QVBoxLayout* cellLayout()
{
    auto* layout = new QVBoxLayout();
    layout->setSpacing(kLineSpacingPx);
    layout->setContentsMargins(0, kLineSpacingPx, 0, kLineSpacingPx);
    return layout;
}

QString fixed(double value, int decimals)
{
    return shownNumber(value, ShownRanges::kAny, 'f', decimals, QLatin1String(kNotAvailable));
}

QString withDeviation(const QString& value, double deviation, const char* unit, int decimals)
{
    const QString shown = shownNumber(deviation, ShownRanges::kDeviationM, 'f', decimals, QString());
    return value + QStringLiteral(" +/- ")
           + (shown.isEmpty() ? QLatin1String(kNotAvailable) : shown + QLatin1String(unit));
}

QString metresG(double value)
{
    const QString shown = shownNumber(value, ShownRanges::kAny, 'g', -1, QString());
    return shown.isEmpty() ? QLatin1String(kNotAvailable) : shown + QLatin1Char('m');
}

} // namespace

CINSInfoWidget::CINSInfoWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CINSInfoWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(601, 605);
    setStyleSheet(QStringLiteral("background-color:white;"));
    m_gridLayout = new QGridLayout(this);
    m_gridLayout->setObjectName(QStringLiteral("gridLayout"));

    int row = 0;
    for (const InfoRow& info : kRows) {
        const bool several = info.lines.size() > 1;
        QVBoxLayout* captions = several ? cellLayout() : nullptr;
        QVBoxLayout* separators = several ? cellLayout() : nullptr;
        QVBoxLayout* values = several ? cellLayout() : nullptr;
        for (const InfoLine& line : info.lines) {
            QLabel* caption = addLabel(line.caption, QString::fromLatin1(line.captionText));
            QLabel* separator = addLabel(line.separator, QStringLiteral(":"));
            QLabel* value = addLabel(line.value, QString::fromLatin1(line.valueText));
            if (qstrcmp(line.separator, "label_33") == 0)
                separator->setAlignment(Qt::AlignCenter);
            QLayoutItem* valueCell = nullptr;
            if (line.deviation) {
                auto* pair = new QHBoxLayout();
                pair->addWidget(value);
                pair->addWidget(addLabel(line.deviation, QString()));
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
        if (several) {
            m_gridLayout->addLayout(captions, row, 0);
            m_gridLayout->addLayout(separators, row, 1);
            m_gridLayout->addLayout(values, row, 2);
        }
        ++row;
    }
    m_gridLayout->setColumnStretch(2, 1);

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
    m_labels.insert(label->objectName(), label);
    return label;
}

void CINSInfoWidget::updateData(const CINSDialData& data)
{
    auto set = [this](const char* name, const QString& text) {
        m_labels.value(QString::fromLatin1(name))->setText(text);
    };
    set("latitudeVal", withDeviation(fixed(data.latitude, 8), data.latitudeStdDev, "m", 2));
    set("longitudeVal", withDeviation(fixed(data.longitude, 8), data.longitudeStdDev, "m", 2));
    set("altitudeVal", withDeviation(fixed(data.height, 3) + QLatin1Char('m'), data.heightStdDev, "m", 2));
    set("velocityVal", withDeviation(fixed(data.speed, 4), data.velocityStdDev, "m/s", 4));
    set("northVelVal", withDeviation(fixed(data.northVelocity, 4), data.northVelocityStdDev, "m/s", 4));
    set("eastVelVal", withDeviation(fixed(data.eastVelocity, 4), data.eastVelocityStdDev, "m/s", 4));
    set("upVelVal", withDeviation(fixed(data.upVelocity, 4), data.upVelocityStdDev, "m/s", 4));
    const QString heading = data.heading == CINSDialData::kNoHeading
                                ? QString()
                                : shownNumber(double(data.heading), ShownRanges::kAngleDeg, 'g', -1, QString());
    set("hedraVal", heading.isEmpty() ? QString::fromLatin1(kNotAvailable) : heading + QChar(0x00B0));
    set("xOffsetVal", metresG(data.xOffset));
    set("yOffsetVal", metresG(data.yOffset));
    set("zOffsetVal", metresG(data.zOffset));
    set("positionType", data.positionTypeText);
    set("imuType", data.imuTypeText);
    set("port", data.imuPortText);
    set("wheelSensor", data.wheelSensorText);
    set("label_2", data.timeText);
}

void CINSInfoWidget::showNotConfigured()
{
    for (const char* name : {"latitudeVal", "longitudeVal", "altitudeVal", "velocityVal", "northVelVal",
                             "eastVelVal", "upVelVal", "hedraVal", "xOffsetVal", "yOffsetVal", "zOffsetVal",
                             "positionType", "imuType", "port", "wheelSensor", "label_2"})
        m_labels.value(QString::fromLatin1(name))->setText(QString::fromLatin1(kNotAvailable));
    for (const char* name : {"latStd", "longStd", "altStd"})
        m_labels.value(QString::fromLatin1(name))->clear();
}
