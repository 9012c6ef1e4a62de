/*
 * Declares two step-by-step dialogs, one for a band-pass and one for a notch filter, and the pages
 * they are built from. Each wizard keeps pointers to its pages and hands them out through getters,
 * so its owner can reach the combo boxes, edits and labels directly. The signal page and the
 * frequency page types serve in both wizards. Filter bank data goes in through setters, and each
 * page that takes it keeps its own copy, so a changed bank has to be set again. A page's
 * isComplete() tells QWizard whether the user may go on.
 */
#pragma once

#include <QList>
#include <QStringList>
#include <QWizard>
#include <QWizardPage>

#include "CApplyFilterDialog.h"
#include "CCustomTitleBar.h"

// Forward declarations are enough because the classes below only store and return pointers to
// these widgets. Code that calls into a widget through one of the getters needs the full Qt
// header.
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Adds nothing to the base but its own type. Q_OBJECT gives it a class name of its own, which
// qobject_cast and type selectors in a style sheet go by.
class CBandPassWizardTitleBar : public CCustomTitleBar
{
    Q_OBJECT
public:
    explicit CBandPassWizardTitleBar(QWidget* parent = nullptr);
};

class CNotchFilterWizardTitleBar : public CCustomTitleBar
{
    Q_OBJECT
public:
    explicit CNotchFilterWizardTitleBar(QWidget* parent = nullptr);
};

// Step page: the signal to place the filter on.
class CSignalFrequencySelectionPage : public QWizardPage
{
    Q_OBJECT
public:
    CSignalFrequencySelectionPage();
    QComboBox* combo() const { return m_combo; }
    QPushButton* summaryButton() const { return m_summaryButton; }
signals:
    // A signal, despite the "on" in its name. The three step page types each declare it with the
    // same signature, so a wizard can handle it alike for all of them.
    void onSummaryScreen();
private:
    QComboBox* m_combo = nullptr;
    QPushButton* m_summaryButton = nullptr;
    double m_scale = 1.0;
};

// Step page: the band-pass cut-off frequency, or in a four-page wizard the
// notch centre frequency (then it also reports the band widths it allows).
class CCutOffFrequencySelectionPage : public QWizardPage
{
    Q_OBJECT
public:
    CCutOffFrequencySelectionPage();
    bool isComplete() const override;
    // This setter and the next only store a copy. Neither emits completeChanged(), so a page
    // already on display does not have its buttons re-evaluated by the call alone; set the data
    // before the page is shown.
    void setSignalTypes(const QList<CGPSDataHelper::eITBFrequencyType>& types) { m_types = types; }
    void setProgFiltBankData(const ProgFilterBank& bank) { m_bank = bank; }
    QLineEdit* lineEdit() const { return m_edit; }
    QLabel* titleLabel() const { return m_title; }
    QPushButton* summaryButton() const { return m_summaryButton; }
signals:
    void onSummaryScreen();
    // Declared const so that const members such as isComplete() can emit it. The slot of the same
    // name in CBandWidthSelectionPage takes the same argument.
    void sendValidBandWidths(QList<float> widths) const;
private:
    QLineEdit* m_edit = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_subTitle = nullptr;
    QPushButton* m_summaryButton = nullptr;
    QList<CGPSDataHelper::eITBFrequencyType> m_types;
    ProgFilterBank m_bank;
    double m_scale = 1.0;
};

// Summary page of the band-pass wizard: signal and cut-off in one row.
class CBandPassFilterSummaryPage : public QWizardPage
{
    Q_OBJECT
public:
    CBandPassFilterSummaryPage();
    // QWizard calls this when the page is reached with Next, not when the user comes back to it
    // with Back.
    void initializePage() override;
    bool isComplete() const override;
    void setProgFiltBankData(const ProgFilterBank& bank) { m_bank = bank; }
    void addSignalNames(const QStringList& names);
    void selectSignal(int index);
    QComboBox* combo() const { return m_combo; }
    QLineEdit* lineEdit() const { return m_edit; }
    QLabel* commandLabel() const { return m_command; }
    QLabel* errorLabel() const { return m_error; }
    QLabel* hintLabel() const { return m_hint; }
private:
    QComboBox* m_combo = nullptr;
    QLineEdit* m_edit = nullptr;
    QLabel* m_command = nullptr;
    ProgFilterBank m_bank;
    double m_scale = 1.0;
    QLabel* m_error = nullptr;
    QLabel* m_hint = nullptr;
};

