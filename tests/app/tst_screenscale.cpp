/*
 * Builds the application's panels, wizards and message boxes under a fixed 96 DPI and again under
 * 144 DPI, and checks that their texts, icons and radio circles grow by about half, that texts
 * fit, and that group titles sit where they should. A Panel is a function that builds one window,
 * brings it to the wanted state and hands a widget to an Inspect callback while the window still
 * exists. The measuring code sets the DPI first and runs the Panel second, because sizes are taken
 * while the widgets are built. Readings are stored under keys made from class, object name and
 * text, so that both runs can be paired after their widgets are gone. QVERIFY inside a Panel
 * leaves only that function, so the tests also insist that something was measured.
 */
#include <QtTest>

#include <QGroupBox>
#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTextDocument>

#include <functional>
#include <memory>

#include "CConfig.h"
#include "CConnectionManager.h"
#include "CConnectionManagerWidget.h"
#include "CConnectionSubWindow.h"
#include "CConnectionWindowContentWidget.h"
#include "CConsoleSliderTitleBar.h"
#include "CConsoleSliderWidget.h"
#include "CDataLoggerSettingsWidget.h"
#include "CFusorConfigWizard.h"
#include "CFusorConfigWizardData.h"
#include "CFullViewDockWidget.h"
#include "CHedraConfigFullView.h"
#include "CHedraConfigWizard.h"
#include "CHedraConfigWizardData.h"
#include "CHistoryConnectionContainerWidget.h"
#include "CLoggingControlSliderProfiles.h"
#include "CMainWindow.h"
#include "CMessageBoxService.h"
#include "CNewConnectionConfigScreen.h"
#include "CNewConnectionContainerWidget.h"
#include "CPortConfigFullViewWidget.h"
#include "CPositionFullViewWidget.h"
#include "CPositionModeWizard.h"
#include "CSBASPages.h"
#include "CSerialDevice.h"
#include "CSerialDeviceSettings.h"
#include "DeviceMetaTypes.h"
#include "FixedScreenDpi.h"
#include "PrivateHome.h"
#include "ScreenDpi.h"

