/*
 * Offers the destinations of a log entry in a combo box whose items each carry a PortIdentifier as
 * data, so lookups go by that value and not by the text shown. setLocalFile() empties the box and
 * therefore comes first when filling it; addOnBoard() and setPorts() append. The local file is the
 * item carrying kThisPort, which the two relabelling methods look up each time.
 */
#include "CLogDestinationWidget.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>

#include "LogEntryDisplay.h"
#include "LogEntryEditorStyle.h"
#include "LogPorts.h"
#include "ScreenDpi.h"

namespace {
const int kComboMinimumWidth = 245;
const int kComboMaximumWidth = 300;
}

CLogDestinationWidget::CLogDestinationWidget(QWidget* parent)
    : QWidget(parent)
    , m_scale(screenScale())
{
    registerLogEntryMetaTypes();
    QHBoxLayout* layout = LogEntryEditorStyle::rowLayout(this, m_scale);
    m_destinationCombo = new QComboBox(this);
    LogEntryEditorStyle::styleCombo(m_destinationCombo, m_scale);
    // At scale 1.5 the combo is at least 367 px wide, as 367.5 is cut, and at most 450.
    m_destinationCombo->setMinimumWidth(int(kComboMinimumWidth * m_scale));
    m_destinationCombo->setMaximumWidth(int(kComboMaximumWidth * m_scale));
    layout->addWidget(m_destinationCombo);
    layout->addStretch(1);
    // Filling counts as a change too: the first item added to an empty combo becomes current, so
    // dataChanged() is also emitted without a user's choice.
    connect(m_destinationCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CLogDestinationWidget::dataChanged);
}

void CLogDestinationWidget::setLocalFile(const QString& text)
{
    m_destinationCombo->clear();
    if (!text.isEmpty())
        m_destinationCombo->addItem(text, QVariant::fromValue<PortIdentifier>(LogPort::kThisPort));
}

void CLogDestinationWidget::addOnBoard()
{
    m_destinationCombo->addItem(tr("OnBoard"), QVariant::fromValue<PortIdentifier>(LogPort::kFile));
}

void CLogDestinationWidget::setPorts(const QList<int>& portIds)
{
    for (int id : portIds) {
        const QString name = portNameById(id);
        if (!name.isEmpty())
            m_destinationCombo->addItem(name, QVariant::fromValue<PortIdentifier>(id));
    }
}

int CLogDestinationWidget::destination() const
{
    if (m_destinationCombo->currentIndex() < 0)
        return 0;
    return m_destinationCombo->currentData().value<PortIdentifier>();
}

void CLogDestinationWidget::selectDestination(int portId)
{
    // The first item with that port is chosen; without a match the current choice stays.
    for (int i = 0; i < m_destinationCombo->count(); ++i) {
        if (m_destinationCombo->itemData(i).value<PortIdentifier>() == portId) {
            m_destinationCombo->setCurrentIndex(i);
            return;
        }
    }
}

int CLogDestinationWidget::localFileIndex() const
{
    for (int i = 0; i < m_destinationCombo->count(); ++i) {
        if (m_destinationCombo->itemData(i).value<PortIdentifier>() == LogPort::kThisPort)
            return i;
    }
    return -1;
}

void CLogDestinationWidget::setLocalFileName(const QString& path)
{
    const int index = localFileIndex();
    if (index < 0)
        return;
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    // canonicalFilePath() is empty for a file that does not exist yet, so the cleaned absolute
    // path stands in, with "/data/x/../a.txt" becoming "/data/a.txt".
    m_localFilePath = canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
    m_destinationCombo->setItemText(index, info.fileName());
}

void CLogDestinationWidget::setLocalFilePattern(const QString& text)
{
    const int index = localFileIndex();
    if (index < 0)
        return;
    m_localFilePath.clear();
    // enterEvent() sets a tool tip only for a non-empty path, so the old file's tip would stay if
    // it were not cleared here.
    setToolTip(QString());
    m_destinationCombo->setItemText(index, text);
}

void CLogDestinationWidget::setLocked(bool locked)
{
    setEnabled(!locked);
}

void CLogDestinationWidget::enterEvent(QEvent* event)
{
    if (!m_localFilePath.isEmpty())
        setToolTip(m_localFilePath);
    QWidget::enterEvent(event);
}
