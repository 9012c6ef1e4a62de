/*
 * Shows message boxes through two replaceable handlers, one for standard buttons and one for
 * custom button lists. The four severity methods differ only in the icon they put in a Request and
 * share show(), while choose() goes to the choice handler. The default handlers block in a
 * QMessageBox or, with the auto-answer variable set, print to stderr and answer at once. Both
 * handlers are process-wide and are changed without locking.
 */
#include "CMessageBoxService.h"

#include <QAbstractButton>
#include <QPushButton>

#include <cstdio>

namespace {

QMessageBox::StandardButton firstButtonOf(QMessageBox::StandardButtons buttons)
{
    // Walks the flags from the lowest bit up, so "first" means lowest value, not leftmost on
    // screen: Cancel | Ok gives Ok, and No | Yes gives Yes.
    for (uint bit = QMessageBox::FirstButton; bit <= QMessageBox::LastButton; bit <<= 1) {
        if (buttons & bit)
            return QMessageBox::StandardButton(bit);
    }
    return QMessageBox::NoButton;
}

QMessageBox::StandardButton defaultHandler(const CMessageBoxService::Request& request)
{
    // A variable that exists but is empty counts as not set.
    if (!qEnvironmentVariableIsEmpty("TARVIK_MESSAGEBOX_AUTOANSWER")) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(request.title), qPrintable(request.text));
        std::fflush(stderr);
        return firstButtonOf(request.buttons);
    }
    QMessageBox box(request.icon, request.title, request.text, request.buttons, request.parent);
    return QMessageBox::StandardButton(box.exec());
}

// A static inside a function is built on the first call, so the handler is ready whenever it is
// asked for.
CMessageBoxService::Handler& currentHandler()
{
    static CMessageBoxService::Handler handler = defaultHandler;
    return handler;
}

int defaultChoiceHandler(const CMessageBoxService::ChoiceRequest& request)
{
    if (!qEnvironmentVariableIsEmpty("TARVIK_MESSAGEBOX_AUTOANSWER")) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(request.title), qPrintable(request.text));
        std::fflush(stderr);
        // The automatic answer is the first button in list order, whatever its role.
        return request.buttons.isEmpty() ? -1 : 0;
    }
    QMessageBox box(request.parent);
    box.setIcon(request.icon);
    box.setWindowTitle(request.title);
    box.setTextFormat(request.textFormat);
    box.setText(request.text);
    // Without a family the box keeps its own font, and a given pixel size is then ignored too.
    if (!request.fontFamily.isEmpty()) {
        QFont font(request.fontFamily);
        if (request.fontPixelSize > 0)
            font.setPixelSize(request.fontPixelSize);
        box.setFont(font);
    }
    QList<QAbstractButton*> buttons;
    QAbstractButton* escape = nullptr;
    for (const CMessageBoxService::CustomButton& button : request.buttons) {
        QAbstractButton* added = box.addButton(button.text, button.role);
        buttons << added;
        // The first button with the reject role answers for Escape and for closing the box.
        if (!escape && button.role == QMessageBox::RejectRole)
            escape = added;
    }
    if (escape)
        box.setEscapeButton(escape);
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    // The result is the position in request.buttons. A click not found there falls through to the
    // escape button's index, or to -1 when there is none; with an empty list QMessageBox supplies
    // its own OK button, which gives -1.
    const int index = buttons.indexOf(clicked);
    if (index >= 0)
        return index;
    return escape ? buttons.indexOf(escape) : -1;
}

CMessageBoxService::ChoiceHandler& currentChoiceHandler()
{
    static CMessageBoxService::ChoiceHandler handler = defaultChoiceHandler;
    return handler;
}

} // namespace

QMessageBox::StandardButton CMessageBoxService::critical(QWidget* parent, const QString& title, const QString& text,
                                                         QMessageBox::StandardButtons buttons)
{
    return show({QMessageBox::Critical, parent, title, text, buttons});
}

QMessageBox::StandardButton CMessageBoxService::warning(QWidget* parent, const QString& title, const QString& text,
                                                        QMessageBox::StandardButtons buttons)
{
    return show({QMessageBox::Warning, parent, title, text, buttons});
}

QMessageBox::StandardButton CMessageBoxService::information(QWidget* parent, const QString& title,
                                                            const QString& text, QMessageBox::StandardButtons buttons)
{
    return show({QMessageBox::Information, parent, title, text, buttons});
}

QMessageBox::StandardButton CMessageBoxService::question(QWidget* parent, const QString& title, const QString& text,
                                                         QMessageBox::StandardButtons buttons)
{
    return show({QMessageBox::Question, parent, title, text, buttons});
}

void CMessageBoxService::setHandler(Handler handler)
{
    // An empty function is swapped for the default, so the stored handler can be called without a
    // check.
    currentHandler() = handler ? std::move(handler) : Handler(defaultHandler);
}

int CMessageBoxService::choose(const ChoiceRequest& request)
{
    return currentChoiceHandler()(request);
}

void CMessageBoxService::setChoiceHandler(ChoiceHandler handler)
{
    currentChoiceHandler() = handler ? std::move(handler) : ChoiceHandler(defaultChoiceHandler);
}

QMessageBox::StandardButton CMessageBoxService::show(const Request& request)
{
    return currentHandler()(request);
}
