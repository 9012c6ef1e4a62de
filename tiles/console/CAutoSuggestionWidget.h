#pragma once

#include <QWidget>

class QListWidget;
#include <QListWidgetItem>
class QPushButton;

// The console's command suggestion popup. The console creates and wires it,
// but nothing fills it with entries or shows it yet.
class CAutoSuggestionWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CAutoSuggestionWidget(QWidget* parent = nullptr);

    QListWidget* listWidget() const { return m_list; }

signals:
    void itemClickedInSuggestion(QListWidgetItem* item);
    void setFocusAndTextForLineEdit(QString text);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QListWidget* m_list = nullptr;
    QPushButton* m_closeButton = nullptr;
};
