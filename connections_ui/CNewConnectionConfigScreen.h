#pragma once

#include <functional>

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QPair>
#include <QStringList>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QWidget>

class QButtonGroup;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QValidator;

// The small window in which the user enters a new network connection
// (address, port, TCP or UDP) or a playback file (file, rate, repeat). It
// validates the entries, enables Connect and emits createNewConnection(); the
// new-connection page creates the connection.
class CNewConnectionConfigScreen : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kMinimumRate = 10;
    static constexpr int kMaximumRate = 1000;

    explicit CNewConnectionConfigScreen(QWidget* parent = nullptr);

    // The style of a playback rate box: `boxRule` for the box itself, and
    // step buttons with arrows, sized for the screen scale.
    static QString rateBoxStyleSheet(const QString& boxRule, double scale);

    void setFormTitle(const QString& title);
    void setNetworkData(const QJsonObject& network);
    void setPlaybackData(const QJsonObject& playback);
    void selectConnectionType(int type);
    void setMoveArea(const QPoint& origin, const QSize& size);

    // 2 network, 3 playback, otherwise 0.
    int selectedType() const;
    QString ipAddress() const;
    QString port() const;
    bool isTcp() const;
    QString filePath() const;
    int rate() const;
    bool isRepeat() const;

    QLineEdit* ipAddressEdit() const { return m_ipAddress; }
    QLineEdit* portEdit() const { return m_port; }
    QLineEdit* fileEdit() const { return m_fileEdit; }
    QSpinBox* rateBox() const { return m_rate; }
    QRadioButton* tcpButton() const { return m_tcp; }
    QRadioButton* udpButton() const { return m_udp; }
    QRadioButton* repeatYesButton() const { return m_repeatYes; }
    QRadioButton* repeatNoButton() const { return m_repeatNo; }
    QPushButton* connectButton() const { return m_connectButton; }
    QPushButton* browseButton() const { return m_browseButton; }
    QFrame* networkFrame() const { return m_networkFrame; }
    QFrame* playbackFrame() const { return m_playbackFrame; }
    QLabel* titleLabel() const { return m_titleLabel; }
    // Under the address and the port: the valid range, shown while the entry is refused.
    QLabel* ipAddressHint() const { return m_ipAddressHint; }
    QLabel* portHint() const { return m_portHint; }
    // Whether the address or the port is refused: it can no longer become valid by typing on.
    bool isIpAddressRefused() const;
    bool isPortRefused() const;
    // Test seam: what the file dialog answers; an empty function restores the dialog.
    void setFileChooser(std::function<QString(const QString& startFolder)> chooser) { m_fileChooser = std::move(chooser); }

signals:
    void createNewConnection();
    void showAsWizard(bool showAsWizard);

public slots:
    void selectButtonChecked(int id);
    void on_closeButton_clicked();
    void on_wizardButton_clicked();
    void on_connectButton_clicked();
    void on_browseButton_clicked();
    void on_cancelButton_clicked();
    void on_network_clicked();
    void on_playback_clicked();
    void on_networkIpAddress_textChanged(QString text);
    void on_networkPort_textChanged(QString text);
    void on_playbackFileLineEdit_textChanged(QString text);
    void on_spinBoxValueChanged(int value);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildForm();
    void updateConnectButton();
    // Frames a refused entry in red and shows its range; a valid or unfinished one looks normal.
    void markEntry(QLineEdit* edit, QLabel* hint, bool refused);

    QButtonGroup* m_typeGroup = nullptr;
    double m_scale = 1.0;
    int m_pressX = 0;
    int m_pressY = 0;
    QPoint m_moveOrigin;
    QSize m_moveSize;
    QString m_storedFilePath;
    std::function<QString(const QString&)> m_fileChooser;

    QLabel* m_titleLabel = nullptr;
    QPushButton* m_wizardButton = nullptr;
    QPushButton* m_closeButton = nullptr;
    QFrame* m_typeFrame = nullptr;
    QRadioButton* m_serial = nullptr;
    QRadioButton* m_usb = nullptr;
    QRadioButton* m_network = nullptr;
    QRadioButton* m_playback = nullptr;
    QFrame* m_networkFrame = nullptr;
    QLineEdit* m_ipAddress = nullptr;
    QLineEdit* m_port = nullptr;
    QLabel* m_ipAddressHint = nullptr;
    QLabel* m_portHint = nullptr;
    // The entries are checked, never filtered: what the user typed stays as typed.
    QValidator* m_ipAddressValidator = nullptr;
    QValidator* m_portValidator = nullptr;
    QRadioButton* m_tcp = nullptr;
    QRadioButton* m_udp = nullptr;
    QFrame* m_playbackFrame = nullptr;
    QLineEdit* m_fileEdit = nullptr;
    QPushButton* m_browseButton = nullptr;
    QSpinBox* m_rate = nullptr;
    QRadioButton* m_repeatYes = nullptr;
    QRadioButton* m_repeatNo = nullptr;
    QPushButton* m_connectButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
};

// The device preferences file ("TarvikGlobalDeivcePreferences.orv"): a root
// `TarvikGlobalDevicePreferences` with one element per preference.
namespace DevicePreferences {

const char* const kRootTag = "TarvikGlobalDevicePreferences";

// The file's elements of these names; false (and nothing read) when the file
// is missing, empty, unreadable or does not parse.
bool read(const QString& path, const QStringList& names, QMap<QString, QString>& values);
// Sets each element's text (creating missing elements under the root) and
// writes the file only when a text changed. A file that holds more than
// blanks and does not parse, or cannot be opened, is left untouched. True when
// written.
bool write(const QString& path, const QList<QPair<QString, QString>>& values);

} // namespace DevicePreferences
