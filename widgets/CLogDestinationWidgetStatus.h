#pragma once

#include <QWidget>

class QLabel;
class QVBoxLayout;

// The status line of the logging panel: one teal text.
class CLogDestinationWidgetStatus : public QWidget
{
    Q_OBJECT

public:
    explicit CLogDestinationWidgetStatus(QWidget* parent = nullptr);

    // An empty text clears the line.
    void setStatusText(const QString& text);
    QLabel* statusLabel() const { return m_statusLabel; }

private:
    QLabel* m_statusLabel = nullptr;
    double m_scale = 1.0;
    QVBoxLayout* m_layout = nullptr;
};
