#pragma once

#include <QWidget>

#include "CGPSDataHelper.h"
#include "InterferenceTypes.h"

class QFrame;
class QLabel;

// The float views of a programmable-filter bank entry: its two acceptable
// ranges (MHz), value5 and the notch band width value6 (MHz).
float progFilterValue(const CProgrammableFilter& filter, int index);
inline float progFilterFirstLow(const CProgrammableFilter& f) { return progFilterValue(f, 0); }
inline float progFilterFirstHigh(const CProgrammableFilter& f) { return progFilterValue(f, 1); }
inline float progFilterSecondLow(const CProgrammableFilter& f) { return progFilterValue(f, 2); }
inline float progFilterSecondHigh(const CProgrammableFilter& f) { return progFilterValue(f, 3); }
inline float progFilterBandWidth(const CProgrammableFilter& f) { return progFilterValue(f, 5); }
// True when v, as the float a command sends, lies in one of the entry's two
// closed ranges (double precision).
bool progFilterAccepts(const CProgrammableFilter& filter, double v);
// Builds an entry from float values (tests and defaults).
CProgrammableFilter makeProgrammableFilter(int mode, float firstLow, float firstHigh, float secondLow,
                                           float secondHigh, float bandWidth = 0.0f);

// A bar showing the two acceptable ranges of a programmable filter around a
// signal's centre and red markers for the chosen notch centre or cut-off.
class CAcceptableFilterRanges : public QWidget
{
    Q_OBJECT

public:
    explicit CAcceptableFilterRanges(QWidget* parent = nullptr);

    QFrame* bar() const { return m_bar; }
    QFrame* gap() const { return m_gap; }
    QFrame* lowMarker() const { return m_lowMarker; }
    QFrame* highMarker() const { return m_highMarker; }
    QLabel* boundLabel(int i) const { return m_boundLabels[i]; }

public slots:
    void updateData(CProgrammableFilter& data, float centerOrCutOffFrequecny,
                    CGPSDataHelper::eITBProgFilterMode bandType, float notchBandWidth);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeMarkers();

    QFrame* m_background = nullptr;
    QFrame* m_bar = nullptr;
    QFrame* m_lowMarker = nullptr;
    QFrame* m_highMarker = nullptr;
    QFrame* m_gap = nullptr;
    QLabel* m_boundLabels[4] = {};
    CProgrammableFilter m_filter;
    float m_frequency = 0.0f;
    CGPSDataHelper::eITBProgFilterMode m_mode = CGPSDataHelper::eITBProgFilterMode(0);
    float m_notchWidth = 0.0f;
    // Whether every bound of the last record is a number a range can have.
    bool m_boundsShown = true;
};
