#pragma once

#include <QWidget>

class QLabel;
class QVBoxLayout;

// Help balloon of the configuration pages: a light grey box with a thin black
// outline and an arrow on its left pointing at the help button it explains.
// The pages position and show it themselves.
class CCommandHelpDialog : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kArrowWidthPx = 18;

    explicit CCommandHelpDialog(QWidget* parent = nullptr);

    // An equal text changes nothing and repaints nothing.
    void setText(const QString& text);
    QString text() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_borderWidth = 1;
    int m_margin = 3;
    QLabel* m_textLabel = nullptr;
    double m_scale = 1.0;
    QVBoxLayout* m_layout = nullptr;
};
