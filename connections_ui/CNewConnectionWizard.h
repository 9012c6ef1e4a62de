#pragma once

#include <QJsonObject>
#include <QMap>
#include <QWizard>
#include <QWizardPage>

class QButtonGroup;
class QLineEdit;
class QRadioButton;
class QSpinBox;

// The type page: USB and Serial are hidden; Network is checked at first.
class CConnectionTypeSelectionPage : public QWizardPage
{
    Q_OBJECT

public:
    explicit CConnectionTypeSelectionPage(QWidget* parent = nullptr);
    int nextId() const override;
    // 0 serial, 1 USB, 2 network, 3 playback (by the checked button's text).
    int selectedConnectionType() const;
    void selectConnectionType(const QString& text);
    QButtonGroup* group() const { return m_group; }

private:
    QButtonGroup* m_group = nullptr;
    QMap<int, QString> m_texts;
};

// A page with one line edit that completes when its validator accepts it.
class CValidatedLinePage : public QWizardPage
{
    Q_OBJECT

public:
    CValidatedLinePage(const QString& prompt, const QString& field, const QString& pattern, int next,
                       QWidget* parent = nullptr);
    bool isComplete() const override;
    int nextId() const override { return m_next; }
    void cleanupPage() override {}
    QLineEdit* edit() const { return m_edit; }

private:
    QLineEdit* m_edit = nullptr;
    int m_next = -1;
};

// Holds the values of a new network or playback connection, one question per
// page. The new-connection page keeps one to carry the stored values between
// its steps and reads the network fields back; it presents the one-screen form
// instead of this wizard.
class CNewConnectionWizard : public QWizard
{
    Q_OBJECT

public:
    enum ePageId { eTypePage = 0, eAddressPage = 11, ePortPage = 12, eProtocolPage = 13, eFilePage = 14,
                   eRatePage = 15, eRepeatPage = 16 };

    explicit CNewConnectionWizard(QWidget* parent = nullptr);

    void selectConnectionType(const QString& text);
    void setNetworkData(const QJsonObject& network);
    void setPlaybackData(const QJsonObject& playback);

    CConnectionTypeSelectionPage* typePage() const { return m_typePage; }
    QSpinBox* rateBox() const { return m_rate; }
    QLineEdit* addressEdit() const { return m_addressPage->edit(); }
    QLineEdit* portEdit() const { return m_portPage->edit(); }
    QLineEdit* fileEdit() const { return m_fileEdit; }
    QRadioButton* tcpButton() const { return m_tcp; }
    QRadioButton* udpButton() const { return m_udp; }
    QRadioButton* repeatYesButton() const { return m_repeatYes; }

signals:
    void showAsConfigScreen(int connectionType);

public slots:
    void on_closeButton_clicked();
    void on_configButton_clicked();

private:
    CConnectionTypeSelectionPage* m_typePage = nullptr;
    CValidatedLinePage* m_addressPage = nullptr;
    CValidatedLinePage* m_portPage = nullptr;
    QLineEdit* m_fileEdit = nullptr;
    QSpinBox* m_rate = nullptr;
    QRadioButton* m_tcp = nullptr;
    QRadioButton* m_udp = nullptr;
    QRadioButton* m_repeatYes = nullptr;
    QRadioButton* m_repeatNo = nullptr;
};
