#pragma once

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
    QString name() const;
    QPushButton* removeButton() const { return m_removeButton; }

signals:
    void removeMessage();

public slots:
    void onUpdateRemoveIconStatus(bool bEnable);

private:
    QPushButton* m_removeButton = nullptr;
    QLabel* m_nameLabel = nullptr;
};
