#include <QtTest>

#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include "CChannelTrackViewTabWidget.h"
#include "CChannelTrackViews.h"
#include "CSignalChannelTrackButton.h"
#include "GridTypes.h"

namespace {

enum { kCno = 0, kPsr = 1, kDoppler = 2, kResidual = 3, kLock = 4 };

CSVChannelInfo record(quint32 prn, quint16 channel, const char* signal = "L1 C/A")
{
    CSVChannelInfo r;
    r.prn = prn;
    r.channelNumber = channel;
    r.active = true;
    r.signalName = signal;
    r.carrierToNoise = 45.0f;
    r.pseudorange = 2.2e7;
    r.doppler = -1200.0f;
    r.lockTime = 100.0f;
    return r;
}

ChannelInfoMap channels(int count, int signalCount = 1)
{
    ChannelInfoMap map;
    const char* names[] = {"L1 C/A", "L2 P(Y)", "L5 Q"};
    for (int i = 0; i < count; ++i)
        for (int s = 0; s < signalCount; ++s)
            map.insert(quint32(i), record(quint32(i + 1), quint16(i), names[s]));
    return map;
}

CChannelTrackRanges ranges(float dopplerMaximum = 3.0f, float lockMaximum = 1000.0f / 3600.0f)
{
    CChannelTrackRanges r;
    r.pseudorangeMinimum = 10;
    r.pseudorangeMaximum = 30;
    r.dopplerMinimum = -dopplerMaximum;
    r.dopplerMaximum = dopplerMaximum;
    r.lockTimeMaximum = lockMaximum;
    return r;
}

// A tab widget at the medium tile's size or the full view's.
struct Tabs
{
    CChannelTrackViewTabWidget tabs;
    explicit Tabs(int size)
    {
        if (size == eFullViewTile)
            tabs.resize(1200, 765);
        else
            tabs.resize(315, 280);
        tabs.setTileSize(size);
        tabs.setRanges(ranges());
        tabs.show();
    }
    CChannelTrackViewBase* view(int tab) const
    {
        return qobject_cast<CChannelTrackViewBase*>(tabs.widget(tab));
    }
};

QStringList texts(const QList<QLabel*>& labels)
{
    QStringList all;
    for (QLabel* label : labels)
        all << label->text();
    return all;
}

} // namespace

class TestChannelTrackViews : public QObject
{
    Q_OBJECT

private slots:
    void tabTextsFollowTheTileSize()
    {
        CChannelTrackViewTabWidget tabs;
        auto names = [&tabs] {
            QStringList all;
            for (int i = 0; i < tabs.count(); ++i)
                all << tabs.tabText(i);
            return all;
        };
        QCOMPARE(names(), (QStringList{"CNO", "PSR", "Doppler", "Res.", "Time"}));
        tabs.setTileSize(eFullViewTile);
        QCOMPARE(names(), (QStringList{"Carrier/Noise Ratio", "Pseudorange", "Doppler", "Residual", "Lock Time"}));
        tabs.setTileSize(eMediumTile);
        QCOMPARE(names(), (QStringList{"CNO", "PSR", "Doppler", "Res.", "Time"}));
        for (int i = 0; i < tabs.count(); ++i)
            QVERIFY2(qobject_cast<IChannelTrackView*>(tabs.widget(i)), "every page is a channel track view");
        // Before the first update the size is only passed on: nothing is laid out yet.
        QVERIFY(qobject_cast<CChannelTrackViewBase*>(tabs.widget(0))->buttons().isEmpty());
    }

    void firstMapFixesChannelAndSignalCounts()
    {
        Tabs t(eMediumTile);
        ChannelInfoMap first = channels(10);
        first.insert(0, record(1, 0, "L2 P(Y)"));   // the lowest channel carries 2 records
        t.tabs.updateViews(first, 5, 10);
        for (int tab = 0; tab < 5; ++tab) {
            QCOMPARE(t.view(tab)->buttons().size(), 10);
            QCOMPARE(t.view(tab)->signalCount(), 2u);
        }
        QCOMPARE(qobject_cast<CSignalChannelTrackButton*>(t.view(kCno)->buttons().first())->bars().size(), 2);
        QCOMPARE(qobject_cast<CSignalChannelTrackButtonDual*>(t.view(kDoppler)->buttons().first())->upwardBars().size(), 2);
        t.tabs.updateViews(channels(12), 5, 12);
        QCOMPARE(t.view(kCno)->buttons().size(), 10);
        QCOMPARE(t.view(kCno)->channelLabels().last()->text(), QString("9"));
    }