namespace {

// One text of a panel as shown: its font's pixel size and whether it reads whole.
struct ShownText
{
    // Real pixel height of the font in use, not the size that was asked for.
    int pixels = 0;
    // True only for a visible, single-line, plain text; for the others advance and room are not
    // compared.
    bool checkWidth = false;
    // Width in pixels the text takes on one line, without its mnemonic markers.
    int advance = 0;
    // Width in pixels the widget has for the text; stays 0 for fields, headers and cells, whose
    // width is not checked.
    int room = 0;
    bool elided = false;
};
using ShownTexts = QMap<QString, ShownText>;

// Names a widget in a way that survives its destruction, so the 96-DPI and 144-DPI copies can be
// matched. A QLabel with object name "a" and text "b" gives "QLabel#a:b". The text is part of the
// key, so a caption that changes with the scale no longer finds its partner.
QString keyOf(const QWidget* widget, const QString& text)
{
    return QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char('#') + widget->objectName()
           + QLatin1Char(':') + text;
}

// Every label, button and field text inside `root`, visible or not; widths
// only of those shown.
ShownTexts shownTexts(QWidget* root)
{
    ShownTexts texts;
    // findChildren leaves out the widget it is called on, so the root is put in by hand; a message
    // box or title bar may carry text itself.
    QList<QWidget*> widgets{root};
    widgets += root->findChildren<QWidget*>();
    for (QWidget* widget : qAsConst(widgets)) {
        // Style sheet fonts are applied when a widget is polished, which normally waits until it
        // is first shown. Without this call, widgets on hidden pages would report the font they
        // had before styling.
        widget->ensurePolished();
        QString text;
        ShownText shown;
        const QFontMetrics metrics(widget->font());
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            text = label->text();
            // AutoText labels decide by their content whether they are rich, so the same test is
            // made here. Measuring markup as plain text would count the tags as visible
            // characters.
            const bool rich = label->textFormat() == Qt::RichText
                              || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
            // A wrapped or multi-line text has no single width to hold against the label's room,
            // so only its font size is compared.
            shown.checkWidth = !rich && !label->wordWrap() && !text.contains(QLatin1Char('\n'));
            shown.room = label->contentsRect().width() - 2 * label->margin();
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            text = button->text();
            shown.checkWidth = !text.contains(QLatin1Char('\n'));
            shown.room = button->contentsRect().width();
        } else if (qobject_cast<QLineEdit*>(widget)) {
            text = QStringLiteral("<field>");
        } else if (qobject_cast<QHeaderView*>(widget) && widget->isVisible()) {
            // QHeaderView is itself a QAbstractItemView, so it has to be asked for before the
            // general case below, or a visible header would be filed as cells.
            text = QStringLiteral("<header>");
        } else if (qobject_cast<QAbstractItemView*>(widget) && widget->isVisible()) {
            text = QStringLiteral("<cells>");
        }
        // Containers, empty labels and icon-only buttons end up here with no text and are left
        // out.
        if (text.isEmpty())
            continue;
        // QFontInfo gives the size of the font really used. QFont::pixelSize() would return -1 for
        // a font set in points.
        shown.pixels = QFontInfo(widget->font()).pixelSize();
        // A hidden widget may never have been laid out, so its width says nothing about whether
        // the text fits.
        shown.checkWidth = shown.checkWidth && widget->isVisible();
        // The ampersand marks the shortcut letter and takes no room of its own: "&Save" is
        // measured as "Save".
        shown.advance = metrics.horizontalAdvance(QString(text).remove(QLatin1Char('&')));
        // U+2026 is the ellipsis Qt puts in when it shortens a text. A caption that contains this
        // character by itself is counted as elided too and fails the test.
        shown.elided = text.contains(QChar(0x2026));
        // Alike texts in one panel (a caption on two pages) are told apart by their order.
        const QString key = keyOf(widget, text);
        // Numbering starts at 1 even for a text that occurs once: two equal captions become "…
        // (1)" and "… (2)". Pairing them across the two runs relies on findChildren listing the
        // widgets in the same order both times.
        int occurrence = 1;
        while (texts.contains(key + QStringLiteral(" (%1)").arg(occurrence)))
            ++occurrence;
        texts.insert(key + QStringLiteral(" (%1)").arg(occurrence), shown);
    }
    return texts;
}

using Inspect = std::function<void(QWidget*)>;
using Panel = std::function<void(const Inspect&)>;

// A top-level widget shown at a size its texts have room in, then inspected.
template <typename Widget, typename... Args>
void showAndInspect(const Inspect& inspect, QSize size, Args&&... args)
{
    // The widget lives only for this call, so the callback must copy out what it needs and keep no
    // pointer to it. Constructing it here, inside the panel, also means it is built anew under the
    // DPI in force for each run.
    Widget widget(std::forward<Args>(args)...);
    widget.resize(size * screenScale());
    widget.show();
    // Layouts settle when the window is shown, so widths are read only after it is exposed. On a
    // timeout the function returns without inspecting, and the caller then finds its map empty.
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    inspect(&widget);
}

// Each size `sizesOf` reads in the panel, by key, at 96 and at 144 DPI: at
// 144 each is 1.5 times as large (within rounding). `what` names the size.
void expectSizesGrowWithTheScale(const Panel& panel, const std::function<void(QWidget*, QMap<QString, int>*)>& sizesOf,
                                 const QString& what)
{
    // The DPI guard is declared before the panel runs and is destroyed after it, so the whole life
    // of the widgets falls under one scale.
    auto measure = [&](int dpi) {
        const FixedScreenDpi fixed(dpi);
        QMap<QString, int> sizes;
        panel([&](QWidget* root) { sizesOf(root, &sizes); });
        return sizes;
    };
    const QMap<QString, int> at96 = measure(96);
    const QMap<QString, int> at144 = measure(144);
    // With no sizes at 96 DPI the loop below would pass without checking anything; this also
    // catches a panel that gave up before inspecting.
    QVERIFY(!at96.isEmpty());
    for (auto it = at96.constBegin(); it != at96.constEnd(); ++it) {
        // The bounds leave room for rounding to whole pixels: 13 px may become 19 (1.46) or 20
        // (1.54). A size that ignores the scale gives 1.0 and one scaled twice gives 2.25, and
        // both fail. A key missing at 144 DPI reads as 0, giving ratio 0, so it fails as well.
        const double ratio = double(at144.value(it.key())) / it.value();
        QVERIFY2(ratio > 1.35 && ratio < 1.65, qPrintable(QStringLiteral("%1: %2 of %3 px at 96 DPI, %4 px at 144 DPI")
                                                              .arg(it.key(), what)
                                                              .arg(it.value())
                                                              .arg(at144.value(it.key()))));
    }
}

