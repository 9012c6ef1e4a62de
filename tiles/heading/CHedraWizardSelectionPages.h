/*
 * Declares the pages that lead the user through a heading setup, each naming its neighbours by
 * page id. The path runs from page 0 to page 1 and parts there: the master branch starts at page 2
 * and takes in pages 4, 5 and 6, the rover branch takes 7, 8 and 9, and both lead on to page 10.
 * CHedraWizardPage supplies the common form, while two intermediate bases let master and rover
 * pages share code, told apart by field key and master flag. Ids, step numbers and caption maps
 * are kept separately, so adding a page means changing them together.
 */
#pragma once

#include <QMap>
#include <QPointer>
#include <QStringList>

#include "CCustomWizardPage.h"

#include "CConfig.h"
// Forward declarations are enough for widgets held by plain pointer. CConfig needs its full
// header, because assigning to the QPointer in setConnection() converts the pointer to QObject*.
class QComboBox;
class QLabel;
class QRadioButton;
class QVBoxLayout;

// Step captions of the heading wizard's paths, numbered from 1.
namespace HedraWizardSteps {
// Each map has to agree with the stepCount() and currentStep() of the pages that return it: 3
// captions here, 7 on the moving master path and 6 on the rover path.
QMap<int, QString> automaticPath();   // System, Mode, Review Summary
QMap<int, QString> movingMasterPath();
QMap<int, QString> staticMasterPath();
QMap<int, QString> roverPath();
QMap<int, QString> dualAntennaSwitchPath();
QMap<int, QString> dualAntennaRatePath();
} // namespace HedraWizardSteps

// A heading wizard page with the common form: a centred title, an optional
// subtitle, and the page's own content in the middle column.
class CHedraWizardPage : public CCustomWizardPage
{
    Q_OBJECT
public:
    explicit CHedraWizardPage(QWidget* wizard);
    ~CHedraWizardPage() override;

    // Reports the page as complete whatever it contains, so a page that needs input before the
    // user moves on has to override this.
    bool isComplete() const override { return true; }

protected:
    void buildTitles(const QString& title, const QString& subTitle, int subTitlePointSize);
    // A radio button followed by a horizontal line in the middle column.
    QRadioButton* addChoice(const QString& objectName, const QString& text, const QString& lineName);
    QComboBox* addComboBox(const QString& objectName);
    void finishForm();
    // The wizard's field store value of a key, as text.
    QString wizardText(const QString& key) const;
    bool isVisited() const;

    QLabel* m_pageTitle = nullptr;
    QLabel* m_subTitle = nullptr;
    QVBoxLayout* m_column = nullptr;
};

class CSelectHedraSystemPage : public CHedraWizardPage
{
    Q_OBJECT
public:
    static constexpr int kPageId = 0;
    explicit CSelectHedraSystemPage(QWidget* wizard);

    // The system choice does not alter the next page; master and rover part only at page 1, whose
    // nextId() is computed.
    int nextId() const override { return 1; }
    // No page has the id -1, which marks this as the start of the wizard.
    int previousId() const override { return -1; }
    int stepCount() const override { return 3; }
    int currentStep() const override { return 1; }
    QMap<int, QString> stepNames() const override { return HedraWizardSteps::automaticPath(); }
    void updatePage(const QVariant& wizardData) override;
    virtual void initializeFields();

private slots:
    // These slot names fit Qt's on_<object>_<signal> pattern. Where slots are connected by name,
    // the button's object name and the slot name must change together, since a mismatch shows up
    // only at run time.
    void on_rb_masterSystem_clicked(bool checked);
    void on_rb_roverSystem_clicked(bool checked);

private:
    void select(const QString& value);
    QRadioButton* m_master = nullptr;
    QRadioButton* m_rover = nullptr;
};

class CHedraWizardConfigModePage : public CHedraWizardPage
{
    Q_OBJECT
public:
    static constexpr int kPageId = 1;
    explicit CHedraWizardConfigModePage(QWidget* wizard);

