#pragma once

#include <QFrame>
#include <QList>

class CClickableLabel;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;

// The framed pop-up the full view shows beside the mouse: lines of text and,
// when interactive, a "Click Here" link that starts a filter for the range.
class CCustomToolTip : public QFrame
{
    Q_OBJECT

public:
    explicit CCustomToolTip(QWidget* parent = nullptr);
    ~CCustomToolTip() override;

    void hideNow(bool force);
    void setPointSize(int pointSize) { m_pointSize = pointSize; }
    void setText(const QString& text, bool interactive);
    bool isHovered() const { return m_hovered; }
    QList<QLabel*> lineLabels() const { return m_labels; }
    QVBoxLayout* mainLayout() const { return m_mainLayout; }

    static const QString& emptyLineMarker();

signals:
    void onInteractiveToolTipClicked();

public slots:
    void hideIT();

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QList<QLabel*> m_labels;
    QVBoxLayout* m_mainLayout = nullptr;
    QHBoxLayout* m_linkRow = nullptr;
    CClickableLabel* m_link = nullptr;
    QLabel* m_linkText = nullptr;
    int m_pointSize = 0;
    bool m_hovered = false;
};
