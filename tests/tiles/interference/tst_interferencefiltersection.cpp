/*
 * Checks the filter rows, the group that shows them, and the way the full view turns a filter
 * table into rows, all without a receiver. Some tests make rows by hand and pass them to the
 * section, which sorts them into a band-pass and a notch frame, numbers them and sizes itself.
 * Others feed the view with digital paths and a filter list, both of which a row needs, and read
 * back the rows it built. In the row maps key 0 stands for notch and key 1 for band-pass filters,
 * and the button keys "1", "2" and "3" are Edit, Remove and Enable.
 */
#include "CInterferenceFilterSection.h"
#include "CustomITBBtnGroup.h"
#include "InterferenceFullView.h"
#include "InterferenceTypes.h"

#include "ScreenDpi.h"

#include <QFrame>
#include <QLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <limits>

// Rows of the full view's "Filters" group, the group itself, and the rows
// the full view builds from the receiver's filter table.
class TestInterferenceFilterSection : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test pairs a slot ending in _data with the test of the same name and runs that test once
    // per row of the table.
    void buttonModeChoosesButtons_data();
    void buttonModeChoosesButtons();
    void clickCarriesKeysWithoutToolTip();
    void toolTipDescribesFilter_data();
    void toolTipDescribesFilter();
    void emptyMapShowsNoneInBothFrames();
    void rowsAreNumberedAndSized();
    void refillTakesOutRowsWithoutDeleting();
    void addButtonEmits();
    void viewBuildsOneRowPerFilterAndPathOfItsBand();
    void viewRebuildsOnlyOnChange();
    void filterListsDiffer_data();
    void filterListsDiffer();
};

namespace {
// Fills the fields the tests vary and leaves the second value at its default. The first value is
// the frequency, the third the width; an id of -1 means the fixed band-pass filter.
Filter makeFilter(int mode, int frequency, int id, int filterSwitch, float first = 0, float third = 0)
{
    Filter f;
    f.type = mode;
    f.frequency = frequency;
    f.filterId = id;
    f.filterSwitch = filterSwitch;
    f.first = first;
    f.third = third;
    return f;
}

// Asks isHidden() and not isVisible(), because many rows are checked without ever being shown on
// screen. A button that does not exist counts as not shown.
bool buttonShown(CInterferenceFilterWidget& row, const QString& key)
{
    CustomITBButton* b = row.buttonGroup()->button(key);
    return b && !b->isHidden();
}
}

void TestInterferenceFilterSection::initTestCase()
{
    // Done once before the tests, so that the types are registered before any of them sends
    // filters through signals.
    registerInterferenceMetaTypes();
}

void TestInterferenceFilterSection::buttonModeChoosesButtons_data()
{
    // Only mode 1 counts as enabled. The values 7 and -1 must behave like 0 and offer Enable
    // alone, so an unexpected switch value from the table still gives a usable row.
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("enabled") << 1 << true;
    QTest::newRow("disabled") << 0 << false;
    QTest::newRow("other") << 7 << false;
    QTest::newRow("unknown") << -1 << false;
}

void TestInterferenceFilterSection::buttonModeChoosesButtons()
{
    QFETCH(int, mode);
    QFETCH(bool, enabled);
    CInterferenceFilterWidget row;
    // A new row has no button group; the first setButtonMode() makes it. Code that asks for a
    // button has to set the mode before.
    QVERIFY(!row.buttonGroup());
    // From the other state first, so that a stale button would show.
    row.setButtonMode(enabled ? 0 : 1);
    // For mode 7, for example, the row has just been in mode 1 with Edit and Remove showing; now
    // both must be gone and Enable be there.
    row.setButtonMode(mode);
    QVERIFY(row.buttonGroup());
    QCOMPARE(buttonShown(row, QStringLiteral("2")), enabled);
    QCOMPARE(buttonShown(row, QStringLiteral("1")), enabled);
    QCOMPARE(buttonShown(row, QStringLiteral("3")), !enabled);
    // The texts are read in both states, hidden buttons included: all three buttons exist in
    // either mode, and the mode changes only which of them show.
    QCOMPARE(row.buttonGroup()->button(QStringLiteral("1"))->text(), QStringLiteral("Edit"));
    QCOMPARE(row.buttonGroup()->button(QStringLiteral("2"))->text(), QStringLiteral("Remove"));
    QCOMPARE(row.buttonGroup()->button(QStringLiteral("3"))->text(), QStringLiteral("Enable"));
}

