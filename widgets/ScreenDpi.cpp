#include "ScreenDpi.h"

#include <QFont>
#include <QSettings>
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

namespace {
void scaleFont(QWidget* widget, double scale)
{
    QFont font = widget->font();
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * scale);
    else if (font.pixelSize() > 0)
        font.setPixelSize(qRound(font.pixelSize() * scale));
    widget->setFont(font);
}
} // namespace

void scaleFormFonts(QWidget* root, double scale)
{
    if (!root || qFuzzyCompare(scale, 1.0))
        return;
    // The widgets with fonts of their own are found before the root's font
    // changes: setting it would not mark the others as having one.
    QList<QWidget*> ownFonts;
    for (QWidget* child : root->findChildren<QWidget*>()) {
        if (child->testAttribute(Qt::WA_SetFont))
            ownFonts << child;
    }
    scaleFont(root, scale);
    for (QWidget* child : qAsConst(ownFonts))
        scaleFont(child, scale);
}
