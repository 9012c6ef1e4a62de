#include "LogEntryEditorStyle.h"

#include <QComboBox>
#include <QHBoxLayout>

namespace LogEntryEditorStyle {

QString comboStyleSheet(double scale)
{
    // The pop-up list is styled too: the connection window gives everything
    // inside it a grey background, and the list would take it, with its
    // current item drawn white on white.
    return QStringLiteral("QComboBox{background-color:white;color:black;border:1px solid gray;margin-right:3px;"
                          "padding-left:3px;border-radius:%1px;}"
                          "QComboBox::down-arrow{image:url(:new/prefix1/images/down_arrow.png);background:white;}"
                          "QComboBox::drop-down{border:none;background:white;}"
                          "QComboBox QAbstractItemView{background-color:white;color:black;border:1px solid gray;"
                          "selection-background-color:#00938f;selection-color:white;outline:none;}")
        .arg(int(3 * scale));
}

void styleCombo(QComboBox* combo, double scale)
{
    combo->setStyleSheet(comboStyleSheet(scale));
    combo->setMinimumHeight(int(kComboMinimumHeight * scale));
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
}

QHBoxLayout* rowLayout(QWidget* widget, double scale)
{
    auto* layout = new QHBoxLayout(widget);
    layout->setContentsMargins(int(kLeftMargin * scale), 0, 0, 0);
    return layout;
}

} // namespace LogEntryEditorStyle
