#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QWidget>

#include "CConstellationData.h"
#include "CGPSDataHelper.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QSlider;
class QSpinBox;
class QTimer;

// The full view's elevation-mask strip: one slider and spin box per system,
// GPS, GLONASS, Galileo, SBAS, QZSS, BeiDou and NavIC. Sends ELEVATIONCUTOFF
// through sendecutoffcommand, at most one per second, and the last values
// about a second after the user stops. GUI thread only; the throttle's
// interval follows CTimeScale.
class CConstellationMaskAngleWidget : public QWidget
{
    Q_OBJECT

public:
    // Rows in their on-screen order.
    enum eRow : int
    {
        eGpsRow = 0,
        eGloRow,
        eGalRow,
        eSbasRow,
        eQzssRow,
        eBdsRow,
        eNavicRow,
        eRowCount
    };
    static constexpr int kThrottleMs = 1000;
    static constexpr int kMinimumAngle = -90;
    static constexpr int kMaximumAngle = 90;

    explicit CConstellationMaskAngleWidget(QWidget* parent = nullptr);

    // Show an angle without sending anything.
    void setGpsMaskAngle(int angle) { showAngle(eGpsRow, angle); }
    void setGloMaskAngle(int angle) { showAngle(eGloRow, angle); }
    void setGalMaskAngle(int angle) { showAngle(eGalRow, angle); }
    void setSbasMaskAngle(int angle) { showAngle(eSbasRow, angle); }
    void setQzssMaskAngle(int angle) { showAngle(eQzssRow, angle); }
    void setBdsMaskAngle(int angle) { showAngle(eBdsRow, angle); }
    void setNavicMaskAngle(int angle) { showAngle(eNavicRow, angle); }
    // The receiver's reported angle of a system: shown truncated and taken as
    // the angle the receiver already has, so the resend check never sends it.
    // A row with a pending edit keeps the user's value, which is still sent.
    void setReportedMaskAngle(CGPSDataHelper::eSatSystem system, float angle);

    QMap<CGPSDataHelper::eSatSystem, qreal> maskAngles();
    void setSupportedSystems(const QMap<int, bool>& systems) { m_supportedSystems = systems; }
    void applySupportedSystems();
    void setReadOnly();

    // For tests: the widgets of a row.
    QSpinBox* spinBox(int row) const { return m_rows.at(row).spinBox; }
    QSlider* slider(int row) const { return m_rows.at(row).slider; }
    QLabel* nameLabel(int row) const { return m_rows.at(row).name; }
    QList<QWidget*> rowWidgets(int row) const;
    bool isThrottling() const;

signals:
    void sendecutoffcommand(QString& command);

public slots:
    void sendECutOffGPS(int value) { sendRow(eGpsRow, value); }
    void sendECutOffGLO(int value) { sendRow(eGloRow, value); }
    void sendECutOffGAL(int value) { sendRow(eGalRow, value); }
    void sendECutOffQZSS(int value) { sendRow(eQzssRow, value); }
    void sendECutOffBDS(int value) { sendRow(eBdsRow, value); }
    void sendECutOffSBAS(int value) { sendRow(eSbasRow, value); }
    void sendECutOffNAVIC(int value) { sendRow(eNavicRow, value); }
    void checkMaskAngleUpdate();
    void onGpsMaskAngleChange(int value) { followValue(eGpsRow, value); }
    void onGloMaskAngleChange(int value) { followValue(eGloRow, value); }
    void onGalMaskAngleChange(int value) { followValue(eGalRow, value); }
    void onQzssMaskAngleChange(int value) { followValue(eQzssRow, value); }
    void onSbasMaskAngleChange(int value) { followValue(eSbasRow, value); }
    void onBdsMaskAngleChange(int value) { followValue(eBdsRow, value); }
    void onNAVICMaskAngleChange(int value) { followValue(eNavicRow, value); }
    void onGpsSliderReleased() { sendSlider(eGpsRow); }
    void onGloSliderReleased() { sendSlider(eGloRow); }
    void onGalSliderReleased() { sendSlider(eGalRow); }
    void onQzssSliderReleased() { sendSlider(eQzssRow); }
    void onSbasSliderReleased() { sendSlider(eSbasRow); }
    void onBdsSliderReleased() { sendSlider(eBdsRow); }
    void onNAVICSliderReleased() { sendSlider(eNavicRow); }

private:
    struct Row
    {
        CGPSDataHelper::eSatSystem system;
        int receiverCode;
        QLabel* name = nullptr;
        QSpinBox* spinBox = nullptr;
        QSlider* slider = nullptr;
        QLabel* minimum = nullptr;
        QLabel* maximum = nullptr;
    };

    void buildForm();
    void showAngle(int row, int angle);
    void followValue(int row, int value);
    void sendRow(int row, int value);
    void sendSlider(int row);
    // Sends a row's angle at once when the throttle is idle; otherwise the
    // row's edit stays pending for the resend check. Returns whether it sent.
    bool sendElevationCutoff(int row, float angle);

    QTimer* m_throttle = nullptr;
    // What the receiver has of each row: the last angle this editor sent by
    // the resend check, or the angle the receiver reported.
    float m_lastSentAngles[eRowCount] = {0, 0, 0, 0, 0, 0, 0};
    // Rows whose shown value the user set and the throttle has held back: a
    // report from the receiver does not overwrite them.
    bool m_pending[eRowCount] = {false, false, false, false, false, false, false};
    QMap<int, bool> m_supportedSystems;
    QMap<CGPSDataHelper::eSatSystem, qreal> m_maskAngles;
    QList<Row> m_rows;
    QGroupBox* m_group = nullptr;
};

// The large size's elevation-mask editor: a combo box of the systems the
// receiver reported and one spin box; every change of the spin box sends at
// once, for the system chosen. While no system is listed the spin box is
// disabled and nothing is sent. GUI thread only.
class CConstellationXLargeMaskAngleWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CConstellationXLargeMaskAngleWidget(QWidget* parent = nullptr);

    void setMaskAngles(const CConstellationData& data);
    QMap<CGPSDataHelper::eSatSystem, qreal> maskAngles() const { return m_maskAngles; }
    void setSupportedSystems(const QMap<int, bool>& systems);
    void setReadOnly();

    QComboBox* comboBox() const { return m_comboBox; }
    QSpinBox* spinBox() const { return m_spinBox; }

signals:
    void sendecutoffcommand(QString& command);

public slots:
    void on_constellationCombobox_currentIndexChanged(int index);
    void frameEcutoffCommand(int value);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // The chosen system, -1 while none is listed.
    int currentSystem() const;
    void followSystems();

    bool m_readOnly = false;
    double m_scale = 1.0;
    QComboBox* m_comboBox = nullptr;
    QSpinBox* m_spinBox = nullptr;
    QLabel* m_constellationLabel = nullptr;
    QLabel* m_angleLabel = nullptr;
    QMap<CGPSDataHelper::eSatSystem, qreal> m_maskAngles;
    QMap<int, int> m_receiverCodes;
};