    // The branching point of the wizard: pages 2 and 7 both name page 1 as their predecessor, so
    // the result has to lead to the master or the rover branch in step with that.
    int nextId() const override;
    int previousId() const override { return 0; }
    int stepCount() const override { return 3; }
    int currentStep() const override { return 2; }
    QMap<int, QString> stepNames() const override { return HedraWizardSteps::automaticPath(); }
    void updatePage(const QVariant& wizardData) override;
    virtual void initializeFields() {}

private slots:
    void on_rb_yes_clicked(bool checked);
    void on_rb_no_clicked(bool checked);

private:
    QRadioButton* m_yesButton = nullptr;
    QRadioButton* m_noButton = nullptr;
    // The two flags start as opposites, with yes as the initial answer.
    bool m_yes = true;
    bool m_no = false;
};

class CMovingBaseStationPage : public CHedraWizardPage
{
    Q_OBJECT
public:
    static constexpr int kPageId = 2;
    explicit CMovingBaseStationPage(QWidget* wizard);

    int nextId() const override;
    int previousId() const override { return 1; }
    // Counts the moving master path: this page is step 3, the port page 4, the corrections page 5
    // and the baud rate page 6, which leaves step 7 for page 10.
    int stepCount() const override { return 7; }
    int currentStep() const override { return 3; }
    QMap<int, QString> stepNames() const override { return HedraWizardSteps::movingMasterPath(); }
    void updatePage(const QVariant& wizardData) override;
    virtual void initializeFields();

private slots:
    void on_rb_yes_clicked(bool checked);
    void on_rb_no_clicked(bool checked);

private:
    QRadioButton* m_yesButton = nullptr;
    QRadioButton* m_noButton = nullptr;
};

// The corrections-type pages of master (5) and rover (8).
class CHedraCorrectionsTypePage : public CHedraWizardPage
{
    Q_OBJECT
public:
    // The key names the wizard field the page works on, which lets one class serve both the master
    // and the rover field.
    CHedraCorrectionsTypePage(QWidget* wizard, const QString& key);
    void updatePage(const QVariant& wizardData) override;
    virtual void initializeFields();

protected:
    QString m_movingBaseAnswer;
    bool m_isMaster = false;

private slots:
    void on_rb_orvanex_clicked();
    void on_rb_rtca_clicked();

private:
    QString m_key;
    QRadioButton* m_orvanex = nullptr;
    QRadioButton* m_rtca = nullptr;
};

class CSelectMasterCorrectionsTypePage : public CHedraCorrectionsTypePage
{
    Q_OBJECT
public:
    static constexpr int kPageId = 5;
    explicit CSelectMasterCorrectionsTypePage(QWidget* wizard);
    int nextId() const override { return 6; }
    int previousId() const override { return 4; }
    // Computed rather than constant, unlike on the rover page, because a master setup can follow
    // the moving or the static path and their steps differ.
    int stepCount() const override;
    int currentStep() const override;
    QMap<int, QString> stepNames() const override;
};

class CSelectRoverCorrectionsTypePage : public CHedraCorrectionsTypePage
{
    Q_OBJECT
public:
    static constexpr int kPageId = 8;
    explicit CSelectRoverCorrectionsTypePage(QWidget* wizard);
    int nextId() const override { return 9; }
    int previousId() const override { return 7; }
    int stepCount() const override { return 6; }
    int currentStep() const override { return 4; }
    QMap<int, QString> stepNames() const override { return HedraWizardSteps::roverPath(); }
};

// The list pages: master and rover port (4, 7), master and rover baud rate (6, 9).
class CHedraListPage : public CHedraWizardPage
{
    Q_OBJECT
public:
    CHedraListPage(QWidget* wizard, const QString& key, const QString& comboName, bool isMaster);
    // Only stores the pointer; a list already on show is not refreshed by this call.
    void setConnection(CConfig* connection) { m_connection = connection; }
    virtual void initializeFields();
    QComboBox* comboBox() const { return m_combo; }
    // The baud rates offered for a receiver family (generation 7 has fewer).
    static QStringList baudRatesOfFamily(int receiverFamily);

