#pragma once

#include "CChannelTrackViewBase.h"

// The pseudorange and lock-time views give their rotated axis texts this much room beyond the text.
constexpr int kRotatedTextSlackPx = 8;

// The five channel track views, one per tab of the channel track tab widget.

// C/N0 in dB-Hz, with the quality word per signal and the quality legend.
class CCarrierNoiseTrackWidget : public CChannelTrackViewBase
{
    Q_OBJECT

public:
    explicit CCarrierNoiseTrackWidget(QWidget* parent = nullptr);
    void updateScale() override;

protected:
    QString unitText() const override { return tr("dB-Hz"); }
    QString axisTitle() const override { return tr("CNO"); }
    QString legendHeading() const override { return tr("CNO Value"); }
    double barValue(const CSVChannelInfo& record) const override;
    QString legendValueText(const CSVChannelInfo& record) const override;
    QString axisOffsetSample() const override { return QStringLiteral("60"); }
    QString legendValueSample() const override { return QStringLiteral("48.12 dB-Hz "); }
    bool hasQuality() const override { return true; }
    bool legendValueCentred() const override { return false; }
    bool keepsNameFontReadable() const override { return true; }
};

// Pseudorange in thousands of km, kept between 10 and the range maximum.
class CPSRTrackWidget : public CChannelTrackViewBase
{
    Q_OBJECT

public:
    explicit CPSRTrackWidget(QWidget* parent = nullptr);
    void updateScale() override;

protected:
    int axisLabelCount() const override { return 6; }
    int rowDivisor() const override { return 5; }
    QString unitText() const override { return tr("x1000 Kms"); }
    QString axisTitle() const override { return tr("Pseudorange"); }
    QString legendHeading() const override { return tr("Pseudorange Value"); }
    double barValue(const CSVChannelInfo& record) const override;
    QString legendValueText(const CSVChannelInfo& record) const override;
    QString axisOffsetSample() const override { return QStringLiteral("30"); }
    QString legendValueSample() const override { return QStringLiteral("48129999.12m "); }
    bool unitPlacedLeft() const override { return true; }
    int rotatedTextSlack() const override { return kRotatedTextSlackPx; }
};

// Doppler in kHz on two-sided bars; the range only widens.
class CDopplerTrackWidget : public CChannelTrackViewBase
{
    Q_OBJECT

public:
    explicit CDopplerTrackWidget(QWidget* parent = nullptr);
    void setTileSize(const int& size) override;
    void updateScale() override;

protected:
    bool isDual() const override { return true; }
    QString unitText() const override { return tr("x1000 Hz"); }
    QString axisTitle() const override { return tr("Doppler"); }
    QString legendHeading() const override { return tr("Doppler Value"); }
    double barValue(const CSVChannelInfo& record) const override;
    QString legendValueText(const CSVChannelInfo& record) const override;
    QString axisOffsetSample() const override { return QStringLiteral("3.145"); }
    QString axisWidthSample() const override { return QStringLiteral("3.146"); }
    QString legendValueSample() const override { return QStringLiteral("-4812.12 Hz"); }
    int mediumPrnTitleWidth() const override;
    int unitGap() const override { return 5; }
    bool setsBarRangeAtCreation() const override { return false; }
    // The axis follows the channels shown: one untimed report's wild Doppler
    // must not keep the axis wide for as long as the program runs.
    bool widensRangeOnly() const override { return false; }
};

// Pseudorange residual in metres on two-sided bars, kept between -9 and 9.
class CResidualTrackWidget : public CChannelTrackViewBase
{
    Q_OBJECT

public:
    explicit CResidualTrackWidget(QWidget* parent = nullptr);
    void updateScale() override;

protected:
    bool isDual() const override { return true; }
    QString unitText() const override { return tr("meters"); }
    QString axisTitle() const override { return tr("Residual"); }
    QString legendHeading() const override { return tr("Residual Value"); }
    double barValue(const CSVChannelInfo& record) const override;
    QString legendValueText(const CSVChannelInfo& record) const override;
    QString axisOffsetSample() const override { return QStringLiteral("-9"); }
    QString legendValueSample() const override { return QStringLiteral("4812.12m "); }
};

// Lock time in seconds; the axis steps in whole hours and reads in thousands
// of seconds. The range only widens.
class CLockTimeTrackWidget : public CChannelTrackViewBase
{
    Q_OBJECT

public:
    explicit CLockTimeTrackWidget(QWidget* parent = nullptr);
    void setTileSize(const int& size) override;
    void updateScale() override;
    // The axis values in hours, index 0 at the bottom.
    QList<double> axisHours() const { return m_axisHours; }

protected:
    QString unitText() const override { return tr("x1000 secs"); }
    QString axisTitle() const override { return tr("Lock Time"); }
    QString legendHeading() const override { return tr("Lock Time Value"); }
    double barValue(const CSVChannelInfo& record) const override;
    QString legendValueText(const CSVChannelInfo& record) const override;
    QString axisOffsetSample() const override { return QStringLiteral("4320"); }
    QString legendValueSample() const override { return QStringLiteral("104:30:54.99 "); }
    int mediumAxisLabelWidth() const override;
    bool unitPlacedLeft() const override { return true; }
    int rotatedTextSlack() const override { return kRotatedTextSlackPx; }
    bool measuresLegendFontsInFloat() const override { return true; }
    bool setsBarRangeAtCreation() const override { return false; }
    bool widensRangeOnly() const override { return true; }

private:
    QList<double> m_axisHours;
};
