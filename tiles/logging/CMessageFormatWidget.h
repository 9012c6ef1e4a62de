#pragma once

#include <QWidget>

class QComboBox;

// The format choice of a log entry row: "Binary" and "Ascii", or "Ascii"
// alone for logs that exist only as text.
class CMessageFormatWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kNoFormat = 4;

    explicit CMessageFormatWidget(bool asciiOnly, QWidget* parent = nullptr);

    // The MessageType of the current item; kNoFormat without one.
    int format() const;
    void selectFormat(int format);
    QComboBox* formatCombo() const { return m_formatCombo; }

signals:
    void formatChanged();

private:
    bool m_asciiOnly = false;
    QComboBox* m_formatCombo = nullptr;
    double m_scale = 1.0;
};
