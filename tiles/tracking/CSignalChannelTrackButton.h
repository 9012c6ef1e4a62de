#pragma once

#include <QList>
#include <QPushButton>
#include <QString>
#include <QStringList>

#include "CSVChannelInfo.h"

class QProgressBar;

// What both channel bar buttons share: the records and bar index of the
// channel they show, announced when the mouse enters the button so that the
// view can show that channel's legend. Values and ranges reach the bars
// multiplied by 100 and truncated, so that two decimals survive the bars'
// integer scale. GUI thread only.
class CChannelTrackButton : public QPushButton
{
    Q_OBJECT

public:
    explicit CChannelTrackButton(QWidget* parent);

    virtual void setBarColor(int index, const QString& colorName) = 0;
    virtual void setBarValue(int index, float value) = 0;
    virtual void setBarRange(double minimum, double maximum) = 0;
    // Places the bars in the button's current size.
    virtual void layoutBars() = 0;

    void setBarIndex(quint32 index);
    quint32 barIndex() const { return m_barIndex; }
    void setChannelInfo(const QList<CSVChannelInfo>& records);
    QList<CSVChannelInfo> channelInfo() const { return m_channelInfo; }

signals:
    void mouseHovered(QList<CSVChannelInfo> lstSVChannelInfo, quint32 uiBarIndex);

protected:
    void enterEvent(QEvent* event) override;
    // A fresh bar: vertical, no text, reset, grey.
    QProgressBar* makeBar(bool inverted);
    // The bar's value from a displayed value, kept inside the bar's range so
    // that a value beyond it shows a full (or empty) bar, not a stale one.
    static void showValue(QProgressBar* bar, double scaledValue);
    // Empties a bar; a bar already empty is left alone (a reset repaints at once).
    static void clearBar(QProgressBar* bar);
    // Records the colour of bar `index`; false when the bar shows it already,
    // so that a bar is restyled only when its colour changes.
    bool takeBarColor(int index, const QString& colorName);

    double m_scale = 1.0;

private:
    QList<CSVChannelInfo> m_channelInfo;
    quint32 m_barIndex = 0;
    // The colour each bar's style sheet shows; empty: the grey of a fresh bar.
    QStringList m_barColours;
};

// One bar per signal, growing upwards: C/N0, pseudorange, lock time.
class CSignalChannelTrackButton : public CChannelTrackButton
{
    Q_OBJECT

public:
    CSignalChannelTrackButton(QWidget* parent, quint16 signalCount, quint16 width, quint16 height);
    ~CSignalChannelTrackButton() override;

    void setBarColor(int index, const QString& colorName) override;
    void setBarValue(int index, float value) override;
    void setBarRange(double minimum, double maximum) override;
    void layoutBars() override;

    QList<QProgressBar*> bars() const { return m_bars; }

private:
    quint16 m_buttonHeight = 0;
    quint16 m_buttonWidth = 0;
    quint16 m_signalCount = 0;
    QList<QProgressBar*> m_bars;
};

// Per signal an upper bar growing upwards and a lower bar growing downwards
// from the middle line: Doppler and residual.
class CSignalChannelTrackButtonDual : public CChannelTrackButton
{
    Q_OBJECT

public:
    static constexpr quint32 kGapPx = 2;

    CSignalChannelTrackButtonDual(QWidget* parent, quint32 signalCount, quint32 width, quint32 height);
    ~CSignalChannelTrackButtonDual() override;

    void setBarColor(int index, const QString& colorName) override;
    // Positive values on the upper bar, zero and negative magnitudes on the lower one.
    void setBarValue(int index, float value) override;
    // Every bar from 0 to the maximum; the lower half shows magnitudes.
    void setBarRange(double minimum, double maximum) override;
    void layoutBars() override;

    QList<QProgressBar*> upwardBars() const { return m_upwardBars; }
    QList<QProgressBar*> downwardBars() const { return m_downwardBars; }

private:
    bool hasBars() const { return !m_upwardBars.isEmpty() && !m_downwardBars.isEmpty(); }

    quint32 m_buttonHeight = 0;
    quint32 m_buttonWidth = 0;
    quint32 m_signalCount = 0;
    quint32 m_gap = kGapPx;
    QList<QProgressBar*> m_upwardBars;
    QList<QProgressBar*> m_downwardBars;
};
