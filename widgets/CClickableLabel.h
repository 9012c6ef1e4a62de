#pragma once

#include <QLabel>

// A label that reports a mouse press as clicked() and consumes it.
class CClickableLabel : public QLabel
{
    Q_OBJECT

public:
    explicit CClickableLabel(QWidget* parent = nullptr, const QString& text = QString());

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