    void mediumWithFourteenChannelsNeedsNoScrolling()
    {
        Tabs t(eMediumTile);
        t.tabs.updateViews(channels(14), 5, 14);
        CChannelTrackViewBase* view = t.view(kCno);
        QCOMPARE(view->barFrame()->width(), 260);
        QVERIFY(!view->scrollForwardButton()->isHidden());
        QVERIFY(!view->scrollForwardButton()->isEnabled());
        QVERIFY(!view->scrollBackButton()->isEnabled());
        for (QLabel* label : view->prnLabels() + view->channelLabels())
            QVERIFY(!label->isHidden());
    }

    void mediumWithFifteenChannelsScrolls()
    {
        Tabs t(eMediumTile);
        t.tabs.updateViews(channels(15), 5, 15);
        CChannelTrackViewBase* view = t.view(kCno);
        QCOMPARE(view->buttons().at(0)->width(), 12);
        QCOMPARE(view->buttons().at(1)->x() - view->buttons().at(0)->x(), 17);
        QCOMPARE(view->barFrame()->width(), 314);
        QCOMPARE(view->scrollArea()->width(), 260);
        QVERIFY(view->scrollForwardButton()->isEnabled());
        QVERIFY(!view->scrollBackButton()->isEnabled());
        QVERIFY(!view->prnLabels().at(13)->isHidden());
        QVERIFY(view->prnLabels().at(14)->isHidden());
        QVERIFY(view->channelLabels().at(14)->isHidden());

        view->scrollForwardButton()->click();
        QCOMPARE(view->scrollArea()->horizontalScrollBar()->value(), 17);
        QVERIFY(view->prnLabels().at(0)->isHidden());
        for (int i = 1; i < 15; ++i)
            QVERIFY2(!view->prnLabels().at(i)->isHidden(), qPrintable(QString("label %1 shown").arg(i + 1)));
        QVERIFY2(!view->scrollForwardButton()->isEnabled(), "the last channel is reached");
        QVERIFY(view->scrollBackButton()->isEnabled());

        view->scrollBackButton()->click();
        QCOMPARE(view->scrollArea()->horizontalScrollBar()->value(), 0);
        QVERIFY(view->scrollForwardButton()->isEnabled());
        QVERIFY(!view->scrollBackButton()->isEnabled());
        QVERIFY(!view->prnLabels().at(0)->isHidden());
        QVERIFY(view->prnLabels().at(14)->isHidden());
    }

    void barValuesAreScaledAndLimitedPerView()
    {
        Tabs t(eMediumTile);
        ChannelInfoMap map;
        CSVChannelInfo low = record(1, 0);
        low.residual = -12.0f;
        low.pseudorange = 5.0e6;
        CSVChannelInfo high = record(2, 1);
        high.residual = 12.0f;
        high.pseudorange = 4.5e7;
        high.doppler = 2500.0f;
        map.insert(0, low);
        map.insert(1, high);
        t.tabs.updateViews(map, 2, 2);

        auto dual = [&t](int tab, int bar) {
            return qobject_cast<CSignalChannelTrackButtonDual*>(t.view(tab)->buttons().at(bar));
        };
        auto single = [&t](int tab, int bar) {
            return qobject_cast<CSignalChannelTrackButton*>(t.view(tab)->buttons().at(bar))->bars().at(0);
        };
        QCOMPARE(dual(kResidual, 0)->downwardBars().at(0)->value(), 900);
        QCOMPARE(dual(kResidual, 1)->upwardBars().at(0)->value(), 900);
        QCOMPARE(texts(t.view(kResidual)->axisValueLabels()), (QStringList{"-9", "-6", "-3", "0", "3", "6", "9"}));
        QCOMPARE(single(kPsr, 0)->value(), 1000);
        QCOMPARE(single(kPsr, 1)->value(), 3000);
        QCOMPARE(texts(t.view(kPsr)->axisValueLabels()), (QStringList{"10", "14", "18", "22", "26", "30"}));
        QCOMPARE(single(kCno, 0)->value(), 4500);
        QCOMPARE(texts(t.view(kCno)->axisValueLabels()), (QStringList{"0", "10", "20", "30", "40", "50", "60"}));
        QCOMPARE(dual(kDoppler, 1)->upwardBars().at(0)->value(), 250);
        QCOMPARE(dual(kDoppler, 1)->upwardBars().at(0)->maximum(), 300);
        QCOMPARE(single(kLock, 0)->value(), 10000);
    }