// While a click is being handled the row has no tool tip, and afterwards it has the old one again.
// The signal carries the row's key and the button's key, which is how a receiver of the signal
// knows filter and action.
void TestInterferenceFilterSection::clickCarriesKeysWithoutToolTip()
{
    CInterferenceFilterWidget row;
    row.setKey(QStringLiteral("FI1"));
    row.setButtonMode(1);
    row.setToolTip(QStringLiteral("PF1 GPSL1 1575.42MHz 2MHz"));
    // Starts with a value that cannot come from the row, so that an empty tip proves the handler
    // ran and found it empty.
    QString tipDuringClick = QStringLiteral("unset");
    QStringList seen;
    connect(&row, &CInterferenceFilterWidget::esFilterButtonClick, this, [&](QString rowKey, QString buttonKey) {
        tipDuringClick = row.toolTip();
        seen << rowKey << buttonKey;
    });
    row.buttonGroup()->button(QStringLiteral("2"))->click();
    QCOMPARE(seen, QStringList({QStringLiteral("FI1"), QStringLiteral("2")}));
    QCOMPARE(tipDuringClick, QString());
    QCOMPARE(row.toolTip(), QStringLiteral("PF1 GPSL1 1575.42MHz 2MHz"));
}

void TestInterferenceFilterSection::toolTipDescribesFilter_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("id");
    QTest::addColumn<float>("frequency");
    QTest::addColumn<float>("width");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QString>("rowText");
    // Tip and row text format numbers differently. The tip drops trailing zeros, as in 2MHz and
    // 1227.6MHz; the row text writes the frequency with two decimals, as in 1227.60 MHz. Only a
    // notch row has a second line with the width.
    QTest::newRow("programmable notch") << 0 << 1 << 1575.42f << 2.0f << int(CGPSDataHelper::eGPSL1)
                                        << QStringLiteral("PF1 GPSL1 1575.42MHz 2MHz")
                                        << QStringLiteral("1575.42 MHz\n2 MHz wide");
    // The fixed band-pass filter has no name: the tip starts with the signal.
    QTest::newRow("fixed band-pass") << 1 << -1 << 1227.6f << 20.5f << int(CGPSDataHelper::eGPSL2)
                                     << QStringLiteral("GPSL2 1227.6MHz 20.5MHz")
                                     << QStringLiteral("1227.60 MHz");
    // 1176.4567 is cut to six significant digits in the tip, which gives 1176.46; the two decimals
    // of the row text lead to the same figure here.
    QTest::newRow("six digits") << 0 << 0 << 1176.4567f << 0.25f << int(CGPSDataHelper::eGALILEOE5A)
                                << QStringLiteral("PF0 GALILEOE5A 1176.46MHz 0.25MHz")
                                << QStringLiteral("1176.46 MHz\n0.25 MHz wide");
    // Values of a corrupt filter table read "NA", never "nan", "inf" or
    // forty digits.
    QTest::newRow("NaN notch") << 0 << 1 << std::numeric_limits<float>::quiet_NaN()
                               << std::numeric_limits<float>::infinity() << int(CGPSDataHelper::eGPSL1)
                               << QStringLiteral("PF1 GPSL1 NAMHz NAMHz") << QStringLiteral("NA MHz\nNA MHz wide");
    // The largest float is finite, so a test for NaN or infinity alone would let it through. It
    // must read "NA" as well, while the valid width beside it is still printed.
    QTest::newRow("largest band-pass") << 1 << -1 << std::numeric_limits<float>::max() << 20.5f
                                       << int(CGPSDataHelper::eGPSL2) << QStringLiteral("GPSL2 NAMHz 20.5MHz")
                                       << QStringLiteral("NA MHz");
}

