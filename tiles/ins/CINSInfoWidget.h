#pragma once

#include <QHash>
#include <QWidget>

#include "CINSDialData.h"

class QGridLayout;
class QLabel;

// The text panel of the INS dial tile's full view: position with deviations,
// velocities, heading, output offsets, position type, IMU, wheel sensor and
// time of the last INS snapshot.
class CINSInfoWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CINSInfoWidget(QWidget* parent = nullptr);

    void updateData(const CINSDialData& data);
    void showNotConfigured();

    // A label of the form by its object name (null for an unknown name).
    QLabel* label(const QString& objectName) const { return m_labels.value(objectName); }

private:
    QLabel* addLabel(const char* objectName, const QString& text);

    QGridLayout* m_gridLayout = nullptr;
    QHash<QString, QLabel*> m_labels;
};
