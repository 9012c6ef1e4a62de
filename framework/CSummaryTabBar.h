#pragma once

#include <QTabBar>
#include <QVariant>

// Tab bar of the wizard's summary view. Its tab texts name position modes; the
// wizard stores the mode of the chosen tab under modeKey().
class CSummaryTabBar : public QTabBar
{
    Q_OBJECT

public:
    explicit CSummaryTabBar(QWidget* parent = nullptr);

    // "selectedPositionMode"
    static QString modeKey();
    // "RTK" 1, "MERIDEX" 2, "PSRDIFF" 3, "SBAS" 4 (case-sensitive); otherwise invalid.
    static QVariant modeForTabText(const QString& text);
};
