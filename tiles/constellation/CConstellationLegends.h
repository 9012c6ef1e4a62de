#pragma once

#include <QColor>
#include <QList>
#include <QMap>
#include <QRectF>
#include <QString>
#include <QWidget>

class QLabel;

// A filled rectangle in one colour, square or with rounded corners.
class CLegendStatusIndicator : public QWidget
{
    Q_OBJECT

public:
    explicit CLegendStatusIndicator(QWidget* parent = nullptr);

    void setColor(const QColor& colour);
    QColor color() const { return m_colour; }
    void setIndicatorRect(const QRectF& rect, bool rounded);
    QRectF indicatorRect() const { return m_rect; }
    bool isRounded() const { return m_rounded; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_colour;
    QRectF m_rect{0, 0, 23, 7};
    bool m_rounded = false;
};

// The C/N0 bands of the bar under each symbol.
class CLegendsCNO : public QWidget
{
    Q_OBJECT

public:
    explicit CLegendsCNO(QWidget* parent = nullptr);

    QList<CLegendStatusIndicator*> indicators() const { return m_indicators; }
    QList<QLabel*> labels() const { return m_labels; }

private:
    QList<CLegendStatusIndicator*> m_indicators;
    QList<QLabel*> m_labels;
    double m_scale = 1.0;
};

// The most common satellite statuses of the symbol fill.
class CLegendHealth : public QWidget
{
    Q_OBJECT

public:
    explicit CLegendHealth(QWidget* parent = nullptr);

    QList<CLegendStatusIndicator*> indicators() const { return m_indicators; }
    QList<QLabel*> labels() const { return m_labels; }

private:
    QList<CLegendStatusIndicator*> m_indicators;
    QList<QLabel*> m_labels;
    double m_scale = 1.0;
};

// A row of one grey symbol icon and one name per supported satellite system.
class CSatellitesLegened : public QWidget
{
    Q_OBJECT

public:
    explicit CSatellitesLegened(QWidget* parent = nullptr);

    void setSupportedSystems(const QMap<int, bool>& systems);
    void applyTextColor();
    QList<QLabel*> nameLabels() const { return m_nameLabels; }
    QList<QLabel*> iconLabels() const { return m_iconLabels; }

    static QString iconPath(int system);

private:
    struct SystemLabels
    {
        QLabel* icon = nullptr;
        QLabel* name = nullptr;
    };

    QMap<int, QString> m_iconPaths;
    // Every system's pair of labels once shown, children of the legend.
    QMap<int, SystemLabels> m_systemLabels;
    QList<QLabel*> m_nameLabels;
    QList<QLabel*> m_iconLabels;
    quint16 m_iconSize = 20;
    quint16 m_rowHeight = 45;
    quint16 m_iconGap = 5;
    quint16 m_itemSpacing = 15;
    double m_scale = 1.0;
};

// Registers the tile's images (static libraries drop unreferenced resources).
void initConstellationResources();