// The tool tip describes the filter; the row's own text names where it sits,
// and the row is laid out wide enough for that text before its buttons.
void TestInterferenceFilterSection::toolTipDescribesFilter()
{
    QFETCH(int, mode);
    QFETCH(int, id);
    QFETCH(float, frequency);
    QFETCH(float, width);
    QFETCH(int, type);
    QFETCH(QString, tip);
    QFETCH(QString, rowText);
    // Declared first: the section ends up owning the row it shows.
    CInterferenceFilterSection section;
    // Being declared after the section, the row is destroyed before it and takes itself out of its
    // parent. The section then has no stack object left to delete.
    CInterferenceFilterWidget row;
    row.setKey(QStringLiteral("k"));
    row.setButtonMode(1);
    row.setFilterToolTip(mode, CGPSDataHelper::eITBProgFilterID(id), frequency, width,
                         CGPSDataHelper::eITBFrequencyType(type));
    QCOMPARE(row.toolTip(), tip);
    row.setLabelText(mode == 0 ? QStringLiteral("NF1") : QStringLiteral("BPF1"));
    row.setRowSize(320, 30);
    // Laid out by hand, since the row is not on screen yet and no show or resize event has done
    // it.
    row.layoutRow();
    QCOMPARE(row.label()->text(), mode == 0 ? QStringLiteral("NF1") : QStringLiteral("BPF1"));
    QLabel* detail = row.detailLabel();
    QVERIFY(detail && detail->isVisibleTo(&row));
    QCOMPARE(detail->text(), rowText);
    // Measures the text with its line break, so a notch row has to be high enough for two lines.
    // The label may be larger than this, but not smaller.
    const QSize needed = QFontMetrics(detail->font()).size(0, rowText);
    QVERIFY2(detail->width() >= needed.width() && detail->height() >= needed.height(), "the row's text is clipped");
    QVERIFY(detail->geometry().left() > row.label()->geometry().left());
    // right() is the last pixel inside the rectangle, so a strictly greater x means that the
    // buttons do not overlap the text.
    QVERIFY(row.buttonGroup()->x() > detail->geometry().right());
    // The section makes room for the whole row, buttons included.
    section.setMinimumSize(270, 220);
    section.setFilterRows({{mode, {&row}}});
    // The height is taken from the section after it has received the row, so what it asked for is
    // kept while the width is held at 270.
    section.setGeometry(0, 0, 270, section.height());
    section.show();
    QVERIFY(QTest::qWaitForWindowExposed(&section));
    // Mapped into the section's coordinates after the window is exposed, when the layouts have
    // placed the row; before that the position would mean nothing.
    const QRect bar(row.buttonGroup()->mapTo(&section, QPoint()), row.buttonGroup()->size());
    QVERIFY2(section.rect().contains(bar), "the row's buttons are cut off");
    QVERIFY(row.geometry().width() >= row.minimumWidth());
}

void TestInterferenceFilterSection::emptyMapShowsNoneInBothFrames()
{
    CInterferenceFilterSection section;
    // A height fixed from outside has to survive the filling: at the end the section must still
    // measure 333.
    section.setFixedHeight(333);
    section.setFilterRows({});
    for (QFrame* frame : {section.bandPassFrame(), section.notchFrame()}) {
        QVERIFY(section.showsNone(frame));
        QCOMPARE(frame->height(), 20);
        // Exactly one item, the "None" entry; a second would be a leftover row or a doubled entry.
        QCOMPARE(frame->layout()->count(), 1);
    }
    QCOMPARE(section.height(), 333);
}

