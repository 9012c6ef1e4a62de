#include "ScreenDpi.h"

#include <QApplication>
#include <QFont>
#include <QRegularExpression>
#include <QSettings>
#include <QStyle>
#include <QWidget>
#include <QtGlobal>

namespace {

class CPlatformDpiSource : public IAppliedDpiSource
{
public:
    QVariant appliedDpi() const override
    {
#ifdef Q_OS_WIN
        QSettings metrics(QStringLiteral("HKEY_CURRENT_USER\\Control Panel\\Desktop\\WindowMetrics"),
                          QSettings::NativeFormat);
        return metrics.value(QStringLiteral("AppliedDPI"));
#else
        const QByteArray value = qgetenv("TARVIK_APPLIED_DPI");
        return value.isEmpty() ? QVariant() : QVariant(QString::fromLatin1(value));
#endif
    }
};

std::unique_ptr<IAppliedDpiSource>& currentSource()
{
    static std::unique_ptr<IAppliedDpiSource> source = std::make_unique<CPlatformDpiSource>();
    return source;
}

} // namespace

void setAppliedDpiSource(std::unique_ptr<IAppliedDpiSource> source)
{
    currentSource() = source ? std::move(source) : std::make_unique<CPlatformDpiSource>();
}

double screenDpi()
{
    bool ok = false;
    const uint dpi = currentSource()->appliedDpi().toUInt(&ok);
    // A zero DPI would scale every widget to nothing: treat it as absent.
    if (!ok || dpi == 0)
        return kReferenceDpi;
    return double(dpi);
}

double screenScale()
{
    return screenDpi() / kReferenceDpi;
}

QFont scaledFont(QFont font, double scale)
{
    if (qFuzzyCompare(scale, 1.0))
        return font;
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * scale);
    else if (font.pixelSize() > 0)
        font.setPixelSize(qRound(font.pixelSize() * scale));
    return font;
}

namespace {

// A length with its unit: "12px", "9.5pt", "-2px"; not a digit that belongs to
// a name, a colour ("#12ab34") or a number without a unit.
const QRegularExpression& lengthPattern()
{
    static const QRegularExpression pattern(QStringLiteral("(?<![\\w#.-])(-?\\d+(?:\\.\\d+)?)(px|pt)\\b"));
    return pattern;
}

// A font declaration up to its end: "font-size: 12px" or "font: bold 14pt Arial".
const QRegularExpression& fontDeclarationPattern()
{
    static const QRegularExpression pattern(QStringLiteral("\\bfont(?:-size)?\\s*:[^;}]*"));
    return pattern;
}

QString scaledLengths(const QString& text, double scale)
{
    QString result;
    int last = 0;
    QRegularExpressionMatchIterator it = lengthPattern().globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        const double value = match.captured(1).toDouble();
        result += text.midRef(last, match.capturedStart() - last);
        if (qAbs(value) <= 1.0) {
            result += match.captured(0);
        } else {
            const double scaled = value * scale;
            // Pixels are whole; points keep a tenth.
            result += match.captured(2) == QLatin1String("px") ? QString::number(qRound(scaled))
                                                               : QString::number(scaled, 'g', 4);
            result += match.captured(2);
        }
        last = match.capturedEnd();
    }
    result += text.midRef(last);
    return result;
}

} // namespace

QString scaledStyleSheet(const QString& sheet, double scale)
{
    if (qFuzzyCompare(scale, 1.0))
        return sheet;
    return scaledLengths(sheet, scale);
}

QString radioCircleRule()
{
    const int circle = QApplication::style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth);
    return QStringLiteral("QRadioButton::indicator { width: %1px; height: %1px; }\n").arg(circle);
}

QString scaledStyleSheetFonts(const QString& sheet, double scale)
{
    if (qFuzzyCompare(scale, 1.0) || !sheet.contains(QLatin1String("font")))
        return sheet;
    QString result;
    int last = 0;
    QRegularExpressionMatchIterator it = fontDeclarationPattern().globalMatch(sheet);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        result += sheet.midRef(last, match.capturedStart() - last);
        result += scaledLengths(match.captured(0), scale);
        last = match.capturedEnd();
    }
    result += sheet.midRef(last);
    return result;
}

namespace {
// Set on a widget by markTextsAtScreenScale: it and all it holds are at the
// screen's scale.
const char* const kAtScreenScaleProperty = "tarvikTextsAtScreenScale";
// Set on every widget scaleFormFonts scaled: its font at 96 DPI.
const char* const kReferenceFontProperty = "tarvikFontAt96Dpi";

// The widget and its descendants, less every subtree marked as at the
// screen's scale, and less every widget scaled already.
void collectUnscaled(QWidget* widget, QList<QWidget*>& widgets)
{
    if (widget->property(kAtScreenScaleProperty).toBool())
        return;
    if (!widget->property(kReferenceFontProperty).isValid())
        widgets.append(widget);
    for (QObject* child : widget->children()) {
        if (child->isWidgetType())
            collectUnscaled(static_cast<QWidget*>(child), widgets);
    }
}

// The widget's font at 96 DPI. A font set on the widget, or inherited from
// an ancestor not scaled yet, is taken as it is; a widget made inside a form
// after the form was scaled takes the form's 96-DPI font (what it inherits
// now may be scaled, or, under a style sheet, the application's).
QFont referenceFont(const QWidget* widget)
{
    for (const QWidget* at = widget; at; at = at->parentWidget()) {
        const QVariant stored = at->property(kReferenceFontProperty);
        if (stored.isValid())
            return stored.value<QFont>();
        if (at->testAttribute(Qt::WA_SetFont))
            break;
    }
    return widget->font();
}
} // namespace

void markTextsAtScreenScale(QWidget* widget)
{
    if (widget)
        widget->setProperty(kAtScreenScaleProperty, true);
}

void scaleFormFonts(QWidget* root, double scale)
{
    if (!root || qFuzzyCompare(scale, 1.0))
        return;
    QList<QWidget*> widgets;
    collectUnscaled(root, widgets);
    // Every widget's 96-DPI font first, then each one scaled and set as the
    // widget's own: a style sheet on the form resolves an inherited font
    // against the application's, which would undo a scaled root font.
    // Polished first, so that the font is the one shown, style sheets applied.
    QList<QFont> fonts;
    for (QWidget* widget : qAsConst(widgets)) {
        widget->ensurePolished();
        fonts.append(referenceFont(widget));
    }
    for (int i = 0; i < widgets.size(); ++i) {
        QWidget* widget = widgets.at(i);
        widget->setFont(scaledFont(fonts.at(i), scale));
        // Scaled once: a later call on this form, a form around it or one
        // inside it passes over the widget.
        widget->setProperty(kReferenceFontProperty, fonts.at(i));
        const QString sheet = widget->styleSheet();
        const QString scaled = scaledStyleSheetFonts(sheet, scale);
        if (scaled != sheet)
            widget->setStyleSheet(scaled);
    }
}
