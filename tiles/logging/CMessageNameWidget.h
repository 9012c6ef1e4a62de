#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

// The name cell of a log entry row with its red remove button.
class CMessageNameWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CMessageNameWidget(QWidget* parent = nullptr);

    void setName(const QString& name);
    // The whole name; shownName() is what the cell has room for.
    QString name() const;
    QString shownName() const;
    QPushButton* removeButton() const { return m_removeButton; }

signals:
    void removeMessage();

public slots:
    void onUpdateRemoveIconStatus(bool bEnable);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void elideName();

    QString m_name;
    QPushButton* m_removeButton = nullptr;
    QLabel* m_nameLabel = nullptr;
};
