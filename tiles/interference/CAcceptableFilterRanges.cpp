#include "CAcceptableFilterRanges.h"

#include <QFrame>
#include <QLabel>
#include <QResizeEvent>

#include <cmath>
#include <cstring>
#include <limits>

#include "InterferenceConstants.h"
#include "ShownValue.h"

float progFilterValue(const CProgrammableFilter& filter, int index)
{
    float value = 0.0f;
    if (index >= 0 && index < CProgrammableFilter::kValueCount)
        std::memcpy(&value, &filter.values[index], sizeof(value));
    return value;
}

bool progFilterAccepts(const CProgrammableFilter& filter, double v)
{
    // The command carries the frequency as a float, and the receiver reports
    // its bounds as floats: the frequency is judged as the float it is sent
    // as, so a bound typed as it reads ("1176.45") is inside its range.
    if (!(std::fabs(v) <= double(std::numeric_limits<float>::max())))
        return false;
    const double sent = double(float(v));
    return (double(progFilterFirstLow(filter)) <= sent && sent <= double(progFilterFirstHigh(filter)))
        || (double(progFilterSecondLow(filter)) <= sent && sent <= double(progFilterSecondHigh(filter)));
}

CProgrammableFilter makeProgrammableFilter(int mode, float firstLow, float firstHigh, float secondLow,
                                           float secondHigh, float bandWidth)
{
    CProgrammableFilter filter;
    filter.mode = mode;
    const float values[] = {firstLow, firstHigh, secondLow, secondHigh, 0.0f, bandWidth};
    for (int i = 0; i < CProgrammableFilter::kValueCount; ++i)
        std::memcpy(&filter.values[i], &values[i], sizeof(float));
    return filter;
}

namespace {
const char* const kLowMarkerStyle = "background-color: rgba(255, 0, 0, 0.4);border:1px solid red;";
const char* const kHighMarkerStyle = "background-color: rgba(255, 0, 0, 0.4);border:1px solid red";
const char* const kGapStyle = "background-color: rgb(153,217,234);border:1px solid black;";
}

CAcceptableFilterRanges::CAcceptableFilterRanges(QWidget* parent)
    : QWidget(parent)
{
    m_filter.mode = -1;
    m_background = new QFrame(this);
    m_bar = new QFrame(this);
    m_bar->setFrameShape(QFrame::Box);
    m_bar->setMaximumHeight(50);
    m_lowMarker = new QFrame(this);
    m_lowMarker->setFrameShape(QFrame::Box);
    m_lowMarker->setStyleSheet(QString::fromLatin1(kLowMarkerStyle));
    m_highMarker = new QFrame(this);
    m_highMarker->setFrameShape(QFrame::Box);
    m_highMarker->setStyleSheet(QString::fromLatin1(kHighMarkerStyle));
    m_gap = new QFrame(m_bar);
    m_gap->setStyleSheet(QString::fromLatin1(kGapStyle));
    const double initial[] = {1563.75, 1572.5, 1577.75, 1586.75};
    for (int i = 0; i < 4; ++i)
        m_boundLabels[i] = new QLabel(QString::number(initial[i], 'g', 6), this);
}

void CAcceptableFilterRanges::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int w = width();
    const int h = height();
    m_background->setGeometry(0, 0, w, h);
    m_bar->resize(int(w * 0.8), qMin(int(h * 0.7), m_bar->maximumHeight()));
    m_bar->move(int(w * 0.1), m_background->y() + (m_background->height() - m_bar->height()) / 2);
    const int barWidth = m_bar->width();
    m_gap->setGeometry(int(barWidth * 0.4), m_gap->y(), int(barWidth * 0.2), m_bar->height());
    const int labelY = m_bar->y() + m_bar->height() + 5;
    const int barX = m_bar->x();
    m_boundLabels[0]->move(barX - 7, labelY);
    m_boundLabels[1]->move(barX + int(barWidth * 0.4) - 7, labelY);
    m_boundLabels[2]->move(barX + int(barWidth * 0.4) + m_gap->width() - 7, labelY);
    m_boundLabels[3]->move(barX + barWidth - 7, labelY);
    for (QFrame* marker : {m_lowMarker, m_highMarker}) {
        marker->resize(4, m_bar->height() + 10);
        marker->move(barX + 7, m_bar->y() - (marker->height() - m_bar->height()) / 2);
    }
    // Keep the chosen frequency visible across a resize once a record is known.
    if (m_filter.mode != -1)
        placeMarkers();
}