void TestInterferenceFilterSection::rowsAreNumberedAndSized()
{
    CInterferenceFilterSection section;
    // Declared after the section for the same reason as above: the rows end before the frames that
    // became their parents.
    CInterferenceFilterWidget bp1, bp2, nf1;
    for (auto* row : {&bp1, &bp2, &nf1}) {
        row->setKey(QStringLiteral("k"));
        row->setButtonMode(1);
    }
    // Filled twice: a frame must never show "None" next to rows, nor a row twice.
    for (int pass = 0; pass < 2; ++pass)
        section.setFilterRows({{0, {&nf1}}, {1, {&bp1, &bp2}}});
    // Numbers count from 1 in each frame separately, and start again on each filling: after the
    // second pass the rows are still BPF1 and BPF2, not BPF3 and BPF4.
    QCOMPARE(bp1.labelText(), QStringLiteral("BPF1"));
    QCOMPARE(bp2.labelText(), QStringLiteral("BPF2"));
    QCOMPARE(nf1.labelText(), QStringLiteral("NF1"));
    QCOMPARE(bp2.label()->text(), QStringLiteral("BPF2"));
    QCOMPARE(section.rowsIn(section.bandPassFrame()), QList<CInterferenceFilterWidget*>({&bp1, &bp2}));
    QCOMPARE(section.rowsIn(section.notchFrame()), QList<CInterferenceFilterWidget*>({&nf1}));
    QVERIFY(!section.showsNone(section.bandPassFrame()));
    QVERIFY(!section.showsNone(section.notchFrame()));
    // A second row adds 30 to the frame: 78 with one row, 108 with two. An empty frame is 20 high.
    QCOMPARE(section.bandPassFrame()->height(), 108);
    QCOMPARE(section.notchFrame()->height(), 78);
    // As high as its rows need, never less than its measure for three rows:
    // no row is pressed out of the box.
    QVERIFY(section.height() >= int((3 * 48 + 140) * screenScale()) + 20);
    section.resize(400, section.height());
    section.show();
    QVERIFY(QTest::qWaitForWindowExposed(&section));
    for (CInterferenceFilterWidget* row : {&bp1, &bp2, &nf1})
        QVERIFY(section.rect().contains(QRect(row->mapTo(&section, QPoint()), row->size())));
    // Filling the section gives the rows a new parent, the frame of their kind. Whoever passes
    // rows in must reckon with that change of ownership.
    QCOMPARE(bp1.parentWidget(), section.bandPassFrame());
    QCOMPARE(nf1.parentWidget(), section.notchFrame());
    // The bar sits right of the label and holds Remove and Edit side by side.
    CustomITBBtnGroup* bar = bp1.buttonGroup();
    QVERIFY(bar->x() >= bp1.label()->geometry().right());
    QCOMPARE(bar->height(), 30);
    QVERIFY(bar->width() > 0);
}

void TestInterferenceFilterSection::refillTakesOutRowsWithoutDeleting()
{
    CInterferenceFilterSection section;
    auto* a = new CInterferenceFilterWidget;
    auto* b = new CInterferenceFilterWidget;
    // Watches the removed row: the pointer turns null if the section deletes it, at once or later.
    QPointer<CInterferenceFilterWidget> guardB(b);
    section.setFilterRows({{1, {a, b}}});
    section.setFilterRows({{1, {a}}});
    QCOMPARE(section.rowsIn(section.bandPassFrame()), QList<CInterferenceFilterWidget*>({a}));
    QCOMPARE(section.bandPassFrame()->height(), 78);
    // A deleteLater() would not take effect while the test runs without returning to the event
    // loop. Delivering those events here makes such a deletion show up in the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(guardB);
    QVERIFY(b->isHidden());
    section.setFilterRows({});
    QVERIFY(section.showsNone(section.bandPassFrame()));
    QCOMPARE(section.rowsIn(section.bandPassFrame()).size(), 0);
    // The section has let go of this row without deleting it, so it is the caller's to delete.
    delete b;
}

void TestInterferenceFilterSection::addButtonEmits()
{
    CInterferenceFilterSection section;
    QCOMPARE(section.addButton()->text(), QStringLiteral("Add Filter"));
    QSignalSpy spy(&section, &CInterferenceFilterSection::esAddButtonClicked);
    section.addButton()->click();
    QCOMPARE(spy.count(), 1);
    // The section only passes the state on to its button; a disabled button then emits nothing on
    // a click.
    section.setAddButtonEnabled(false);
    QVERIFY(!section.addButton()->isEnabled());
}

