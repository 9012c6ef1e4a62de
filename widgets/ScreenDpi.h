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

class QWidget;
// Scales the fonts of a form built at 96-DPI sizes by `scale`, once, after it
// is built: every widget in it gets its present font, scaled, as its own.
// Sizes in style sheets are left alone.
void scaleFormFonts(QWidget* root, double scale);
