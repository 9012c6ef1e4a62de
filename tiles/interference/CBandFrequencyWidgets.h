#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "CFrequencyWidget.h"

class QFrame;
class QLabel;

// One filtered-signal row of a band page: the key the adapter writes into
// the filtered map and the text put before its value.
struct BandPageFilteredRow
{
    const char* key;
    const char* prefix;
};

// What distinguishes the band pages from one another.
struct BandPageFamily
{
    int band;
    const char* caption;
    const char* detectedKey;
    QList<BandPageFilteredRow> filteredRows;
    int rowHeight;  // design pixels, compact layouts
    int listGap;    // design pixels between the lists, compact detected view
};

// The medium-size content of one band's tab: the band's measured bandwidth
// as a title with a caption, and either "No Interference Detected" or the
// detected interference and the interference the receiver's filters remove,
// one row per signal. The page paints no background: the tab widget's style
// sheet shows the band's status colour behind it, and the page picks text
// colours that read on it. GUI thread only.
class CBandFrequencyWidget : public CFrequencyWidget
{
    Q_OBJECT

public:
    static constexpr int kPageDesignPx = 315;
    static constexpr int kMarginDesignPx = 20;
    static constexpr int kContentWidthDesignPx = 275;
    static constexpr int kContentHeightDesignPx = 159;
    static constexpr int kDenseRowHeightDesignPx = 20;
    static constexpr int kDenseRowCount = 6;

    CBandFrequencyWidget(const BandPageFamily& family, QWidget* parent);

    void setSignalList(QStringList signalNames) override { m_signalList = signalNames; }
    void buildFrames() override;
    void updateBandData(const BandInterferenceStatus& status) override;
    void setContentVisible(bool visible) override;

    // The text line height of the layouts; buildFrames takes it from the
    // no-interference label's font.
    void setLineHeight(int pixels) { m_lineHeight = pixels; }
    int lineHeight() const { return m_lineHeight; }

    QStringList signalList() const { return m_signalList; }
    BandInterferenceStatus bandRecord() const { return m_bandRecord; }
    QFrame* contentFrame() const { return m_contentFrame; }
    QLabel* titleLabel() const { return m_titleLabel; }
    QLabel* captionLabel() const { return m_captionLabel; }
    QLabel* noInterferenceLabel() const { return m_noInterferenceLabel; }
    QFrame* detectedFrame() const { return m_detectedFrame; }
    QLabel* detectedHeader() const { return m_detectedHeader; }
    QLabel* detectedRow() const { return m_detectedRow; }
    QFrame* filteredFrame() const { return m_filteredFrame; }
    QLabel* filteredHeader() const { return m_filteredHeader; }
    QList<QLabel*> filteredRows() const { return m_filteredRows; }

private:
    void buildTitleLabels();
    void buildDetectedLabels();
    void buildFilteredLabels();
    void showNoInterference();
    void showInterferenceDetected();
    void showInterferenceFiltered();
    void fillDetectedList(const QMap<QString, QString>& map, int rowHeight, const QString& style);
    void fillFilteredList(const QMap<QString, QString>& map, int rowHeight, const QString& style, int limit);
    void setDetectedChildrenVisible(bool visible);
    void setFilteredChildrenVisible(bool visible);
    QLabel* makeListLabel(QWidget* parent, const QString& text, bool underline) const;
    int scaled(double designPixels) const { return int(designPixels * m_scale); }

    BandPageFamily m_family;
    QStringList m_signalList;
    bool m_titleSet = false;
    BandInterferenceStatus m_bandRecord;
    QFrame* m_contentFrame = nullptr;
    QLabel* m_titleLabel = nullptr;
    QLabel* m_captionLabel = nullptr;
    QLabel* m_noInterferenceLabel = nullptr;
    QString m_whiteStyle;
    QString m_blackStyle;
    QString m_greenStyle;
    QString m_redStyle;
    QString m_yellowStyle;
    QFrame* m_detectedFrame = nullptr;
    QLabel* m_detectedHeader = nullptr;
    QLabel* m_detectedRow = nullptr;
    QFrame* m_filteredFrame = nullptr;
    QLabel* m_filteredHeader = nullptr;
    QList<QLabel*> m_filteredRows;
    int m_contentWidth = 0;
    int m_lineHeight = 0;
    int m_contentHeight = 0;
    double m_scale = 1.0;
};

class CL1FrequencyWidget : public CBandFrequencyWidget
{
    Q_OBJECT
public:
    explicit CL1FrequencyWidget(QWidget* parent = nullptr);
};

class CL2FrequencyWidget : public CBandFrequencyWidget
{
    Q_OBJECT
public:
    explicit CL2FrequencyWidget(QWidget* parent = nullptr);
};

class CL5FrequencyWidget : public CBandFrequencyWidget
{
    Q_OBJECT
public:
    explicit CL5FrequencyWidget(QWidget* parent = nullptr);
};

class CLBandFrequencyWidget : public CBandFrequencyWidget
{
    Q_OBJECT
public:
    explicit CLBandFrequencyWidget(QWidget* parent = nullptr);
};
