#pragma once

#include <QVariantMap>

class QTabWidget;

// The tab a tile's tabbed view showed, carried to the tile made again after a
// reset or a lost link. The old tile gives state() as (part of) its kept
// state; the new one hands that state to restore() and calls applyTo() once
// its tabs are there (right away, or when the receiver's report made them).
// The tab then becomes current as if the user chose it, so the page fills
// from the reports as a chosen page does. GUI thread only.
class CKeptTab
{
public:
    // The tab still waiting to be applied, else the current tab of `tabs`:
    // a tile replaced again before its tabs were made passes its kept tab on.
    QVariantMap state(const QTabWidget* tabs) const;
    void restore(const QVariantMap& state);
    // Makes the kept tab current when `tabs` has it; the tab is kept until
    // then. False while there is a kept tab not yet applied.
    bool applyTo(QTabWidget* tabs);

private:
    int m_tab = -1;
};