    static const QStringList serialBaudRatesFull;
    static const QStringList serialBaudRatesGen7;

protected:
    // The first steps of every showing; false when the page must stop there.
    bool beginUpdate();
    // Shared by the master and rover port pages, whose updatePage() overrides do nothing but
    // forward to it.
    void fillPorts(const QVariant& wizardData);
    void fillBaudRates();
    int masterStepCount() const;
    // Takes the step number the page has on the moving path, 4 for the port page and 6 for the
    // baud rate page, from which the number for the current path is worked out.
    int masterCurrentStep(int movingStep) const;
    QMap<int, QString> masterStepNames() const;

    // QPointer turns null when the CConfig object is destroyed, so test it before each use instead
    // of keeping a raw copy.
    QPointer<CConfig> m_connection;
    QString m_movingBaseAnswer;
    bool m_visited = false;
    bool m_isMaster = false;
    // QMap iterates in ascending key order, not in the order of insertion.
    QMap<int, QString> m_portMap;

private:
    // Not declared as a slot, so connect it by member pointer or lambda; a string-based SLOT()
    // connection would fail at run time.
    void onTextChanged(const QString& text);
    QString m_key;
    QComboBox* m_combo = nullptr;
};

class CSelectMasterPortPage : public CHedraListPage
{
    Q_OBJECT
public:
    static constexpr int kPageId = 4;
    explicit CSelectMasterPortPage(QWidget* wizard);
    int nextId() const override { return 5; }
    // Computed, while the other list pages return a constant, because the page before this one
    // depends on the path taken. It must mirror the nextId() of the pages that lead here.
    int previousId() const override;
    int stepCount() const override { return masterStepCount(); }
    int currentStep() const override { return masterCurrentStep(4); }
    QMap<int, QString> stepNames() const override { return masterStepNames(); }
    void updatePage(const QVariant& wizardData) override { fillPorts(wizardData); }
};

class CSelectMasterPortBaudRatePage : public CHedraListPage
{
    Q_OBJECT
public:
    static constexpr int kPageId = 6;
    explicit CSelectMasterPortBaudRatePage(QWidget* wizard);
    // The master branch ends here and joins the rover branch, whose last page also returns 10, so
    // page 10 has to handle either role.
    int nextId() const override { return 10; }
    int previousId() const override { return 5; }
    int stepCount() const override { return masterStepCount(); }
    int currentStep() const override { return masterCurrentStep(6); }
    QMap<int, QString> stepNames() const override { return masterStepNames(); }
    void updatePage(const QVariant&) override { fillBaudRates(); }
};

class CSelectRoverPortPage : public CHedraListPage
{
    Q_OBJECT
public:
    static constexpr int kPageId = 7;
    explicit CSelectRoverPortPage(QWidget* wizard);
    int nextId() const override { return 8; }
    int previousId() const override { return 1; }
    int stepCount() const override { return 6; }
    // The rover branch continues the numbering after System and Mode: port is step 3, corrections
    // type 4 and baud rate 5, leaving 6 for page 10.
    int currentStep() const override { return 3; }
    QMap<int, QString> stepNames() const override { return HedraWizardSteps::roverPath(); }
    void updatePage(const QVariant& wizardData) override { fillPorts(wizardData); }
};

class CSelectRoverPortBaudRatePage : public CHedraListPage
{
    Q_OBJECT
public:
    static constexpr int kPageId = 9;
    explicit CSelectRoverPortBaudRatePage(QWidget* wizard);
    int nextId() const override { return 10; }
    int previousId() const override { return 8; }
    int stepCount() const override { return 6; }
    int currentStep() const override { return 5; }
    QMap<int, QString> stepNames() const override { return HedraWizardSteps::roverPath(); }
    // The wizard data is ignored; fillBaudRates() takes no argument and has to find what it needs
    // through the page itself.
    void updatePage(const QVariant&) override { fillBaudRates(); }
};
