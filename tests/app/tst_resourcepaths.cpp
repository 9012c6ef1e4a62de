#include <QtTest>

#include <QDirIterator>
#include <QMovie>
#include <QRegularExpression>

#include "CAdvancedStatusResources.h"
#include "CConstellationLegends.h"
#include "CIcon.h"
#include "CPositionGraphicsScene.h"
#include "PortTableStyle.h"
#include "ProductInfo.h"
#include "SharedWidgets.h"
#include "ShellResources.h"
#include "TrackingSystems.h"

namespace {

struct NamedResource
{
    QString path;
    QString source;
};

// Every ":/…" path the program's sources name in a string or a style sheet's
// url(), with the file naming it. Folder prefixes ("…/images/") and
// placeholders other than the maker's word are not file names.
QList<NamedResource> namedResources(const QString& root)
{
    static const QRegularExpression pattern(QStringLiteral("(?:\"|url\\()(:/[^\"()\\s]+)"));
    QList<NamedResource> named;
    QDirIterator it(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h"), QStringLiteral("*.qss")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString relative = QDir(root).relativeFilePath(file);
        if (relative.startsWith(QStringLiteral("tests/")) || relative.startsWith(QStringLiteral("build"))
            || relative.startsWith(QStringLiteral("bench/")))
            continue;
        QFile source(file);
        if (!source.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(source.readAll());
        auto match = pattern.globalMatch(text);
        while (match.hasNext()) {
            QString path = match.next().captured(1);
            if (path.endsWith(QLatin1Char('/')) || path.endsWith(QStringLiteral("...")))
                continue;
            path.replace(QStringLiteral("%1"), ProductInfo::kMakerWord);
            named.append({path, relative});
        }
    }
    return named;
}

} // namespace

// A picture, style sheet or font named in the sources but left out of every
// resource file shows as a blank button or a missing face: every named path
// must be in the built resources.
class TestResourcePaths : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        initWidgetResources();
        initShellResources();
        initTileFrameResources();
        initTrackingResources();
        initAdvancedStatusResources();
        initPositionTileResources();
        ensurePortTileResources();
        initConstellationResources();
    }

    void everyNamedResourceIsBuiltIn()
    {
        const QList<NamedResource> named = namedResources(QStringLiteral(TARVIK_SOURCE_DIR));
        // The playback bar's buttons are among the names: the scan did find the sources.
        QVERIFY(std::any_of(named.cbegin(), named.cend(), [](const NamedResource& r) {
            return r.path == QStringLiteral(":/new/prefix1/images/play.png");
        }));
        QStringList missing;
        for (const NamedResource& resource : named) {
            if (resource.path.endsWith(QStringLiteral(".ttf")) && !hasEmbeddedFonts())
                continue;
            if (!QFile::exists(resource.path))
                missing << resource.path + QStringLiteral(" (") + resource.source + QLatin1Char(')');
        }
        missing.removeDuplicates();
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("not in any resource file:\n") + missing.join('\n')));
    }

    // The loader is an animation QMovie can play, not only a file of that name.
    void loaderAnimationPlays()
    {
        QMovie movie(QStringLiteral(":/new/prefix1/images/loader.gif"));
        QVERIFY(movie.isValid());
        QVERIFY(movie.frameCount() > 1);
    }
};

QTEST_MAIN(TestResourcePaths)
#include "tst_resourcepaths.moc"
