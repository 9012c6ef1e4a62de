#pragma once

#include <QList>
#include <QSize>
#include <QString>
#include <QWidget>

#include "FullViewWizardInfo.h"

class CFooter;
class QFrame;
class QLabel;

// The position-mode tile's content at 2x2 (medium) and 4x4 (large): the
// single-point mode when nothing is configured, else one frame per configured
// mode (the second as the fallback mode) with its settings, and the modes the
// receiver offers besides, with their accuracies. The background tells the
// state. GUI thread only.
class CPositionModeLargeOrMediumView : public QWidget
{
    Q_OBJECT

public:
    explicit CPositionModeLargeOrMediumView(QWidget* parent = nullptr);
    ~CPositionModeLargeOrMediumView() override;

    void updateView(const CPositionModeStatus& status);
    void setTileSize(int tileSize, const QSize& pixels);

    // "#F1C332", "#00938f" or "#E41C45": which state colouring is on.
    QString stateColorName() const { return m_stateColorName; }
    CFooter* footer() const { return m_footer; }

    // The form's frames and labels, by their object names.
    QFrame* singlePointFrame = nullptr;
    QLabel* singlePointHeading = nullptr;
    QLabel* singlePointCaption = nullptr;
    QFrame* configuredMainFrame1 = nullptr;
    QLabel* configuredFrame1HeadingTitle = nullptr;
    QLabel* configuredFrame1ActiveMode = nullptr;
    QLabel* configuredFrame1HeadingActiveIcon = nullptr;
    QLabel* configuredFrame1Row1Label = nullptr;
    QLabel* configuredFrame1Row1value = nullptr;
    QLabel* configuredFrame1Row2Label = nullptr;
    QLabel* configuredFrame1Row2Value = nullptr;
    QLabel* configuredFrame1Row3Label = nullptr;
    QLabel* configuredFrame1Row3Value = nullptr;
    QFrame* configuredMainFrame2 = nullptr;
    QLabel* configuredFrame2HeadingTitle = nullptr;
    QLabel* configuredFrame2FallbackMode = nullptr;
    QLabel* configuredFrame2HeadingActiveIcon = nullptr;
    QLabel* configuredFrame2Row1Label = nullptr;
    QLabel* configuredFrame2Row1Value = nullptr;
    QLabel* configuredFrame2Row2Label = nullptr;
    QLabel* configuredFrame2Row2Value = nullptr;
    QLabel* configuredFrame2Row3Label = nullptr;
    QLabel* configuredFrame2Row3Value = nullptr;
    QFrame* availableMainFrame = nullptr;
    QLabel* availableMainFrameHeading = nullptr;
    QLabel* availableMainFrameRTKkLabel = nullptr;
    QLabel* availableMainFramePPPLabel = nullptr;
    QLabel* availableMainFramePSRdiffLabel = nullptr;
    QLabel* availableMainFrameSBASSLabel = nullptr;

private:
    struct Frame
    {
        QFrame* frame;
        QLabel* title;
        QLabel* state;
        QLabel* icon;
        QLabel* rowLabels[3];
        QLabel* rowValues[3];
    };

    void setupUi();
    bool isLarge() const { return m_tileSize == eMediumTile; }
    void updateColors();
    void applyTextStyles();
    // Every shown text whole in its label; the ticks follow their titles.
    void fitTexts();
    void largeLayout();
    void mediumLayout();
    void updateAvailableModes();
    QString accuracyText(int mode) const;
    void fillConfiguredModes();
    void fillSingleMode(CGPSDataHelper::ePositionMode mode);
    void fillFrameOfTwo(const Frame& frame, CGPSDataHelper::ePositionMode mode, bool fallback);
    void showState(const Frame& frame, CGPSDataHelper::ePositionMode mode, bool fallback);
    void setRow(const Frame& frame, int row, const QString& label, const QString& value);
    Frame frame1() const;
    Frame frame2() const;

    CPositionModeStatus m_status;
    QString m_stateColorName;
    CFooter* m_footer = nullptr;
    int m_tileSize = eNoTileSize;
    QList<QLabel*> m_availableLabels;
    double m_scale = 1.0;
};
