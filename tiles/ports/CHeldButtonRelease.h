#pragma once

#include <QObject>

class QWidget;

// The port tables' editors miss the release of a mouse button that was held
// while the pointer came into their page, and stay in their pressed state.
// Installed on a page, this hands the page one left-button release at the
// first pointer move after each entry. Owned by the page. GUI thread only.
class CHeldButtonRelease : public QObject
{
    Q_OBJECT

public:
    static void install(QWidget* page);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit CHeldButtonRelease(QWidget* page);

    bool m_pointerEntered = false;
};