void CAcceptableFilterRanges::updateData(CProgrammableFilter& data, float centerOrCutOffFrequecny,
                                         CGPSDataHelper::eITBProgFilterMode bandType, float notchBandWidth)
{
    m_filter = data;
    m_frequency = centerOrCutOffFrequecny;
    m_mode = bandType;
    m_notchWidth = notchBandWidth;
    const float bounds[4] = {progFilterFirstLow(m_filter), progFilterFirstHigh(m_filter),
                             progFilterSecondLow(m_filter), progFilterSecondHigh(m_filter)};
    // A bound a corrupt filter bank made absurd reads "NA", and no marker is
    // placed from it: its position would overflow.
    m_boundsShown = true;
    for (int i = 0; i < 4; ++i) {
        m_boundsShown = m_boundsShown && isShownValue(double(bounds[i]));
        // As the receiver holds it: a bound typed as it reads is inside.
        m_boundLabels[i]->setText(receiverFloatText(bounds[i], InterferenceConstants::notAvailableText()));
        m_boundLabels[i]->adjustSize();
    }
    placeMarkers();
}

void CAcceptableFilterRanges::placeMarkers()
{
    const float f = m_frequency;
    const float firstLow = progFilterFirstLow(m_filter);
    const float firstHigh = progFilterFirstHigh(m_filter);
    const float secondLow = progFilterSecondLow(m_filter);
    const float secondHigh = progFilterSecondHigh(m_filter);
    const int barX = m_bar->x();
    const int barWidth = m_bar->width();
    const int gapWidth = m_gap->width();
    const int markerHeight = m_bar->height() + 10;
    m_lowMarker->resize(4, markerHeight);
    m_highMarker->resize(4, markerHeight);
    if (!m_boundsShown || !isShownValue(double(f))) {
        m_lowMarker->hide();
        m_highMarker->hide();
        return;
    }

    if (f < firstLow || (firstHigh < f && f < secondLow) || f > secondHigh) {
        m_lowMarker->hide();
        m_highMarker->hide();
        int x = barX + barWidth + 7;
        if (f < firstLow)
            x = barX - 7;
        else if (f < secondLow)
            x = barX + int(barWidth * 0.4) + gapWidth / 2;
        m_lowMarker->move(x, m_lowMarker->y());
        m_lowMarker->show();
        return;
    }

    const bool inFirst = firstLow <= f && f <= firstHigh;
    const float low = inFirst ? firstLow : secondLow;
    const float high = inFirst ? firstHigh : secondHigh;
    // A range whose bounds are equal has no extent to place a marker in.
    if (high == low) {
        m_lowMarker->hide();
        m_highMarker->hide();
        return;
    }
    const bool bandPass = m_mode == CGPSDataHelper::eBandPassFilter;
    // A band-pass cut-off shades both ends of the band, which the filter cuts
    // alike. A notch removes the one width around the centre the receiver was
    // given, so it has one marker: a second one would show a notch that is not
    // there.
    m_lowMarker->show();
    m_highMarker->setVisible(bandPass);

    const float d = float(barWidth * 0.4);
    const float a = (f - low) * d / (high - low);
    const int h = markerHeight;
    float m = 4.0f;
    if (m_notchWidth == 0.5f)
        m = 13.32f;
    else if (m_notchWidth == 1.0f)
        m = 26.64f;

    auto place = [h](QFrame* marker, float x, float width) {
        marker->setGeometry(int(x), marker->y(), int(width), h);
    };
    auto placeNotch = [h, m](QFrame* marker, float x) {
        marker->setGeometry(int(x - m / 2.0f), marker->y(), int(m), h);
    };

    if (inFirst) {
        if (bandPass) {
            place(m_lowMarker, barX, a);
            place(m_highMarker, barX + barWidth - a, a);
        } else {
            placeNotch(m_lowMarker, barX + a);
        }
    } else {
        if (bandPass) {
            place(m_highMarker, barX + d + gapWidth + a, d - a);
            place(m_lowMarker, barX, d - a);
        } else {
            placeNotch(m_lowMarker, barX + d + gapWidth + a);
        }
    }
}