    void dopplerRangeFollowsTheDataWhileLockTimeOnlyWidens()
    {
        // After a wide report the Doppler axis narrows again with the next
        // range, and so do its bars: a 2 kHz channel is not drawn on +-18 kHz.
        CDopplerTrackWidget doppler;
        doppler.setTileSize(eMediumTile);
        doppler.setChannelCount(1);
        doppler.setSignalCount(1);
        doppler.createChannelButtons();
        doppler.setRange(-18, 18);
        doppler.updateScale();
        QCOMPARE(texts(doppler.axisValueLabels()), (QStringList{"-18", "-12", "-6", "0", "6", "12", "18"}));
        doppler.setRange(-3, 3);
        doppler.updateScale();
        QCOMPARE(doppler.rangeMinimum(), -3.0);
        QCOMPARE(doppler.rangeMaximum(), 3.0);
        QCOMPARE(texts(doppler.axisValueLabels()), (QStringList{"-3", "-2", "-1", "0", "1", "2", "3"}));
        auto* dual = qobject_cast<CSignalChannelTrackButtonDual*>(doppler.buttons().first());
        QCOMPARE(dual->upwardBars().first()->maximum(), 300);
        QCOMPARE(dual->downwardBars().first()->maximum(), 300);

        CLockTimeTrackWidget lock;
        lock.setTileSize(eMediumTile);
        lock.setChannelCount(1);
        lock.setSignalCount(1);
        lock.createChannelButtons();
        lock.setRange(0, 3000.0 / 3600.0);
        lock.updateScale();
        QCOMPARE(lock.rangeMaximum(), 6.0);
        QCOMPARE(lock.axisHours(), (QList<double>{0, 1, 2, 3, 4, 5, 6}));
        auto* bar = qobject_cast<CSignalChannelTrackButton*>(lock.buttons().first())->bars().first();
        QCOMPARE(bar->minimum(), 0);
        QCOMPARE(bar->maximum(), 2160000);
    }

    void lockTimeAxisReadsInThousandsOfSeconds()
    {
        CLockTimeTrackWidget lock;
        lock.setTileSize(eMediumTile);
        lock.setRange(0, 3000.0 / 3600.0);
        lock.updateScale();
        // One hour is 3.6 thousand seconds; the decimals grow so that no number is rounded.
        QCOMPARE(texts(lock.axisValueLabels()),
                 (QStringList{"0.0", "3.6", "7.2", "10.8", "14.4", "18.0", "21.6"}));
        CLockTimeTrackWidget empty;
        empty.setTileSize(eMediumTile);
        empty.updateScale();
        QCOMPARE(empty.axisHours().at(1), 0.25);
        QCOMPARE(empty.axisValueLabels().at(1)->text(), QString("0.9"));
    }

    void inactiveChannelShowsADash()
    {
        Tabs t(eMediumTile);
        ChannelInfoMap map = channels(3);
        CSVChannelInfo lost = record(9, 5);
        lost.active = false;
        map.insert(5, lost);
        t.tabs.updateViews(map, 1, 3);
        QCOMPARE(texts(t.view(kCno)->prnLabels()), (QStringList{"1", "2", "3", "-"}));
        QCOMPARE(texts(t.view(kCno)->channelLabels()), (QStringList{"0", "1", "2", "5"}));
    }

    void onlyTheCurrentTabIsRefreshedAfterTheFirstUpdate()
    {
        Tabs t(eMediumTile);
        t.tabs.updateViews(channels(2), 1, 2);
        auto cno = qobject_cast<CSignalChannelTrackButton*>(t.view(kCno)->buttons().at(0))->bars().at(0);
        auto doppler = qobject_cast<CSignalChannelTrackButtonDual*>(t.view(kDoppler)->buttons().at(0));
        QCOMPARE(doppler->downwardBars().at(0)->value(), 120);

        ChannelInfoMap next = channels(2);
        next.first().carrierToNoise = 30.0f;
        next.first().doppler = -2400.0f;
        t.tabs.updateViews(next, 1, 2);
        QCOMPARE(cno->value(), 3000);
        QCOMPARE(doppler->downwardBars().at(0)->value(), 120);

        t.tabs.setCurrentIndex(kDoppler);
        t.tabs.setRanges(ranges(6.0f));
        t.tabs.updateViews(next, 1, 2);
        QCOMPARE(doppler->downwardBars().at(0)->value(), 240);
        QCOMPARE(t.view(kDoppler)->axisValueLabels().last()->text(), QString("6"));
    }

    void fewerChannelsLaterKeepTheLastBars()
    {
        Tabs t(eMediumTile);
        t.tabs.updateViews(channels(3), 1, 3);
        auto last = qobject_cast<CSignalChannelTrackButton*>(t.view(kCno)->buttons().at(2))->bars().at(0);
        QCOMPARE(last->value(), 4500);
        ChannelInfoMap fewer = channels(2);
        fewer.first().carrierToNoise = 20.0f;
        t.tabs.updateViews(fewer, 1, 2);
        QCOMPARE(last->value(), 4500);
    }

