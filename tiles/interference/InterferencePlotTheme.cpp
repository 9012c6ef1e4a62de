/*
 * Supplies the colours and pens of the plots and keeps one process-wide map from name to theme.
 * The static defaultTheme enters itself in that map during static initialisation, and
 * findInterferencePlotTheme reads themes back from it. Registration and lookup take the same
 * mutex. The colour methods are virtual, so sourceColor, which chooses among them by data source,
 * follows the overrides of a derived theme.
 */
#include "InterferencePlotTheme.h"

#include <QMap>
#include <QMutex>

namespace {

QMutex& registryMutex()
{
    // Built on first use, like the map below, so both are ready when defaultTheme registers itself
    // during static initialisation, whatever the order of the source files.
    static QMutex mutex;
    return mutex;
}

QMap<QString, InterferencePlotTheme*>& registry()
{
    static QMap<QString, InterferencePlotTheme*> themes;
    return themes;
}

// The start-up theme, registered before main runs.
struct DefaultThemeRegistration
{
    DefaultThemeRegistration() : theme(QStringLiteral("default")) { theme.registerTheme(); }
    InterferencePlotTheme theme;
};
DefaultThemeRegistration defaultTheme;

} // namespace

InterferencePlotTheme::InterferencePlotTheme(const QString& name, QObject* parent)
    : QObject(parent), m_name(name)
{
}

QColor InterferencePlotTheme::widebandColor(CGPSDataHelper::eITBFrequencyType) const
{
    return QColor(0, 0, 255, 255);
}

QColor InterferencePlotTheme::passbandColor(CGPSDataHelper::eITBFrequencyType) const
{
    return QColor(QStringLiteral("#AD2E24"));
}

QColor InterferencePlotTheme::postFilteredColor(CGPSDataHelper::eITBFrequencyType) const
{
    return QColor(QStringLiteral("#00938f"));
}

QColor InterferencePlotTheme::thresholdColor(InterferenceConstants::eITBThresholdLine line) const
{
    if (line == InterferenceConstants::eITB_THRESHOLD_MAX_POWER)
        return QColor(240, 20, 20, 239);
    return QColor(0, 0, 0, 255);
}

QPen InterferencePlotTheme::thresholdPen(InterferenceConstants::eITBThresholdLine) const
{
    // The colour stays at QPen's default black; the line's own colour is a separate question,
    // answered by thresholdColor.
    QPen pen;
    pen.setStyle(Qt::DashDotLine);
    pen.setWidthF(1.0);
    return pen;
}

QPen InterferencePlotTheme::graphPen(CGPSDataHelper::eITBDataSource, CGPSDataHelper::eITBFrequencyType) const
{
    QPen pen;
    pen.setStyle(Qt::SolidLine);
    pen.setCapStyle(Qt::RoundCap);
    pen.setWidthF(1.0);
    return pen;
}

QColor InterferencePlotTheme::backgroundColor() const
{
    return QColor(QStringLiteral("#b9c9c7"));
}

QColor InterferencePlotTheme::axisColor() const
{
    return QColor(0, 0, 0, 255);
}

QColor InterferencePlotTheme::tickLabelColor() const
{
    return QColor(0, 0, 0, 255);
}

QColor InterferencePlotTheme::pointerColor() const
{
    return QColor(QStringLiteral("#FFFFFF"));
}

QColor InterferencePlotTheme::sourceColor(CGPSDataHelper::eITBDataSource source,
                                          CGPSDataHelper::eITBFrequencyType frequency) const
{
    switch (source) {
    case CGPSDataHelper::ePREDECIMATION:
        return widebandColor(frequency);
    case CGPSDataHelper::ePOSTDECIMATION:
        return passbandColor(frequency);
    case CGPSDataHelper::ePOSTFILTER:
        return postFilteredColor(frequency);
    default:
        return QColor();
    }
}

void InterferencePlotTheme::registerTheme()
{
    QMutexLocker lock(&registryMutex());
    // QMap::insert would replace an existing entry, so the test keeps the first theme of a name.
    // The map stores the bare pointer and has no removal, so a registered theme must outlive its
    // lookups.
    if (!registry().contains(m_name))
        registry().insert(m_name, this);
}

InterferencePlotTheme* findInterferencePlotTheme(const QString& name)
{
    QMutexLocker lock(&registryMutex());
    return registry().value(name, nullptr);
}
