/*
 * Renders the logging panel and its log picker and measures the result: colours are sampled from
 * grabbed images, and caption sizes and positions are compared with font metrics. The helpers
 * reduce a rendering to one background colour and a colour to one lightness value, which the
 * checks hold against fixed limits. Because the figures come from real pixels and laid-out
 * widgets, both cases show their window and wait for its exposure before they read anything.
 */
#include <QtTest>

#include <algorithm>

#include <QGroupBox>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "CAddLogsWidget.h"
#include "CBrokerage.h"
#include "CConfig.h"
#include "CLoggingControlSliderWidget.h"
#include "CMessageBoxService.h"
#include "CMessageDatabase.h"
#include "CMessageTreeWidget.h"
#include "CRecordingDevice.h"
#include "DataFolders.h"
#include "ShippedCatalogue.h"
#include "PrivateHome.h"

namespace {

void saveShot(QWidget& widget, const QString& name)
{
    const QString dir = qEnvironmentVariable("TARVIK_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        widget.grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// Perceived lightness, 0 to 255.
int lightness(const QColor& colour)
{
    // qGray() weighs red, green and blue as (11r + 16g + 5b) / 32, so #666666 gives 102.
    return qGray(colour.rgb());
}

// The most common colour of a widget's rendering: its background.
QColor backgroundOf(QWidget* widget)
{
    const QImage image = widget->grab().toImage();
    // Samples every second pixel in both directions, about a quarter of the image, which is enough
    // where text covers far less than the background.
    QMap<QRgb, int> counts;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            ++counts[image.pixel(x, y)];
    QRgb best = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        // Strictly greater, so of two equally common colours the one with the lower value stays.
        // With no pixel at all the result is black.
        if (it.value() > most) {
            most = it.value();
            best = it.key();
        }
    }
    return QColor(best);
}

} // namespace

// The logging panel's texts are readable inside the connection window's dark background.
class TestLoggingTexts : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;
    CMessageDatabase m_catalogue;

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        usePrivateHome(m_home.path());
        QVERIFY(loadShippedCatalogue(m_catalogue));
        ensureAppDataFolder();
        CMessageBoxService::setHandler([](const CMessageBoxService::Request&) { return QMessageBox::Ok; });
    }
    void cleanupTestCase()
    {
        CMessageBoxService::setHandler({});
        m_catalogue.clear();
    }

    void panelTextsAreReadable()
    {
        // Device, configuration and host are declared in this order so that the host, which owns
        // the panel, is destroyed first.
        CRecordingDevice device;
        CConfig config(QStringLiteral("192.168.0.5:3001"), 2);
        config.brokerage()->setDevice(&device);
        config.brokerage()->setPortName(QStringLiteral("COM1"));
        // The connection window's own style, which every panel inherits.
        QWidget host;
        // Without a selector the sheet reaches the descendants too. A part that sets no background
        // of its own turns #6d6969, lightness 106, nearly the same as the 102 of the row text.
        host.setStyleSheet(QStringLiteral("border:0px;background-color:#6d6969;"));
        auto* layout = new QVBoxLayout(&host);
        auto* panel = new CLoggingControlSliderWidget(&host);
        panel->setWidgetId(QStringLiteral("CLoggingControlSliderWidget"));
        panel->setConfiguration(&config);
        layout->addWidget(panel);
        host.resize(520, 760);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QTest::qWait(50);
        saveShot(host, QStringLiteral("logging_panel"));

        // Category rows: #666666 text on a light base.
        CMessageTreeWidget* tree = panel->tree();
        QVERIFY(tree->topLevelItemCount() > 0);
        const QColor base = backgroundOf(tree->viewport());
        // The base needs a lightness of at least 203, since 102 is taken off it and more than 100
        // must remain.
        QVERIFY2(lightness(base) - lightness(QColor("#666666")) > 100, qPrintable(base.name()));

        // The "Profiles" caption keeps its own strip: nothing of the row
        // below it is drawn over the caption.
        const auto groups = panel->findChildren<QGroupBox*>();
        auto profiles = std::find_if(groups.begin(), groups.end(),
                                     [](QGroupBox* g) { return g->title() == QStringLiteral("Profiles"); });
        QVERIFY(profiles != groups.end());
        const int captionHeight = (*profiles)->fontMetrics().height();
        for (QWidget* child : (*profiles)->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            // Positions are relative to the group box; hidden children are left out because the
            // layout does not place them.
            if (child->isVisible())
                QVERIFY2(child->geometry().top() >= captionHeight,
                         qPrintable(QStringLiteral("%1 starts at %2, inside the %3 px caption")
                                        .arg(child->objectName()).arg(child->geometry().top()).arg(captionHeight)));
        }

        // Every caption of the panel shows its whole text.
        for (QLabel* label : panel->findChildren<QLabel*>()) {
            // Rich text would be measured with its markup, and wrapped text takes several lines,
            // so a single-line measure fits neither.
            if (!label->isVisible() || label->text().isEmpty() || label->text().contains('<')
                || label->wordWrap())
                continue;
            const QSize text = label->fontMetrics().size(Qt::TextSingleLine, label->text());
            QVERIFY2(text.width() <= label->contentsRect().width() && text.height() <= label->contentsRect().height(),
                     qPrintable(QStringLiteral("%1: %2x%3 in %4x%5").arg(label->text()).arg(text.width())
                                    .arg(text.height()).arg(label->contentsRect().width())
                                    .arg(label->contentsRect().height())));
        }
    }

    void addLogsPickerTabsAreWhite()
    {
        CAddLogsWidget picker({});
        picker.resize(600, 500);
        picker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        saveShot(picker, QStringLiteral("addlogs_picker"));
        QTabBar* bar = picker.tabWidget()->tabBar();
        QVERIFY(bar->count() > 1);
        const QImage image = bar->grab().toImage();
        const int unselected = bar->currentIndex() == 0 ? 1 : 0;
        const QRect tab = bar->tabRect(unselected);
        // Three pixels below the tab's top edge lies above the caption, so the sample hits
        // background and not a letter.
        const QColor inside = image.pixelColor(tab.center().x(), tab.top() + 3);
        QVERIFY2(lightness(inside) > 230, qPrintable(inside.name()));
    }
};

QTEST_MAIN(TestLoggingTexts)
#include "tst_loggingtexts.moc"