void TestInterferenceFilterSection::viewBuildsOneRowPerFilterAndPathOfItsBand()
{
    InterferenceFullView view(1920, nullptr);
    view.setTileSize(5);
    view.resize(1500, 800);
    view.setBand(CGPSDataHelper::eL1Band);
    view.show();
    // GPS L1 and Galileo E1 share digital path 0; GPS L2 has path 1, GPS L5 path 2.
    view.onDigitalPaths({{CGPSDataHelper::eGPSL1, 0}, {CGPSDataHelper::eGALILEOE1, 0},
                         {CGPSDataHelper::eGPSL2, 1}, {CGPSDataHelper::eGPSL5, 2}});
    // The table mixes three bands. Six filters go in, but the two band-pass filters of L1 and E1
    // share path 0 and make one row, so band L1 ends up with two rows in all.
    view.onDetailedFilterData({makeFilter(1, CGPSDataHelper::eGPSL1, -1, 1, 1575.42f, 20),
                               makeFilter(1, CGPSDataHelper::eGALILEOE1, -1, 1, 1575.42f, 20),
                               makeFilter(1, CGPSDataHelper::eGPSL2, -1, 0, 1227.6f, 20),
                               makeFilter(0, CGPSDataHelper::eGPSL1, 1, 1, 1575.42f, 2),
                               makeFilter(1, CGPSDataHelper::eGPSL5, -1, 1, 1176.45f, 20),
                               makeFilter(0, CGPSDataHelper::eGPSL5, 0, 1, 1176.45f, 2)});
    // Under L1 only L1's filters: one band-pass row for the shared path, the
    // L1 notch; neither L2's nor L5's filters.
    QMap<int, QList<CInterferenceFilterWidget*>> rows = view.filterRows();
    QCOMPARE(rows.value(1).size(), 1);
    QCOMPARE(rows.value(0).size(), 1);
    CInterferenceFilterWidget* l1 = rows.value(1).at(0);
    CInterferenceFilterWidget* notch = rows.value(0).at(0);
    QCOMPARE(l1->key(), QStringLiteral("FE011"));
    QCOMPARE(notch->key(), QStringLiteral("FI1"));
    QCOMPARE(notch->toolTip(), QStringLiteral("PF1 GPSL1 1575.42MHz 2MHz"));
    QVERIFY(buttonShown(*l1, QStringLiteral("2")));
    QCOMPARE(l1->labelText(), QStringLiteral("BPF1"));
    QCOMPARE(notch->labelText(), QStringLiteral("NF1"));
    // The rows must not only be built but also stand in the section, in the frame of their kind.
    QCOMPARE(view.filterSection()->rowsIn(view.filterSection()->notchFrame()),
             QList<CInterferenceFilterWidget*>({notch}));
    QVERIFY(view.filterSection()->isVisible());

    // Another band on show: its own rows replace those of L1.
    view.setBand(CGPSDataHelper::eL2Band);
    // No new table is sent after the change of band: the view keeps the whole table, other bands
    // included, and builds the rows from it again. The map is fetched anew because the old row
    // pointers no longer count.
    rows = view.filterRows();
    QCOMPARE(rows.value(1).size(), 1);
    QCOMPARE(rows.value(1).at(0)->key(), QStringLiteral("FE110"));
    // The L2 filter was given with its switch off, so its row offers Enable.
    QVERIFY(buttonShown(*rows.value(1).at(0), QStringLiteral("3")));
    QVERIFY(rows.value(0).isEmpty());
    view.setBand(CGPSDataHelper::eL5Band);
    rows = view.filterRows();
    QCOMPARE(rows.value(1).size(), 1);
    QCOMPARE(rows.value(0).size(), 1);
    QVERIFY(rows.value(0).at(0)->toolTip().contains(QStringLiteral("1176.45MHz")));
}

