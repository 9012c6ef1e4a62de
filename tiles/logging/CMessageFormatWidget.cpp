/*
 * Wraps a combo box whose items carry a MessageType as data, so format() and selectFormat() work
 * by value and not by position or translated text. A change of the current item is passed on as
 * formatChanged().
 */
#include "CMessageFormatWidget.h"

#include <QComboBox>
#include <QHBoxLayout>

#include "LogEntryDisplay.h"
#include "LogEntryEditorStyle.h"
#include "ScreenDpi.h"

namespace {
const int kComboWidth = 80;
}

CMessageFormatWidget::CMessageFormatWidget(bool asciiOnly, QWidget* parent)
    : QWidget(parent)
    , m_asciiOnly(asciiOnly)
    , m_scale(screenScale())
{
    registerLogEntryMetaTypes();
    QHBoxLayout* layout = LogEntryEditorStyle::rowLayout(this, m_scale);
    m_formatCombo = new QComboBox(this);
    LogEntryEditorStyle::styleCombo(m_formatCombo, m_scale);
    m_formatCombo->setFixedWidth(int(kComboWidth * m_scale));
    if (!m_asciiOnly)
        m_formatCombo->addItem(tr("Binary"), QVariant::fromValue(eBinaryMessage));
    m_formatCombo->addItem(tr("Ascii"), QVariant::fromValue(eAsciiMessage));
    layout->addWidget(m_formatCombo);
    layout->addStretch(1);
    // Connected after the items are added, so the automatic choice of the first item is not
    // reported.
    connect(m_formatCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CMessageFormatWidget::formatChanged);
}

int CMessageFormatWidget::format() const
{
    // Without an item the data would convert to a default MessageType, so this case gets its own
    // value.
    if (m_formatCombo->currentIndex() < 0)
        return kNoFormat;
    return int(qvariant_cast<MessageType>(m_formatCombo->currentData()));
}

// A format that is not in the list, such as binary in an Ascii-only box, leaves the selection as
// it is.
void CMessageFormatWidget::selectFormat(int format)
{
    for (int i = 0; i < m_formatCombo->count(); ++i) {
        if (int(qvariant_cast<MessageType>(m_formatCombo->itemData(i))) == format) {
            m_formatCombo->setCurrentIndex(i);
            return;
        }
    }
}
