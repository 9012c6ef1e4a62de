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
QFont scaledFont(QFont font, double scale)
{
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * scale);
    else if (font.pixelSize() > 0)
        font.setPixelSize(qRound(font.pixelSize() * scale));
    return font;
}
} // namespace

void scaleFormFonts(QWidget* root, double scale)
{
    if (!root || qFuzzyCompare(scale, 1.0))
        return;
    // Every widget's font as it is now, then each one scaled and set as the
    // widget's own: a style sheet on the form resolves an inherited font
    // against the application's, which would undo a scaled root font.
    QList<QPair<QWidget*, QFont>> fonts{{root, root->font()}};
    for (QWidget* child : root->findChildren<QWidget*>())
        fonts.append({child, child->font()});
    for (const auto& entry : qAsConst(fonts))
        entry.first->setFont(scaledFont(entry.second, scale));
}
