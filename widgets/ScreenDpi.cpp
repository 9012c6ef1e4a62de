#include "ScreenDpi.h"

#include <QSettings>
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