// Step page of the notch wizard: the band width of the notch.
class CBandWidthSelectionPage : public QWizardPage
{
    Q_OBJECT
public:
    CBandWidthSelectionPage();
    // m_valid starts out empty, so the page holds the user back until a list with at least one
    // width is stored. QWizard asks again only on completeChanged(), so a change of m_valid needs
    // that signal to reach the buttons.
    bool isComplete() const override { return !m_valid.isEmpty(); }
    QComboBox* combo() const { return m_combo; }
    QPushButton* summaryButton() const { return m_summaryButton; }
signals:
    void onSummaryScreen();
public slots:
    void sendValidBandWidths(QList<float> widths);
private:
    QComboBox* m_combo = nullptr;
    QPushButton* m_summaryButton = nullptr;
    QList<float> m_valid;
    double m_scale = 1.0;
};

// Summary page of the notch wizard: signal, centre and band width in one row.
class CNotchFilterSummaryPage : public QWizardPage
{
    Q_OBJECT
public:
    CNotchFilterSummaryPage();
    void initializePage() override;
    bool isComplete() const override;
    void setProgFiltBankData(const ProgFilterBank& bank) { m_bank = bank; }
    QComboBox* signalCombo() const { return m_signal; }
    QLineEdit* lineEdit() const { return m_edit; }
    QComboBox* bandWidthCombo() const { return m_bandWidth; }
    QLabel* errorLabel() const { return m_error; }
    QLabel* hintLabel() const { return m_hint; }
private:
    QComboBox* m_signal = nullptr;
    QLineEdit* m_edit = nullptr;
    QComboBox* m_bandWidth = nullptr;
    ProgFilterBank m_bank;
    double m_scale = 1.0;
    QLabel* m_error = nullptr;
    QLabel* m_hint = nullptr;
};

// Wizard for a band-pass filter: signal (0), cut-off (1), summary (3).
class CBandPassFilterWizard : public QWizard
{
    Q_OBJECT
public:
    explicit CBandPassFilterWizard(QWidget* parent = nullptr);
    void setSignalNames(const QStringList& names);
    void setProgFiltBankData(const ProgFilterBank& bank);
    void setSummaryValue(float value);
    void setTitle(const QString& title);
    void showSummaryError(const QString& text);
    // Callers see only the base class. The inline conversion to it needs the complete title bar
    // type, so the title bar classes must stay defined above the wizards.
    CCustomTitleBar* titleBar() const { return m_titleBar; }
    CSignalFrequencySelectionPage* signalPage() const { return m_signalPage; }
    CCutOffFrequencySelectionPage* cutOffPage() const { return m_cutOffPage; }
    CBandPassFilterSummaryPage* summaryPage() const { return m_summaryPage; }
signals:
    void showAsSummaryScreen();
    void esClose();
public slots:
    void onTitleBarButtonClicked(int id);
    void onShowSummaryScreen();
protected:
    void resizeEvent(QResizeEvent* event) override;
private:
    CBandPassWizardTitleBar* m_titleBar = nullptr;
    // By default QWizard moves on to the next higher page id. Ids therefore have to rise in
    // visiting order but may leave a gap, as between 1 and 3 in this wizard.
    CSignalFrequencySelectionPage* m_signalPage = nullptr;
    CBandPassFilterSummaryPage* m_summaryPage = nullptr;
    CCutOffFrequencySelectionPage* m_cutOffPage = nullptr;
    double m_scale = 1.0;
};

// Wizard for a notch filter: signal (0), centre (1), band width (2), summary (3).
class CNotchFilterWizard : public QWizard
{
    Q_OBJECT
public:
    explicit CNotchFilterWizard(QWidget* parent = nullptr);
    void setSignalNames(const QStringList& names);
    void setProgFiltBankData(const ProgFilterBank& bank);
    void setBandWidths(const QList<float>& widths);
    void setSummaryValue(float value);
    // Goes by position, whereas setSummaryValue() takes the number itself: an index has a meaning
    // only for the list the combo box holds at the time of the call.
    void setSummaryBandWidthIndex(int index);
    void setSummarySignalIndex(int index);
    void setTitle(const QString& title);
    void showSummaryError(const QString& text);
    CCustomTitleBar* titleBar() const { return m_titleBar; }
    CSignalFrequencySelectionPage* signalPage() const { return m_signalPage; }
    CCutOffFrequencySelectionPage* centrePage() const { return m_centrePage; }
    CBandWidthSelectionPage* bandWidthPage() const { return m_bandWidthPage; }
    CNotchFilterSummaryPage* summaryPage() const { return m_summaryPage; }
signals:
    void showAsSummaryScreen();
    void esClose();
public slots:
    void onTitleBarButtonClicked(int id);
    void onShowSummaryScreen();
protected:
    void resizeEvent(QResizeEvent* event) override;
private:
    CNotchFilterWizardTitleBar* m_titleBar = nullptr;
    CSignalFrequencySelectionPage* m_signalPage = nullptr;
    CNotchFilterSummaryPage* m_summaryPage = nullptr;
    CCutOffFrequencySelectionPage* m_centrePage = nullptr;
    CBandWidthSelectionPage* m_bandWidthPage = nullptr;
    double m_scale = 1.0;
};

QString bandWidthText(float width);
