#pragma once

#include <QVariant>

#include <memory>

// Where the screen's applied DPI comes from. On Windows it is the per-user
// value "AppliedDPI" of the desktop's window metrics; elsewhere there is no such
// setting and the environment variable TARVIK_APPLIED_DPI may supply one.
class IAppliedDpiSource
{
public:
    virtual ~IAppliedDpiSource() = default;
    // The stored value as read, or an invalid variant when none is stored.
    virtual QVariant appliedDpi() const = 0;
};

constexpr double kReferenceDpi = 96.0;

// Replaces the source (tests install a fixed value); null restores the
// platform's own source. GUI thread only.
void setAppliedDpiSource(std::unique_ptr<IAppliedDpiSource> source);

// The applied DPI: the source's value when it reads as a positive whole
// number, otherwise 96. Read on every call.
double screenDpi();

// screenDpi() / 96: the factor every scaling widget takes once at construction.
double screenScale();

class QFont;
class QString;
class QWidget;

// `font` given at its 96-DPI size, with its point or pixel size times `scale`.
QFont scaledFont(QFont font, double scale);

// A style sheet written at 96-DPI sizes with every length in px or pt times
// `scale`; a length of 1 or less (a hairline border, a zero margin) stays.
QString scaledStyleSheet(const QString& sheet, double scale);

// A rule that gives radio buttons' circles the style's own size at 96 DPI.
// The style draws them at that size whatever the text beside them: put in a
// sheet that scaledStyleSheet then scales, they grow with their texts.
QString radioCircleRule();

// The same for the font sizes of a style sheet alone ("font-size:12px",
// "font:bold 14pt"): the other lengths are left as they are.
QString scaledStyleSheetFonts(const QString& sheet, double scale);

// Scales the texts of a form built at 96-DPI sizes by `scale`, once, after it
// is built: every widget in it gets its present font, scaled, as its own, and
// the font sizes in its own style sheet scaled (a font size in a style sheet
// wins over the widget's font). Other lengths in style sheets stay. A subtree
// already scaled, or marked as built at the screen's scale, is left as it is,
// so no text is scaled twice.
void scaleFormFonts(QWidget* root, double scale);

// Says that the widget's texts, and those of everything in it, are built at
// the screen's scale already: scaleFormFonts passes over them.
void markTextsAtScreenScale(QWidget* widget);
