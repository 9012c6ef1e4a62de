/*
 * Gives the widget a random background at construction and on each changeColor() call;
 * changeSize() records the tile size and resizes to the given pixels, ignoring the context.
 */
#include "SampleWidget.h"

#include <QRandomGenerator>

namespace {
constexpr quint32 kColourModulus = 255;
}

SampleWidget::SampleWidget(QWidget* parent)
    : QWidget(parent)
{
    changeColor();
}

void SampleWidget::changeSize(GRIDSquaredTileSize size, QSize pixels, QString)
{
    m_size = size;
    resize(pixels);
}

void SampleWidget::changeColor()
{
    QRandomGenerator* random = QRandomGenerator::global();
    // A remainder of 255 keeps each channel within 0 to 254.
    const quint32 r = random->generate() % kColourModulus;
    const quint32 g = random->generate() % kColourModulus;
    const quint32 b = random->generate() % kColourModulus;
    setStyleSheet(QStringLiteral("background-color: rgb(%1,%2,%3);").arg(r).arg(g).arg(b));
}