    void legendColoursComeFromTheFirstChannelWithDistinctColours()
    {
        Tabs t(eMediumTile);
        ChannelInfoMap map;
        // The lowest channel's two records share one colour; the next channel decides.
        map.insert(0, record(1, 0, "L1 C/A"));
        map.insert(0, record(1, 0, "L1 C/A"));
        map.insert(1, record(2, 1, "L1 C/A"));
        map.insert(1, record(2, 1, "L2 P(Y)"));
        t.tabs.updateViews(map, 1, 2);
        CChannelTrackViewBase* view = t.view(kCno);
        QVERIFY(view->legendColoursFixed());
        QCOMPARE(view->signalColours().size(), 2);
        QVERIFY(view->signalColours().at(0) != view->signalColours().at(1));
        QCOMPARE(view->legendSignalNames().at(0)->text(), QString("L1C/A"));
    }

    // A signal type the display table does not know (one a newer receiver
    // tracks) gets a colour of its own, never the look of another signal.
    void unknownSignalHasAColourOfItsOwn()
    {
        Tabs t(eMediumTile);
        ChannelInfoMap map;
        map.insert(0, record(1, 0, "L1 C/A"));
        map.insert(0, record(1, 0, ""));
        t.tabs.updateViews(map, 1, 1);
        CChannelTrackViewBase* view = t.view(kCno);
        const QStringList colours = view->signalColours();
        QCOMPARE(colours.size(), 2);
        QVERIFY2(QColor::isValidColor(colours.at(1)), qPrintable(colours.at(1)));
        QVERIFY(QColor(colours.at(1)) != QColor(colours.at(0)));
        auto* button = qobject_cast<CSignalChannelTrackButton*>(view->buttons().at(0));
        QVERIFY(button->bars().at(1)->styleSheet().contains(colours.at(1)));
        QCOMPARE(view->legendSignalNames().at(1)->text(), QString());
    }

    void fullViewLegendFollowsTheHoveredBar()
    {
        Tabs t(eFullViewTile);
        ChannelInfoMap map = channels(5, 2);
        t.tabs.updateViews(map, 4, 5);
        CChannelTrackViewBase* view = t.view(kCno);
        QVERIFY(!view->legendFrame()->isHidden());
        QVERIFY(view->scrollForwardButton()->isHidden());
        QVERIFY(view->highlightFrame()->isHidden() || view->highlightFrame()->geometry().isValid());

        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(view->buttons().at(3), &enter);
        QCOMPARE(view->legendPrnLabel()->text(), QString("PRN : 4"));
        QCOMPARE(view->legendChannelLabel()->text(), QString("Channel : 3"));
        QCOMPARE(view->legendValues().at(0)->text(), QString("45.00 dB-Hz"));
        QCOMPARE(view->legendQualities().at(0)->text(), QString("(Average)"));
        QVERIFY(!view->highlightFrame()->isHidden());
        const QRect bar(view->buttons().at(3)->mapTo(view, QPoint(0, 0)), view->buttons().at(3)->size());
        QVERIFY2(view->highlightFrame()->geometry().contains(bar), "the outline encloses the hovered bar");
        QVERIFY(view->highlightFrame()->geometry().bottom() > view->channelLabels().at(3)->geometry().bottom());

        // The open legend follows the data of its bar.
        map = channels(5, 2);
        CSVChannelInfo lost = record(4, 3);
        lost.active = false;
        lost.carrierToNoise = 50.0f;
        map.remove(3);
        map.insert(3, lost);
        t.tabs.updateViews(map, 4, 5);
        QCOMPARE(view->legendPrnLabel()->text(), QString("PRN :  -"));
        QCOMPARE(view->legendValues().at(0)->text(), QString("50.00 dB-Hz"));
        QCOMPARE(view->legendQualities().at(0)->text(), QString("(Good)"));
    }

    void mediumSizeNeverShowsTheLegend()
    {
        Tabs t(eMediumTile);
        t.tabs.updateViews(channels(5), 4, 5);
        CChannelTrackViewBase* view = t.view(kCno);
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(view->buttons().at(3), &enter);
        QVERIFY(view->legendFrame()->isHidden());
        QVERIFY(view->highlightFrame()->isHidden());
        QVERIFY(view->legendPrnLabel()->text().isEmpty());
    }
};

QTEST_MAIN(TestChannelTrackViews)
#include "tst_channeltrackviews.moc"
