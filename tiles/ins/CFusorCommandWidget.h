#pragma once

#include <QWidget>

#include "IAbstractFusorCommandWidget.h"

class CCommandHelpDialog;
class QGroupBox;
class QToolButton;

// What every INS command editor shares: the command id, the help balloon (a
// top-level window of its own that the host places and shows beside the help
// button) and the closing of that balloon when focus leaves the editor, the
// editor hides, or a mouse press or wheel turn reaches it.
class CFusorCommandWidget : public QWidget, public IAbstractFusorCommandWidget
{
    Q_OBJECT
    Q_INTERFACES(IAbstractFusorCommandWidget)

public:
    CFusorCommandWidget(short commandId, QWidget* parent);
    ~CFusorCommandWidget() override;

    void setCommandId(short id) override { m_commandId = id; }
    short commandId() const override { return m_commandId; }

    CCommandHelpDialog* helpDialog() const { return m_helpDialog; }
    QToolButton* helpButton() const { return m_helpButton; }

signals:
    void toShowHelpDialogBesideButton(QToolButton* button, CCommandHelpDialog* dialog);

protected:
    // The help button: "...", auto-raise, the help icon at 25 x 25, checkable.
    QToolButton* createHelpButton(const QString& objectName);
    // The editor's own group box: 14 points, grey rounded frame, the title
    // centred at the top and shifted by the given right offset.
    QGroupBox* createGroupBox(const QString& objectName, const QString& title, const QString& rightOffset);
    // Sizes the balloon from one sample line and a line count, gives it the
    // text and asks the host to show it (checked) or hides it (unchecked).
    void showHelp(bool checked, const QString& sampleLine, double widthFactor, int lines, const QString& text);

    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

    double m_scale = 1.0;

private:
    void closeHelp();

    short m_commandId = 0;
    CCommandHelpDialog* m_helpDialog = nullptr;
    QToolButton* m_helpButton = nullptr;
};

// A caption under an input, in dark grey.
class QLabel;
QLabel* createFusorCaption(const QString& objectName, const QString& text, QWidget* parent);
