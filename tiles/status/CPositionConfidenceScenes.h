#pragma once

#include <QGraphicsScene>
#include <QRectF>

#include "CPositionConfidenceTypes.h"

class QGraphicsTextItem;

#define IAbstractPositionConfidenceScene_iid \
    "com.Orvane.Tarvik.IAbstractPositionConfidenceScene/1.0"

// The scene of one position confidence tile size. GUI thread only.
class IAbstractPositionConfidenceScene : public QGraphicsScene
{
    Q_OBJECT

public:
    explicit IAbstractPositionConfidenceScene(QObject* parent = nullptr) : QGraphicsScene(parent) {}

    virtual QGraphicsProxyWidget* addWidget(QWidget* widget, Qt::WindowFlags flags = Qt::WindowFlags());
    virtual void setSceneGeometry(const QRectF& rect) { m_rect = rect; }
    QRectF sceneGeometry() const { return m_rect; }

public slots:
    virtual void onDOPData(CPositionConfidenceDopMap data) { Q_UNUSED(data) }

protected:
    QRectF m_rect;
};

// One cell: the PDOP value as text.
class CDetailedSmallSizePositionConfidenceScene : public IAbstractPositionConfidenceScene
{
    Q_OBJECT

public:
    explicit CDetailedSmallSizePositionConfidenceScene(QObject* parent = nullptr);

    void setSceneGeometry(const QRectF& rect) override;
    // The band the text colour is chosen by when the text item is made.
    void setColorBand(eDopBand band) { m_colorBand = band; }
    QGraphicsTextItem* textItem() const { return m_textItem; }
    // The text shown, exactly as built ("PDOP\r\n2.000").
    QString text() const { return m_text; }

    static QString pdopText(const CPositionConfidenceDopMap& data);

public slots:
    void onDOPData(CPositionConfidenceDopMap data) override;

private:
    void placeText();

    QGraphicsTextItem* m_textItem = nullptr;
    QString m_text;
    eDopBand m_colorBand = eDopBandNoData;
    double m_scale = 1.0;
};

// Medium (4x4): the plot only.
class CDetailedLargeSizePositionConfidenceScene : public IAbstractPositionConfidenceScene
{
    Q_OBJECT

public:
    using IAbstractPositionConfidenceScene::IAbstractPositionConfidenceScene;
};

// Large (8x8): the plot with a one-line legend.
class CDetailedXtraLargeSizePositionConfidenceScene : public IAbstractPositionConfidenceScene
{
    Q_OBJECT

public:
    using IAbstractPositionConfidenceScene::IAbstractPositionConfidenceScene;
};

// Full view: the plot with the two-column legend.
class CDetailedFullSizePositionConfidenceScene : public IAbstractPositionConfidenceScene
{
    Q_OBJECT

public:
    using IAbstractPositionConfidenceScene::IAbstractPositionConfidenceScene;
};
