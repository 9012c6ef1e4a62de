#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class QComboBox;

// The destination choice of a log entry row: the local PC file, on-board
// logging, or one of the receiver's ports.
class CLogDestinationWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CLogDestinationWidget(QWidget* parent = nullptr);

    // Clears the choice; a non-empty text becomes the local-file item.
    void setLocalFile(const QString& text);
    void addOnBoard();
    // Ports without a name in the log port table are skipped.
    void setPorts(const QList<int>& portIds);
    // The PortIdentifier of the current item; 0 without one.
    int destination() const;
    void selectDestination(int portId);
    // Shows the file name of `path`; its canonical form is the tool tip.
    void setLocalFileName(const QString& path);
    // Shows a text in place of a file name (the automatic name's pattern);
    // no file path goes with it.
    void setLocalFilePattern(const QString& text);
    void setLocked(bool locked);
    QString localFilePath() const { return m_localFilePath; }
    QComboBox* destinationCombo() const { return m_destinationCombo; }

signals:
    void dataChanged();

protected:
    void enterEvent(QEvent* event) override;

private:
    int localFileIndex() const;

    QComboBox* m_destinationCombo = nullptr;
    QString m_localFilePath;
    double m_scale = 1.0;
};
