#pragma once

#include <QScrollArea>

// A scroll area whose content grows with it: when the area becomes wider or
// taller than before, the scrolled widget takes the new size.
class CCustomScrollArea : public QScrollArea
{
    Q_OBJECT

public:
    explicit CCustomScrollArea(QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int m_lastWidth = 0;
    int m_lastHeight = 0;
};
