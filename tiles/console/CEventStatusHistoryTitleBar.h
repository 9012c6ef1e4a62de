#pragma once

#include <QList>
#include <QMetaType>

#include "CCustomTitleBar.h"

class QAction;
class QMenu;

// Status kinds of the event history's filter.
enum filterStatusType { eAllStatus = 0, eGoodStatus = 1, eWarningStatus = 2, eErrorStatus = 3 };
Q_DECLARE_METATYPE(filterStatusType)
Q_DECLARE_METATYPE(QList<filterStatusType>)

// The event history panel's title bar: title "Event History", the filter
// menu (All, Good, Warning, Error), the search box, the menu with New File and
// Change File Name, Clear and Close. Its parent must be the panel, whose
// filterStatus, createNewFile and changeFileName it connects to. GUI thread
// only.
class CEventStatusHistoryTitleBar : public CCustomTitleBar
{
    Q_OBJECT

public:
    static constexpr int kButtonMask = eMenu | eFilter | eClear | eClose;   // 8332

    explicit CEventStatusHistoryTitleBar(QWidget* parent);

    // Checks the entries of a loaded filter; emits nothing.
    void setFilterChecks(const QList<filterStatusType>& filter);
    QList<filterStatusType> filterList() const { return m_filter; }
    QAction* filterAction(filterStatusType kind) const { return m_actions.value(int(kind)); }
    QMenu* filterMenu() const { return m_filterMenu; }
    QMenu* fileMenu() const { return m_fileMenu; }
    QAction* newFileAction() const { return m_newFile; }
    QAction* changeFileNameAction() const { return m_changeFileName; }

signals:
    void filterStatusChanged(QList<filterStatusType> filter);

public slots:
    void filterStatus(QAction* action);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QList<QAction*> m_actions;   // All, Good, Warning, Error
    QList<filterStatusType> m_filter;
    QMenu* m_filterMenu = nullptr;
    QMenu* m_fileMenu = nullptr;
    QAction* m_newFile = nullptr;
    QAction* m_changeFileName = nullptr;
};

// The title bars of the two dialogs: the Close button alone, title centred.
class CEventStatusHistoryNewFileTitleBar : public CCustomTitleBar
{
    Q_OBJECT

public:
    explicit CEventStatusHistoryNewFileTitleBar(QWidget* parent);
};

class CEventStatusHistoryChangeFileNameTitleBar : public CCustomTitleBar
{
    Q_OBJECT

public:
    explicit CEventStatusHistoryChangeFileNameTitleBar(QWidget* parent);

private:
    double m_scale = 1.0;
};
