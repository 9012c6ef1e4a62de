#pragma once

#include <QWidget>

class CAttitudeMeter;
class QFrame;
class QLabel;
class QVBoxLayout;

// The attitude meter framed with the roll, pitch and azimuth values and their
// standard deviations: the left half of the INS dial tile's full view.
class CINSAttitudeMeterWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CINSAttitudeMeterWidget(QWidget* parent = nullptr);

    void setRoll(float degrees);
    void setPitch(float degrees);
    void setAzimuth(float degrees);
    void setRollStdDev(float degrees);
    void setPitchStdDev(float degrees);
    void setAzimuthStdDev(float degrees);
    // The three values read "N/A" and the deviations are emptied; the meter
    // keeps its angles.
    void showNotAvailable();

    CAttitudeMeter* meter() const { return m_meter; }
    QLabel* rollValue() const { return m_rollVal; }
    QLabel* pitchValue() const { return m_pitchVal; }
    QLabel* azimuthValue() const { return m_azimuthVal; }
    QLabel* rollStdDev() const { return m_rollStdVal; }
    QLabel* pitchStdDev() const { return m_pitchStdVal; }
    QLabel* azimuthStdDev() const { return m_azimuthStdVal; }

private:
    QFrame* m_dialFrame = nullptr;
    QVBoxLayout* m_dialLayout = nullptr;
    QLabel* m_rollVal = nullptr;
    QLabel* m_pitchVal = nullptr;
    QLabel* m_azimuthVal = nullptr;
    QLabel* m_rollStdVal = nullptr;
    QLabel* m_pitchStdVal = nullptr;
    QLabel* m_azimuthStdVal = nullptr;
    CAttitudeMeter* m_meter = nullptr;
};