// A question through the box service, inspected while it is open.
void serviceBox(const Inspect& inspect)
{
    CMessageBoxService::setHandler({});
    // The inspection is queued before the question is opened, because the call that opens it
    // returns only once the box is answered. The timer fires in the box's own event loop, when the
    // box is the active modal widget, and closing it there lets the call return.
    QTimer::singleShot(0, [&inspect] {
        QWidget* box = QApplication::activeModalWidget();
        QVERIFY(box);
        inspect(box);
        box->close();
    });
    CMessageBoxService::question(nullptr, QStringLiteral("Delete Profile"),
                                 QStringLiteral("Do you want to delete the profile \"Rover\"?"),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
}

void lostLinkBox(const Inspect& inspect)
{
    CMainWindow window;
    CConfig connection(QStringLiteral("COM7"), 0);
    auto* device = qobject_cast<CSerialDevice*>(connection.device());
    qobject_cast<CSerialDeviceSettings*>(device->deviceSettings())->setBaudRate(115200);
    QVERIFY(window.openConnectionWindow(connection.name(), &connection));
    CConnectionSubWindow* sub = window.connectionWindows().at(0);
    // The lost state is reported to the sub-window by hand, so the box appears without a real
    // device having to drop out.
    sub->onConnectionStatusChanged(eConnectionLost);
    QMessageBox* box = sub->connectionLostBox();
    QVERIFY(box->isVisible());
    inspect(box);
    // Ends the box with its Close answer before the main window that owns the connection goes out
    // of scope.
    box->done(QMessageBox::Close);
}

void savePicture(QWidget* widget, const QString& name)
{
    // Pictures are written only when the variable names a folder, which must already exist since
    // save() does not create it. The whole window is grabbed, even when the inspected widget is
    // just one row of it.
    const QString folder = qEnvironmentVariable("TARVIK_SHOT_DIR");
    if (!folder.isEmpty())
        widget->window()->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace

// Lets a std::function be stored in a test table column and fetched back with QFETCH. The macro
// specialises a Qt template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Panel)

// The panels, pages and boxes built at 96-DPI sizes take the screen's scale
// as one: at 144 DPI each text is half as large again as at 96, and reads whole.
class TestScreenScale : public QObject
{
    Q_OBJECT

private:
    // Deleted together with the test object, so it outlasts the panels that the test functions
    // build.
    QTemporaryDir m_home;

private slots:
    // Runs once before the test functions; if it fails, QtTest runs none of them. The home is
    // switched before any panel is built.
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        usePrivateHome(m_home.path());
        registerDeviceMetaTypes();
    }

    // The rows hold functions, not widgets: nothing is built until the test calls the panel, once
    // under each DPI. For the same reason screenScale() is called inside the lambdas, where it
    // sees the DPI of that run.
    void textsGrowWithTheScaleAndReadWhole_data()
    {
        QTest::addColumn<Panel>("panel");
        QTest::newRow("console") << Panel([](const Inspect& inspect) {
            showAndInspect<CConsoleSliderWidget>(inspect, QSize(700, 400));
        });
        QTest::newRow("logging settings box") << Panel([](const Inspect& inspect) {
            showAndInspect<CDataLoggerSettingsWidget>(inspect, QSize(801, 274));
        });
        QTest::newRow("logging panel's profiles box") << Panel([](const Inspect& inspect) {
            showAndInspect<CLoggingControlSliderProfiles>(inspect, QSize(1100, 120), screenScale());
        });
        QTest::newRow("profile question") << Panel(serviceBox);
        QTest::newRow("lost-link box") << Panel(lostLinkBox);
        QTest::newRow("connection manager title") << Panel([](const Inspect& inspect) {
            showAndInspect<CConnectionManagerTitleBar>(inspect, QSize(600, 50));
        });
        // The batch-file row and the "Run Global Batch File" boxes of both pages.
        QTest::newRow("connection manager's batch-file row") << Panel([](const Inspect& inspect) {
            // Declared outside the widget's scope, so the registry outlives the manager that is
            // given a pointer to it.
            CConnectionManager registry;
            showAndInspect<CConnectionManagerWidget>(
                [&inspect](QWidget* manager) {
                    // The entire manager is shown, so the row gets its real layout, but only the
                    // label's parent is inspected. The cast holds because showAndInspect passes on
                    // the very widget it constructed.
                    inspect(static_cast<CConnectionManagerWidget*>(manager)->batchFileLabel()->parentWidget());
                },
                QSize(1400, 800), nullptr, Qt::WindowFlags(), &registry);
        });
        QTest::newRow("new connection page") << Panel([](const Inspect& inspect) {
            CConnectionManager registry;
            showAndInspect<CNewConnectionContainerWidget>(inspect, QSize(700, 700), &registry);
        });
        QTest::newRow("history page") << Panel([](const Inspect& inspect) {
            CConnectionManager registry;
            showAndInspect<CHistoryConnectionContainerWidget>(inspect, QSize(700, 700), &registry);
        });
        QTest::newRow("connection window") << Panel([](const Inspect& inspect) {
            showAndInspect<CConnectionWindowContentWidget>(inspect, QSize(1200, 800));
        });
        QTest::newRow("full view title") << Panel([](const Inspect& inspect) {
            // Made by hand instead of through showAndInspect, because the texts must be set before
            // showing and shortened after the layout is known. Any ellipsis that results fails the
            // test.
            CFullViewTitleWidget title(nullptr);
            title.setFullTitle(QStringLiteral("Position"));
            title.setFullStatus(QStringLiteral("Solution : Computed"));
            title.resize(QSize(1200, 60) * screenScale());
            title.show();
            QVERIFY(QTest::qWaitForWindowExposed(&title));
            title.elideTexts();   // to the widths the layout gave, as a shown full view does
            inspect(&title);
        });
        QTest::newRow("position full view") << Panel([](const Inspect& inspect) {
            showAndInspect<CPositionFullViewWidget>(inspect, QSize(1600, 900));
        });
        QTest::newRow("position-mode wizard") << Panel([](const Inspect& inspect) {
            showAndInspect<CPositionModeWizard>(inspect, QSize(1400, 900));
        });
        QTest::newRow("PORT full view") << Panel([](const Inspect& inspect) {
            showAndInspect<CPortConfigFullViewWidget>(inspect, QSize(1400, 800), nullptr, nullptr);
        });
        // The INS wizard of a configured receiver opens on its review page.
        QTest::newRow("INS wizard review page") << Panel([](const Inspect& inspect) {
            CFusorConfigWizard wizard;
            wizard.resize(QSize(1800, 900) * screenScale());
            CFusorConfigWizardData record;
            record.receiverGeneration = 0;
            record.dualAntennaSupported = true;
            record.insConfigOption = true;
            // The selected port below is one of these three, so the record is consistent in
            // itself.
            record.imuPorts = {1, 2, 3};
            record.imuPort = 2;
            record.imuType = 31;
            wizard.updateWizardData(record);
            wizard.show();
            QVERIFY(QTest::qWaitForWindowExposed(&wizard));
            // The switch is confirmed before measuring; otherwise the texts of another page could
            // be taken for those of the review page.
            wizard.showPage(wizard.reviewPage());
            QCOMPARE(wizard.currentPage(), wizard.reviewPage());
            // The page lays its editors out on the events its showing posted.
            QCoreApplication::processEvents();
            inspect(&wizard);
        });
        // The heading full view's panels for a dual-card and a dual-antenna receiver.
        QTest::newRow("heading dual-card panel") << Panel([](const Inspect& inspect) {
            showAndInspect<CDualCardConfiguration>(inspect, QSize(669, 471));
        });
        QTest::newRow("heading dual-antenna panel") << Panel([](const Inspect& inspect) {
            showAndInspect<CDualAntennaConfiguration>(inspect, QSize(831, 572));
        });
        // The heading wizard makes its pages from the receiver's first record.
        for (bool dualAntenna : {false, true}) {
            // The flag is captured by value because the panel runs long after this loop has ended.
            QTest::newRow(dualAntenna ? "heading wizard, dual antenna" : "heading wizard, master and rover")
                << Panel([dualAntenna](const Inspect& inspect) {
                       CHedraConfigWizard wizard;
                       wizard.resize(QSize(1400, 900) * screenScale());
                       CHedraConfigWizardData record;
                       record.hedraHeadingSupported = true;
                       record.dualAntennaSupported = dualAntenna;
                       wizard.updateWizardData(QVariant::fromValue(record));
                       wizard.show();
                       QVERIFY(QTest::qWaitForWindowExposed(&wizard));
                       QVERIFY(wizard.currentPage());
                       inspect(&wizard);
                   });
        }
    }
    // Measures the panel at both scales, pairs the texts by key and compares their font sizes,
    // then checks at each scale that no text is cut or wider than its widget.
    void textsGrowWithTheScaleAndReadWhole()
    {
        QFETCH(Panel, panel);
        auto measure = [&panel](int dpi) {
            const FixedScreenDpi fixed(dpi);
            ShownTexts texts;
            panel([&texts, dpi](QWidget* root) {
                texts = shownTexts(root);
                // The row's name and the DPI make the file name, so the "console" row gives
                // "console-96" and "console-144" and neither run overwrites the other.
                savePicture(root, QStringLiteral("%1-%2").arg(QString::fromLatin1(QTest::currentDataTag())).arg(dpi));
            });
            return texts;
        };
        const ShownTexts at96 = measure(96);
        const ShownTexts at144 = measure(144);
        QVERIFY(!at96.isEmpty());
        for (auto it = at96.constBegin(); it != at96.constEnd(); ++it) {
            // Checked before the lookup so that a text that vanished or changed at 144 DPI is
            // reported by name, not as a wrong size.
            QVERIFY2(at144.contains(it.key()), qPrintable(it.key()));
            const ShownText& large = at144[it.key()];
            // A 12 px font should come out near 18 px, ratio 1.5; the margins around that absorb
            // rounding.
            const double ratio = double(large.pixels) / it->pixels;
            QVERIFY2(ratio > 1.35 && ratio < 1.65, qPrintable(QStringLiteral("%1: %2 px at 96 DPI, %3 px at 144 DPI")
                                                                  .arg(it.key())
                                                                  .arg(it->pixels)
                                                                  .arg(large.pixels)));
            // Both runs are checked, since a text can fit at one scale and overflow at the other
            // when its widget has a fixed width.
            for (const ShownText* shown : {&*it, &large}) {
                QVERIFY2(!shown->elided, qPrintable(it.key()));
                if (shown->checkWidth)
                    QVERIFY2(shown->advance <= shown->room, qPrintable(QStringLiteral("%1: %2 px of text in %3 px")
                                                                           .arg(it.key())
                                                                           .arg(shown->advance)
                                                                           .arg(shown->room)));
            }
        }
    }

    // A group's title stands clear of what the group holds: nothing in it
    // reaches into the title's line, at any scale.
    void groupTitlesStayClearOfTheirContents_data()
    {
        // Pages are named by class and looked up in the wizard through the meta object, so the
        // test needs no accessor for them.
        QTest::addColumn<QString>("pageClass");
        for (const char* page : {"CSBASSummaryPage", "CRTKSummaryPage", "CPSRDIFFSummaryPage", "CPPPSummaryScreen"})
            QTest::newRow(page) << QString::fromLatin1(page);
    }
    void groupTitlesStayClearOfTheirContents()
    {
        QFETCH(QString, pageClass);
        for (int dpi : {96, 144}) {
            const FixedScreenDpi fixed(dpi);
            CPositionModeWizard wizard;
            wizard.resize(QSize(1400, 900) * screenScale());
            QWidget* page = nullptr;
            for (QWidget* candidate : wizard.findChildren<QWidget*>())
                if (pageClass == QLatin1String(candidate->metaObject()->className()))
                    page = candidate;
            QVERIFY(page);
            // The page is chosen before the wizard is shown, and pending events are handled
            // afterwards so that the positions read below are final.
            wizard.showPage(page);
            wizard.show();
            QVERIFY(QTest::qWaitForWindowExposed(&wizard));
            QCoreApplication::processEvents();
            int boxes = 0;
            for (QGroupBox* box : page->findChildren<QGroupBox*>()) {
                // isVisibleTo ignores whether the window itself is on screen and leaves out boxes
                // hidden within the page, whose layout may be stale.
                if (!box->isVisibleTo(&wizard) || box->title().isEmpty())
                    continue;
                ++boxes;
                // One line of the box's font, counted from the top edge, is taken as the space
                // that belongs to the title.
                const int titleBottom = QFontMetrics(box->font()).height();
                // A widget's geometry is given in its parent's coordinates, so only direct
                // children can be compared with the box's own edges.
                for (QWidget* child : box->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
                    if (!child->isVisibleTo(box))
                        continue;
                    QVERIFY2(child->geometry().top() >= titleBottom,
                             qPrintable(QStringLiteral("%1 DPI: %2 starts at %3 px, the title \"%4\" of %5 reaches "
                                                       "down to %6 px")
                                            .arg(dpi)
                                            .arg(child->objectName())
                                            .arg(child->geometry().top())
                                            .arg(box->title())
                                            .arg(box->objectName())
                                            .arg(titleBottom)));
                    // A group of fixed height holds its contents whole.
                    QVERIFY2(child->geometry().bottom() <= box->height(),
                             qPrintable(QStringLiteral("%1 DPI: %2 ends at %3 px, below the bottom of %4 (%5 px)")
                                            .arg(dpi)
                                            .arg(child->objectName())
                                            .arg(child->geometry().bottom())
                                            .arg(box->objectName())
                                            .arg(box->height())));
                }
            }
            // At least one titled group must have been examined, or the page would pass unchecked.
            QVERIFY(boxes > 0);
        }
    }

    // The heading review's group titles stand over the middle of their
    // groups, at any scale: the master's transmitting box, whose title is
    // placed by an offset from its right edge, too.
    void headingReviewTitlesStandOverTheirGroups_data()
    {
        QTest::addColumn<bool>("moving");
        QTest::newRow("static master") << false;
        QTest::newRow("moving master") << true;
    }
    void headingReviewTitlesStandOverTheirGroups()
    {
        QFETCH(bool, moving);
        for (int dpi : {96, 144}) {
            const FixedScreenDpi fixed(dpi);
            CHedraConfigWizard wizard;
            wizard.resize(QSize(1400, 900) * screenScale());
            CHedraConfigWizardData record;
            record.hedraHeadingSupported = true;
            wizard.updateWizardData(QVariant::fromValue(record));
            wizard.show();
            QVERIFY(QTest::qWaitForWindowExposed(&wizard));
            QWidget* page = wizard.currentPage();
            QVERIFY(page);
            // click() emits the clicked signal as a user's press would, which setChecked() does
            // not, so code that listens for it also runs. The events it posts are handled before
            // measuring.
            page->findChild<QRadioButton*>(moving ? QStringLiteral("rb_enable") : QStringLiteral("rb_disable"))->click();
            QCoreApplication::processEvents();
            int boxes = 0;
            for (QGroupBox* box : page->findChildren<QGroupBox*>()) {
                if (!box->isVisibleTo(&wizard) || box->title().isEmpty())
                    continue;
                ++boxes;
                // The title is painted by the style and is no child widget, so its rectangle has
                // to be asked of the style. initFrom fills in only the general state; text,
                // alignment and sub-controls must be added, since the label's place is worked out
                // from them.
                QStyleOptionGroupBox option;
                option.initFrom(box);
                option.text = box->title();
                option.textAlignment = box->alignment();
                option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
                const QRect title =
                    box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
                const int off = title.center().x() - box->rect().center().x();
                // The title may be off centre by a twentieth of the width to either side: 20 px
                // for a box 400 px wide.
                QVERIFY2(qAbs(off) <= box->width() / 20,
                         qPrintable(QStringLiteral("%1 DPI: the title \"%2\" of %3 stands %4 px from the middle of "
                                                   "its %5 px")
                                        .arg(dpi)
                                        .arg(box->title())
                                        .arg(box->objectName())
                                        .arg(off)
                                        .arg(box->width())));
            }
            // At least two titled groups must have been found at each scale.
            QVERIFY(boxes > 1);
        }
    }

    // The icons beside button texts grow with them.
    void buttonIconsGrowWithTheScale_data()
    {
        QTest::addColumn<Panel>("panel");
        QTest::newRow("logging panel's profiles box") << Panel([](const Inspect& inspect) {
            showAndInspect<CLoggingControlSliderProfiles>(inspect, QSize(1100, 120), screenScale());
        });
        // The "?" beside the groups of the position-mode pages.
        QTest::newRow("position-mode wizard's help buttons") << Panel([](const Inspect& inspect) {
            showAndInspect<CPositionModeWizard>(inspect, QSize(1400, 900));
        });
        // The "?" beside each group of the heading wizard's review page.
        QTest::newRow("heading wizard's help buttons") << Panel([](const Inspect& inspect) {
            CHedraConfigWizard wizard;
            wizard.resize(QSize(1400, 900) * screenScale());
            CHedraConfigWizardData record;
            record.hedraHeadingSupported = true;
            wizard.updateWizardData(QVariant::fromValue(record));
            wizard.show();
            QVERIFY(QTest::qWaitForWindowExposed(&wizard));
            inspect(&wizard);
        });
    }
    void buttonIconsGrowWithTheScale()
    {
        QFETCH(Panel, panel);
        expectSizesGrowWithTheScale(
            panel,
            [](QWidget* root, QMap<QString, int>* sizes) {
                // Hidden buttons count too, since the icon size is a property that needs no
                // layout. Buttons with an icon but no text are passed over, as there is no text
                // for the icon to keep pace with.
                for (QAbstractButton* button : root->findChildren<QAbstractButton*>())
                    if (!button->icon().isNull() && !button->text().isEmpty())
                        sizes->insert(keyOf(button, button->text()), button->iconSize().height());
            },
            QStringLiteral("an icon"));
    }

    // The circles of the radio buttons grow with the texts beside them.
    void radioCirclesGrowWithTheScale_data()
    {
        QTest::addColumn<Panel>("panel");
        QTest::newRow("new connection form") << Panel([](const Inspect& inspect) {
            showAndInspect<CNewConnectionConfigScreen>(inspect, QSize(417, 246));
        });
        QTest::newRow("position-mode wizard") << Panel([](const Inspect& inspect) {
            showAndInspect<CPositionModeWizard>(inspect, QSize(1400, 900));
        });
        QTest::newRow("INS wizard") << Panel([](const Inspect& inspect) {
            CFusorConfigWizard wizard;
            wizard.resize(QSize(1800, 900) * screenScale());
            CFusorConfigWizardData record;
            record.dualAntennaSupported = true;
            record.insConfigOption = true;
            record.imuPorts = {1, 2, 3};
            wizard.updateWizardData(record);
            wizard.show();
            QVERIFY(QTest::qWaitForWindowExposed(&wizard));
            inspect(&wizard);
        });
        QTest::newRow("heading wizard") << Panel([](const Inspect& inspect) {
            CHedraConfigWizard wizard;
            wizard.resize(QSize(1400, 900) * screenScale());
            CHedraConfigWizardData record;
            record.hedraHeadingSupported = true;
            record.dualAntennaSupported = true;
            wizard.updateWizardData(QVariant::fromValue(record));
            wizard.show();
            QVERIFY(QTest::qWaitForWindowExposed(&wizard));
            inspect(&wizard);
        });
    }
    void radioCirclesGrowWithTheScale()
    {
        QFETCH(Panel, panel);
        expectSizesGrowWithTheScale(
            panel,
            [](QWidget* root, QMap<QString, int>* sizes) {
                for (QRadioButton* button : root->findChildren<QRadioButton*>()) {
                    // The circle's size is known only to the style, so the option is filled in as
                    // for painting and the indicator's rectangle is requested. Its height is then
                    // compared between the scales.
                    QStyleOptionButton option;
                    option.initFrom(button);
                    option.text = button->text();
                    const QRect circle = button->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, button);
                    sizes->insert(keyOf(button, button->text()), circle.height());
                }
            },
            QStringLiteral("a circle"));
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc output is included after it
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestScreenScale)
#include "tst_screenscale.moc"
