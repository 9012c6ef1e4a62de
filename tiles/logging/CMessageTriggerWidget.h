#pragma once

#include <QStringList>
#include <QWidget>

class QComboBox;
class QCompleter;
class QLineEdit;

// The trigger and period editor of a log entry row: ONTIME takes a period
// (a whole number of seconds, 1 to 9999999), every other trigger none.
class CMessageTriggerWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CMessageTriggerWidget(QWidget* parent = nullptr);

    // One item per display text, carrying its TriggerType.
    void setTriggers(const QStringList& triggers);
    void selectTrigger(int trigger);
    // -1 without a current item.
    int triggerType() const;
    void setPeriodSuggestions(const QStringList& periods);
    QString periodText() const;
    void setPeriodText(const QString& text);
    void disablePeriod();

    QComboBox* triggerCombo() const { return m_triggerCombo; }
    QLineEdit* periodField() const { return m_periodField; }

signals:
    void dataChanged();

public slots:
    void onTriggerTypeChanged(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QComboBox* m_triggerCombo = nullptr;
    QLineEdit* m_periodField = nullptr;
    QCompleter* m_completer = nullptr;
    double m_scale = 1.0;
};
