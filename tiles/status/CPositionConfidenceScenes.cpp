/*
 * Shows the PDOP value as text in the one-cell scene. onDOPData() builds the text with pdopText(),
 * keeps it in m_text and has placeText() lay it out; setSceneGeometry() repeats the layout once
 * there is text. The text item is made with the first data and belongs to the scene from then on.
 */
#include "CPositionConfidenceScenes.h"

#include <QFont>
#include <QGraphicsTextItem>

#include <cmath>

#include "CPsrDopDataHelper.h"
#include "ScreenDpi.h"
#include "ShownValue.h"

namespace {
constexpr double kTextWeight = 60.0;
// QFont weights run from 0 to 99 in Qt 5.
constexpr int kMaximumFontWeight = 99;
constexpr double kTextPixelSize = 11.0;
constexpr double kTextX = 13.0;
constexpr double kTextY = 10.0;
constexpr double kTextWidth = 45.0;
} // namespace

QGraphicsProxyWidget* IAbstractPositionConfidenceScene::addWidget(QWidget* widget,
                                                                  Qt::WindowFlags flags)
{
    // The qualified name matters: an unqualified call would find this override again and recurse
    // without end.
    return QGraphicsScene::addWidget(widget, flags);
}

CDetailedSmallSizePositionConfidenceScene::CDetailedSmallSizePositionConfidenceScene(QObject* parent)
    : IAbstractPositionConfidenceScene(parent)
    , m_scale(screenScale())
{
}

QString CDetailedSmallSizePositionConfidenceScene::pdopText(const CPositionConfidenceDopMap& data)
{
    const QString name = CPsrDopDataHelper::toText(CPSRDOP::PDOP).toUpper();
    const double value = data.value(CPSRDOP::PDOP, 0.0);
    QString number;
    if (!isShownValue(value, ShownRanges::kDop)) {
        number = QStringLiteral("NA");
    } else if (value != std::floor(value)) {
        number = QString::number(value, 'f', 3);
    } else {
        // Whole numbers are padded to one character more than the name.
        number = QString::number(value, 'f', 0);
        // With the four letters of PDOP the target is five characters: 2 becomes "2." and then
        // "2.000", 10 becomes "10.00".
        if (number.size() < name.size()) {
            number += QLatin1Char('.');
            while (number.size() < name.size() + 1)
                number += QLatin1Char('0');
        }
    }
    return name + QStringLiteral("\r\n") + number;
}

void CDetailedSmallSizePositionConfidenceScene::onDOPData(CPositionConfidenceDopMap data)
{
    // Font and colour are set once, with the item, so setColorBand() has to come before the first
    // data.
    if (!m_textItem) {
        m_textItem = new QGraphicsTextItem();
        QFont font;
        // At scale 1 the weight is 60; at scale 2 it would be 120 and is capped at 99.
        font.setWeight(qMin(kMaximumFontWeight, int(kTextWeight * m_scale)));
        font.setPixelSize(qMax(1, int(kTextPixelSize * m_scale)));
        m_textItem->setFont(font);
        m_textItem->setDefaultTextColor(m_colorBand == eDopBandAverage ? Qt::black : Qt::white);
        m_textItem->setVisible(true);
        addItem(m_textItem);
    }
    m_text = pdopText(data);
    placeText();
}

void CDetailedSmallSizePositionConfidenceScene::placeText()
{
    m_textItem->setPlainText(m_text);
    m_textItem->setPos(kTextX * m_scale, kTextY * m_scale);
    m_textItem->setTextWidth(kTextWidth * m_scale);
}

void CDetailedSmallSizePositionConfidenceScene::setSceneGeometry(const QRectF& rect)
{
    m_rect = rect;
    if (m_textItem && !m_text.isEmpty())
        placeText();
}
