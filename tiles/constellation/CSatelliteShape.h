#pragma once

#include <QBrush>
#include <QFont>
#include <QGraphicsItem>
#include <QList>
#include <QObject>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QString>

#include <functional>

// One satellite on the sky plot: the system's outline filled with the status
// colour, optionally a C/N0 bar under it, the PRN inside it and a dark disc
// behind it while selected. The item takes no mouse events of its own, so
// clicks reach the sky-plot scene. GUI thread only.
class CSatelliteShape : public QObject, public QGraphicsItem
{
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem)

public:
    enum eShapeElement : int
    {
        eSymbol = 0,
        eLabel = 1,
        eCnoBar = 2,
        eSelectionRing = 3
    };

    // The initial status, "Not Used In Solution", and the initial band (none).
    static constexpr int kInitialStatus = 17;
    static constexpr int kNoCnoBand = 3;

    CSatelliteShape();
    ~CSatelliteShape() override = default;

    virtual void buildShape() = 0;
    virtual void useStyle1();
    virtual void useStyle2();
    virtual void updateBrush(int style);
    virtual void updatePen(int style);
    virtual void setCenter(double x, double y);
    virtual void setCenter(const QPointF& point);
    virtual int systemType() const = 0;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    void setKey(const QString& key);
    QString key() const { return m_key; }
    void setSize(double size);
    double size() const { return m_size; }
    void setStatus(int status);
    int status() const { return m_status; }
    void setCnoBand(int band) { m_cnoBand = band; }
    int cnoBand() const { return m_cnoBand; }
    // These change what the tool tip says; refreshToolTip writes it anew.
    void setAzimuth(double azimuth) { changeToolTipInput(m_azimuth, azimuth); }
    void setElevation(double elevation) { changeToolTipInput(m_elevation, elevation); }
    void setSignalsText(const QString& text) { changeToolTipInput(m_signalsText, text); }
    void setShowAzimuth(bool show) { changeToolTipInput(m_showAzimuth, show); }
    void setShowElevation(bool show) { changeToolTipInput(m_showElevation, show); }
    void setShowSignals(bool show) { changeToolTipInput(m_showSignals, show); }
    void setShowSystem(bool show) { changeToolTipInput(m_showSystem, show); }
    // Writes the tool tip when one of its values changed since it was last written.
    void refreshToolTip();
    void addElement(int element);
    void clearElements();
    QList<int> elements() const { return m_elements; }
    void setSelected(bool selected);
    bool isSelected() const { return m_elements.contains(eSelectionRing); }

    // The top left of the symbol's own size-by-size square in item coordinates.
    QPointF symbolOrigin() const;
    QPainterPath path() const { return m_path; }
    QPen pen() const { return m_pen; }
    QBrush brush() const { return m_brush; }
    // The PRN written inside the symbol: the key's part before "_", or empty.
    QString prnText() const;
    // The rectangle of the C/N0 bar in item coordinates.
    QRect cnoBarRect() const;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

    // The label's vertical centring divisor: 2 centres it; QZSS draws it lower.
    virtual double labelDivisor() const { return 2.0; }
    QBrush makeGradient(const QColor& colour) const;
    // The regular polygon outline of `sides` corners, from the centre to the
    // top corner and round; returns the radius.
    double buildPolygon(unsigned sides);
    void updateToolTip();
    double edge() const;
    template <typename T>
    void changeToolTipInput(T& field, const T& value)
    {
        if (field == value)
            return;
        field = value;
        m_toolTipStale = true;
    }

    int m_cnoBand = kNoCnoBand;
    int m_status = kInitialStatus;
    double m_size = 0.0;
    unsigned m_barGap = 4;
    unsigned m_barHeightDivisor = 5;
    QPainterPath m_path;
    QPen m_pen;
    QBrush m_brush;
    QString m_key;
    QList<int> m_elements;
    QFont m_labelFont;
    double m_azimuth = 0.0;
    double m_elevation = 0.0;
    QString m_signalsText;
    // A value the tool tip shows has changed since it was written.
    bool m_toolTipStale = false;
    bool m_showAzimuth = false;
    bool m_showElevation = false;
    bool m_showSignals = false;
    bool m_showSystem = false;
};

class CSatelliteGPS : public CSatelliteShape
{
    Q_OBJECT
public:
    void buildShape() override;
    int systemType() const override { return 0; }
};

class CSatelliteGlonass : public CSatelliteShape
{
    Q_OBJECT
public:
    void buildShape() override;
    int systemType() const override { return 1; }
};

class CSatelliteSBAS : public CSatelliteShape
{
    Q_OBJECT
public:
    void buildShape() override;
    int systemType() const override { return 2; }
};

class CSatelliteGalileo : public CSatelliteShape
{
    Q_OBJECT
public:
    void buildShape() override;
    int systemType() const override { return 3; }
};

class CSatelliteQZSS : public CSatelliteShape
{
    Q_OBJECT
public:
    void buildShape() override;
    int systemType() const override { return 5; }

protected:
    // The triangle's body is low.
    double labelDivisor() const override { return 1.3; }
};

// BeiDou: a regular pentagon.
class CSatelliteBeidou : public CSatelliteShape
{
    Q_OBJECT
public:
    void buildShape() override;
    int systemType() const override { return 4; }
    void setSideCount(unsigned count) { m_sideCount = count; }
    unsigned sideCount() const { return m_sideCount; }

private:
    unsigned m_sideCount = 5;
    double m_radius = 0.0;
};

// NavIC: a regular hexagon.
class CSatelliteNavic : public CSatelliteShape
{
    Q_OBJECT
public:
    void buildShape() override;
    int systemType() const override { return 6; }
    void setSideCount(unsigned count) { m_sideCount = count; }
    unsigned sideCount() const { return m_sideCount; }

private:
    unsigned m_sideCount = 6;
    double m_radius = 0.0;
};

// The last system id: a regular heptagon.
class CSatelliteOthers : public CSatelliteShape
{
    Q_OBJECT
public:
    void buildShape() override;
    int systemType() const override { return 7; }
    void setSideCount(unsigned count) { m_sideCount = count; }
    unsigned sideCount() const { return m_sideCount; }

private:
    unsigned m_sideCount = 7;
    double m_radius = 0.0;
};

// The process-wide registry of symbol creators by satellite system id, filled
// before main; a second registration for an id replaces the first.
using SatelliteShapeCreator = std::function<CSatelliteShape*()>;
void registerSatelliteShapeCreator(int system, SatelliteShapeCreator creator);
// A new symbol for the system, owned by the caller; null for a system without one.
CSatelliteShape* createSatelliteShape(int system);
