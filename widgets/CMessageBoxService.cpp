#include "CMessageBoxService.h"

#include <QAbstractButton>
#include <QPushButton>

#include <cstdio>

namespace {

QMessageBox::StandardButton firstButtonOf(QMessageBox::StandardButtons buttons, QMessageBox::StandardButtons among)
{
    for (uint bit = QMessageBox::FirstButton; bit <= QMessageBox::LastButton; bit <<= 1) {
        if ((buttons & bit) && (among & bit))
            return QMessageBox::StandardButton(bit);
    }
    return QMessageBox::NoButton;
}

// The standard buttons that accept, then those that say yes.
constexpr QMessageBox::StandardButtons kAccepting =
    QMessageBox::Ok | QMessageBox::Save | QMessageBox::SaveAll | QMessageBox::Open | QMessageBox::Retry
    | QMessageBox::Ignore;
constexpr QMessageBox::StandardButtons kYes = QMessageBox::Yes | QMessageBox::YesToAll;

QMessageBox::StandardButton defaultHandler(const CMessageBoxService::Request& request)
{
    if (!qEnvironmentVariableIsEmpty("TARVIK_MESSAGEBOX_AUTOANSWER")) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(request.title), qPrintable(request.text));
        std::fflush(stderr);
        return CMessageBoxService::defaultAnswer(request);
    }
    QMessageBox box(request.icon, request.title, request.text, request.buttons, request.parent);
    const QMessageBox::StandardButton answer = CMessageBoxService::defaultAnswer(request);
    if (answer != QMessageBox::NoButton)
        box.setDefaultButton(answer);
    return QMessageBox::StandardButton(box.exec());
}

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
        return CMessageBoxService::defaultChoice(request);
    }
    QMessageBox box(request.parent);
    box.setIcon(request.icon);
    box.setWindowTitle(request.title);
    box.setTextFormat(request.textFormat);
    box.setText(request.text);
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
        if (!escape && button.role == QMessageBox::RejectRole)
            escape = added;
    }
    if (escape)
        box.setEscapeButton(escape);
    const int defaultIndex = CMessageBoxService::defaultChoice(request);
    if (defaultIndex >= 0)
        box.setDefaultButton(qobject_cast<QPushButton*>(buttons.at(defaultIndex)));
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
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
                                                         QMessageBox::StandardButtons buttons,
        QMessageBox::StandardButton defaultButton)
{
    return show({QMessageBox::Critical, parent, title, text, buttons, defaultButton});
}

QMessageBox::StandardButton CMessageBoxService::warning(QWidget* parent, const QString& title, const QString& text,
                                                        QMessageBox::StandardButtons buttons,
        QMessageBox::StandardButton defaultButton)
{
    return show({QMessageBox::Warning, parent, title, text, buttons, defaultButton});
}

QMessageBox::StandardButton CMessageBoxService::information(QWidget* parent, const QString& title,
                                                            const QString& text, QMessageBox::StandardButtons buttons,
        QMessageBox::StandardButton defaultButton)
{
    return show({QMessageBox::Information, parent, title, text, buttons, defaultButton});
}

QMessageBox::StandardButton CMessageBoxService::question(QWidget* parent, const QString& title, const QString& text,
                                                         QMessageBox::StandardButtons buttons,
        QMessageBox::StandardButton defaultButton)
{
    return show({QMessageBox::Question, parent, title, text, buttons, defaultButton});
}

QMessageBox::StandardButton CMessageBoxService::defaultAnswer(const Request& request)
{
    if (request.defaultButton != QMessageBox::NoButton && (request.buttons & request.defaultButton))
        return request.defaultButton;
    QMessageBox::StandardButton answer = firstButtonOf(request.buttons, kAccepting);
    if (answer == QMessageBox::NoButton)
        answer = firstButtonOf(request.buttons, kYes);
    if (answer == QMessageBox::NoButton)
        answer = firstButtonOf(request.buttons, QMessageBox::StandardButtons(~0u));
    return answer;
}

int CMessageBoxService::defaultChoice(const ChoiceRequest& request)
{
    if (request.defaultIndex >= 0 && request.defaultIndex < request.buttons.size())
        return request.defaultIndex;
    for (const QMessageBox::ButtonRole role : {QMessageBox::AcceptRole, QMessageBox::YesRole}) {
        for (int index = 0; index < request.buttons.size(); ++index) {
            if (request.buttons.at(index).role == role)
                return index;
        }
    }
    return request.buttons.isEmpty() ? -1 : 0;
}

void CMessageBoxService::setHandler(Handler handler)
{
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
