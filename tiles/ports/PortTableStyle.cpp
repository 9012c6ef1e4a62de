/*
 * Produces the colours and style sheets of the port tables, registers their pictures and
 * re-applies styles. The sheets are built from a scale factor and, for check boxes, the row
 * number, so they must be built again when either changes.
 */
#include "PortTableStyle.h"

#include <QStyle>
#include <QWidget>

namespace {

const char* const kEvenRowBackground = "rgba(255, 255, 255, 1)";
const char* const kOddRowBackground = "rgba(216, 238, 238, 1)";
constexpr double kIndicatorPx = 25.0;
constexpr double kChangedIndicatorPx = 22.0;

} // namespace

// Q_INIT_RESOURCE declares an external function and therefore must be expanded outside any
// namespace, which is why this helper is static instead of sitting in the unnamed one above.
static void initPortTablesResource()
{
    Q_INIT_RESOURCE(porttables);
}

QColor portTableAlternateColour()
{
    return QColor(216, 238, 238);
}

QString portTableStyleSheet()
{
    return QStringLiteral("alternate-background-color:") + portTableAlternateColour().name()
           + QStringLiteral(";background-color:") + QColor(Qt::white).name();
}

// At a scale of 1.25 the height becomes 35 * 1.25 = 43.75px.
QString portHeaderStyleSheet(double scale)
{
    return QStringLiteral("QHeaderView::section {height:%1px;border:none;background-color:")
               .arg(QString::number(kHeaderHeightPx * scale, 'g', 6))
           + portTableAlternateColour().name() + QStringLiteral("}");
}

// The odd-row background repeats the numbers of portTableAlternateColour; change both together or
// the check box cell stands out from its row.
QString portCheckBoxStyleSheet(int row, double scale)
{
    const QString background = QStringLiteral("QCheckBox{background-color: %1;}")
                                   .arg(QLatin1String(row % 2 == 0 ? kEvenRowBackground
                                                                   : kOddRowBackground));
    const QString indicator =
        QStringLiteral(
            "QCheckBox::indicator {width: %1px;height: %2px;border-width:2;}"
            "QCheckBox[indexchanged=true]::indicator {width: %3px;height: %4px;"
            "border-image: url(:/new/prefix1/images/yellow_frame.png)2;border-width:2;}"
            "QCheckBox::indicator:unchecked{image: url(:/new/prefix1/images/checkbox_unchecked.png);}"
            "QCheckBox::indicator:checked{image: url(:/new/prefix1/images/checkbox_checked.png);}")
            .arg(QString::number(kIndicatorPx * scale, 'g', 6),
                 QString::number(kIndicatorPx * scale, 'g', 6),
                 QString::number(kChangedIndicatorPx * scale, 'g', 6),
                 QString::number(kChangedIndicatorPx * scale, 'g', 6));
    return background + indicator;
}

void ensurePortTileResources()
{
    // A local static is initialised once, on the first call; later calls do nothing.
    static const bool registered = [] {
        initPortTablesResource();
        return true;
    }();
    Q_UNUSED(registered);
}

void repolish(QWidget* widget)
{
    // Qt evaluates property selectors when it polishes a widget, so setting the property alone
    // would leave the old frame.
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}
