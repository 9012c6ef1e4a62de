#include "SingleInstance.h"

#include <QSharedMemory>

#include "ProductInfo.h"

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

QString userName()
{
    for (const char* variable : {"USER", "USERNAME", "LOGNAME"}) {
        const QString name = qEnvironmentVariable(variable);
        if (!name.isEmpty())
            return name;
    }
#ifdef Q_OS_UNIX
    return QString::number(getuid());
#else
    return QString();
#endif
}

} // namespace

QString singleInstanceKey()
{
    const QString base = QStringLiteral("%1%2").arg(ProductInfo::kMakerWord, ProductInfo::kProductWord).trimmed();
    return base + QLatin1Char('_') + userName();
}

bool createSingleInstanceSegment(QSharedMemory& segment, int sizeBytes)
{
    if (segment.create(sizeBytes, QSharedMemory::ReadOnly))
        return true;
    if (segment.error() == QSharedMemory::AlreadyExists) {
        // Attaching and detaching again destroys a segment that has no other
        // attachment (one left by a killed instance); a live instance keeps its own.
        if (segment.attach(QSharedMemory::ReadOnly))
            segment.detach();
        if (segment.create(sizeBytes, QSharedMemory::ReadOnly))
            return true;
    }
    if (segment.isAttached())
        segment.detach();
    return false;
}
