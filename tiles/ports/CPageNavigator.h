#pragma once

#include <QButtonGroup>
#include <QSize>
#include <QWidget>

class QFrame;
class QPushButton;
class QVBoxLayout;

// A row of a previous arrow, one dot per page and a next arrow; the current
// page's dot is blue. Knows nothing of tables: the owner sets the page count
// and redraws its rows on pageRequested. GUI thread only.
class CPageNavigator : public QWidget
{
    Q_OBJECT

public:
    explicit CPageNavigator(QWidget* parent = nullptr);

    // Builds the row for count pages and selects page 0 (emitting
    // pageRequested(0)); nothing happens when count is the current count.
    void setPageCount(int count);
    // The maximum size of every arrow and dot at the next build.
    void setButtonSize(const QSize& size);

signals:
    // The page just selected (0-based); also when it was already current.
    void pageRequested(int id);

private slots:
    void on_pagenavigationbutton_clicked(int id);
    void on_leftnavigationbutton_clicked();
    void on_rightnavigationbutton_clicked();

private:
    void buildRow();
    QPushButton* makeButton(const QIcon& icon);

    QPushButton* m_previousButton = nullptr;
    QPushButton* m_nextButton = nullptr;
    QVBoxLayout* m_topLayout = nullptr;
    QButtonGroup m_buttonGroup;
    int m_currentPage = 0;
    int m_previousPage = 0;
    int m_pageCount = 0;
    QFrame* m_frame = nullptr;
    QSize m_buttonSize{30, 30};
};
