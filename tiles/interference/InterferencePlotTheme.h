#pragma once

#include <QColor>
#include <QObject>
#include <QPen>
#include <QString>

#include "CGPSDataHelper.h"
#include "InterferenceConstants.h"

// Colours and pens of the interference plots, looked up by name. The theme
// named "default" exists from start-up and is what the plots use; derived
// themes override the virtual operations.
class InterferencePlotTheme : public QObject
{
    Q_OBJECT

public:
    explicit InterferencePlotTheme(const QString& name, QObject* parent = nullptr);

    virtual QColor widebandColor(CGPSDataHelper::eITBFrequencyType frequency) const;
    virtual QColor passbandColor(CGPSDataHelper::eITBFrequencyType frequency) const;
    virtual QColor postFilteredColor(CGPSDataHelper::eITBFrequencyType frequency) const;
    virtual QColor thresholdColor(InterferenceConstants::eITBThresholdLine line) const;
    virtual QPen thresholdPen(InterferenceConstants::eITBThresholdLine line) const;
    virtual QPen graphPen(CGPSDataHelper::eITBDataSource source, CGPSDataHelper::eITBFrequencyType frequency) const;
    virtual QColor backgroundColor() const;
    virtual QColor axisColor() const;
    virtual QColor tickLabelColor() const;
    virtual QColor pointerColor() const;

    // The trace colour of a data source; invalid for a source without trace.
    QColor sourceColor(CGPSDataHelper::eITBDataSource source, CGPSDataHelper::eITBFrequencyType frequency) const;

    // Registers this theme under its name unless a theme of that name exists.
    void registerTheme();
    QString name() const { return m_name; }

private:
    QString m_name;
};

// The registered theme of that name, or null. The registry does not own it.
InterferencePlotTheme* findInterferencePlotTheme(const QString& name);