void TestInterferenceFilterSection::viewRebuildsOnlyOnChange()
{
    InterferenceFullView view(1920, nullptr);
    view.setBand(CGPSDataHelper::eL1Band);
    view.onDigitalPaths({{CGPSDataHelper::eGPSL1, 0}});
    const QList<Filter> table = {makeFilter(0, CGPSDataHelper::eGPSL1, 1, 1, 1575.42f, 2)};
    view.onDetailedFilterData(table);
    // Held by QPointer so that the test can tell a row that was kept from one that was deleted and
    // built again.
    QPointer<CInterferenceFilterWidget> first = view.filterRows().value(0).value(0);
    QVERIFY(first);
    view.onDetailedFilterData(table);
    // Delivers pending deletions first; otherwise a replaced row might still be alive and the
    // check would pass wrongly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(first);
    // The same table again must leave the very same row object in place. A row rebuilt on each
    // report could vanish under the user's click.
    QCOMPARE(view.filterRows().value(0).value(0), first.data());

    // The filter switched off: the old row goes, the new one offers "Enable".
    view.onDetailedFilterData({makeFilter(0, CGPSDataHelper::eGPSL1, 1, 0, 1575.42f, 2)});
    // The old row is removed by a deferred deletion, so its pointer turns null only after these
    // events have been delivered.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!first);
    CInterferenceFilterWidget* now = view.filterRows().value(0).value(0);
    QVERIFY(now);
    QVERIFY(buttonShown(*now, QStringLiteral("3")));
    QVERIFY(!buttonShown(*now, QStringLiteral("2")));

    // Losing the digital path removes the row.
    view.onDigitalPaths({{CGPSDataHelper::eGPSL2, 0}});
    // The filter is still in the table that the view holds, but GPS L1 has no path any more, and
    // without one no row is made.
    QVERIFY(view.filterRows().value(0).isEmpty());
}

void TestInterferenceFilterSection::filterListsDiffer_data()
{
    QTest::addColumn<QList<Filter>>("newer");
    QTest::addColumn<QList<Filter>>("older");
    QTest::addColumn<bool>("differ");
    const Filter a = makeFilter(0, 0, 1, 1, 1575.42f, 2);
    const Filter b = makeFilter(1, 0, -1, 1, 1575.42f, 20);
    // The copies differ from the first filter in a single field, the width of 3 instead of 2 or
    // the second value, so each case shows that this field is compared.
    Filter aWider = a;
    aWider.third = 3;
    Filter aSecond = a;
    aSecond.second = 9;
    QTest::newRow("same") << QList<Filter>{a, b} << QList<Filter>{a, b} << false;
    // Order does not count: a receiver that lists the same filters in another order must not cause
    // the rows to be rebuilt.
    QTest::newRow("same, other order") << QList<Filter>{b, a} << QList<Filter>{a, b} << false;
    QTest::newRow("sizes") << QList<Filter>{a} << QList<Filter>{a, b} << true;
    QTest::newRow("value") << QList<Filter>{aWider, b} << QList<Filter>{a, b} << true;
    QTest::newRow("second value") << QList<Filter>{aSecond} << QList<Filter>{a} << true;
    // Both lists have two entries and share the first, so neither the sizes nor the common filter
    // can reveal the difference; the lists have to be matched filter by filter.
    const Filter c = makeFilter(0, 5, 0, 1, 1176.45f, 2);
    QTest::newRow("other filter") << QList<Filter>{a, c} << QList<Filter>{a, b} << true;
    QTest::newRow("both empty") << QList<Filter>{} << QList<Filter>{} << false;
}

void TestInterferenceFilterSection::filterListsDiffer()
{
    QFETCH(QList<Filter>, newer);
    QFETCH(QList<Filter>, older);
    QFETCH(bool, differ);
    // A static function, so the comparison is tested without building a view.
    QCOMPARE(InterferenceFullView::filterListsDiffer(newer, older), differ);
}


QTEST_MAIN(TestInterferenceFilterSection)
#include "tst_interferencefiltersection.moc"
