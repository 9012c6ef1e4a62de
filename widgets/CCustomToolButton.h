#pragma once

#include <QTimer>
#include <QToolButton>

// A title-bar button that reports every press and can blink (its button
// colour alternating white and green every 500 ms, ending white).
class CCustomToolButton : public QToolButton
{
    Q_OBJECT

public:
    static constexpr int kBlinkIntervalMs = 500;

    explicit CCustomToolButton(QWidget* parent = nullptr);

    void setBlinking(bool on);
    bool isBlinking() const { return m_blinkTimer.isActive(); }

signals:
    void onButtonPress(bool pressed);

public slots:
    void onTimertimeout();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QTimer m_blinkTimer;
};
