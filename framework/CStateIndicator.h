#pragma once

#include <QColor>
#include <QList>
#include <QMap>
#include <QPalette>
#include <QRectF>
#include <QWidget>

class QLabel;

// Step indicator of the wizard view: a bar with one round node per step and a
// caption under each node; the steps up to the current one are green.
class CStateIndicator : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kNodeDiameterPx = 25;

    explicit CStateIndicator(QWidget* parent = nullptr, int stepCount = 0, Qt::WindowFlags flags = {});

    void setStateCount(int count);
    void setStateNames(const QMap<int, QString>& names);

    int stateCount() const { return int(m_stepCount); }
    int statePosition() const { return m_currentStep; }
    // Element 0 is the bar, elements 1..stateCount the nodes; rebuilt on every drawing.
    const QList<QRectF>& nodeRects() const { return m_nodeRects; }
    const QList<QLabel*>& labels() const { return m_labels; }

public slots:
    // 1-based; 0 means no step reached. Always repaints.
    void setStatePosition(int position = 0);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* createLabel();
    // The captions' font for `room` pixels between two nodes.
    QFont captionFont(int room) const;
    // Bar, nodes and captions for the current size (drawing steps 1 to 5).
    void layoutSteps();

    unsigned m_stepCount = 0;
    unsigned m_barHeight = 0;
    unsigned m_barWidth = 0;
    // The 96-DPI diameter times the screen's scale, as the captions.
    int m_nodeDiameter = kNodeDiameterPx;
    int m_currentStep = 0;
    QList<QRectF> m_nodeRects;
    QList<QLabel*> m_labels;
    QMap<int, QString> m_stepNames;
    bool m_labelsShown = true;
    QPalette m_labelPalette;
    QColor m_pendingColour{173, 173, 173};
    QColor m_doneColour{182, 215, 168};
    QColor m_backgroundColour{Qt::white};
    double m_scale = 1.0;
};
