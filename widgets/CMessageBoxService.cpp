/*
 * Turns questions to the user into answers through replaceable handlers: one for standard boxes,
 * one for boxes with custom buttons, one for boxes opened without waiting. The waiting paths work
 * out the owner, refuse if it is already retired, hold a CRetirement::Asking while the handler or
 * dialog runs, then check the owner again before passing the result on. The non-waiting path hangs
 * a small pending object on the box instead, and the life of that object decides whether the
 * answer still arrives. The handlers sit in function-local statics, so a replacement stays in
 * force until the next one is set.
 */
#include "CMessageBoxService.h"

#include "CRetirement.h"
#include "ScreenDpi.h"

#include <QAbstractButton>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QWindow>
#include <QTimer>

#include <cstdio>

namespace {

// Walks the button bits from low to high, so the lowest value wins, not the order on screen: for
// Open and Save it gives Save (0x800 before 0x2000). NoButton means the two sets share nothing.
QMessageBox::StandardButton firstButtonOf(QMessageBox::StandardButtons buttons, QMessageBox::StandardButtons among)
{
    for (uint bit = QMessageBox::FirstButton; bit <= QMessageBox::LastButton; bit <<= 1) {
        if ((buttons & bit) && (among & bit))
            return QMessageBox::StandardButton(bit);
    }
    return QMessageBox::NoButton;
}

// A box the service shows. It has no parent widget: the panels style their
// children with style sheets that name no widget class ("border:0px;..."),
// and a box among those children would take them (buttons without frames,
// the panel's background behind its text). It stands over the window of the
// widget it was asked for, as a box of that widget would: kept above that
// window and centred on it.
class CServiceMessageBox : public QMessageBox
{
public:
    explicit CServiceMessageBox(QWidget* over)
        : QMessageBox(nullptr)
        , m_over(over ? over->window() : nullptr)
    {
        // With no widget to stand over, the box stays untied and showEvent leaves its position to
        // Qt.
        if (!m_over)
            return;
        setWindowModality(Qt::ApplicationModal);
        winId();   // the native window the tie is set on
        if (windowHandle() && m_over->windowHandle())
            windowHandle()->setTransientParent(m_over->windowHandle());
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        // The box takes its size here; it is placed before it is mapped.
        QMessageBox::showEvent(event);
        if (m_over && m_over->isVisible()) {
            const QRect area = m_over->frameGeometry();
            // Centres by frame size, title bar included: over an 800x600 window at (100, 100) the
            // centre is (499, 399), so a 300x200 box goes to (349, 299).
            move(area.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
        }
    }

private:
    // A QPointer, because the window can be destroyed while the box runs its event loop.
    QPointer<QWidget> m_over;
};

// The standard buttons that accept, then those that say yes.
constexpr QMessageBox::StandardButtons kAccepting =
    QMessageBox::Ok | QMessageBox::Save | QMessageBox::SaveAll | QMessageBox::Open | QMessageBox::Retry
    | QMessageBox::Ignore;
// Kept apart from kAccepting because one combined set would go by bit value: Yes (0x4000) would
// then beat Retry (0x80000).
constexpr QMessageBox::StandardButtons kYes = QMessageBox::Yes | QMessageBox::YesToAll;

QMessageBox::StandardButton defaultHandler(const CMessageBoxService::Request& request)
{
    if (!qEnvironmentVariableIsEmpty("TARVIK_MESSAGEBOX_AUTOANSWER")) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(request.title), qPrintable(request.text));
        std::fflush(stderr);
        return CMessageBoxService::defaultAnswer(request);
    }
    CServiceMessageBox box(request.parent);
    box.setIcon(request.icon);
    box.setWindowTitle(request.title);
    box.setText(request.text);
    box.setStandardButtons(request.buttons);
    // The rule the scripted branch uses too, so Enter in a shown box and a scripted run agree.
    // NoButton comes back only when the request offers no buttons.
    const QMessageBox::StandardButton answer = CMessageBoxService::defaultAnswer(request);
    if (answer != QMessageBox::NoButton)
        box.setDefaultButton(answer);
    scaleFormFonts(&box, screenScale());
    return QMessageBox::StandardButton(box.exec());
}

// Returns a reference so that setHandler can assign through it. The static is filled on the first
// call, so it does not depend on the initialisation order of other files.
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
    CServiceMessageBox box(request.parent);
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
    // Filled in the order of request.buttons, so a position in this list is the index the caller
    // gets back.
    QList<QAbstractButton*> buttons;
    QAbstractButton* escape = nullptr;
    for (const CMessageBoxService::CustomButton& button : request.buttons) {
        QAbstractButton* added = box.addButton(button.text, button.role);
        buttons << added;
        if (!escape && button.role == QMessageBox::RejectRole)
            escape = added;
    }
    // Named explicitly so that Escape picks the first reject button even when there are several;
    // otherwise Qt applies its own rule for finding one.
    if (escape)
        box.setEscapeButton(escape);
    const int defaultIndex = CMessageBoxService::defaultChoice(request);
    if (defaultIndex >= 0)
        box.setDefaultButton(qobject_cast<QPushButton*>(buttons.at(defaultIndex)));
    // The texts are given at 96-DPI sizes, the font asked for included.
    scaleFormFonts(&box, screenScale());
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    // Gives -1 when no listed button was clicked, for example the Ok button that Qt adds to a box
    // without buttons. The result then falls back to the reject button, if there is one.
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

// Starts out empty, unlike the other two: empty means that open() shows the real box.
CMessageBoxService::Handler& currentOpenHandler()
{
    static CMessageBoxService::Handler handler;
    return handler;
}

// The child of an opened box that carries its pending answer: deleting it
// drops the answer.
const QString kPendingAnswer = QStringLiteral("pendingAnswer");

// Works for both ways of answering: the finished connection and the zero timer have this child as
// their context, so neither fires once it is deleted. With no such child, deleting null does
// nothing.
void dropPendingAnswer(QMessageBox* box)
{
    delete box->findChild<QObject*>(kPendingAnswer, Qt::FindDirectChildrenOnly);
}

QObject* ownerOf(QObject* owner, QWidget* parent)
{
    return owner ? owner : parent;
}

// The owner, when it was named, is gone or retired.
bool ownerRetired(const QPointer<QObject>& owner, bool named)
{
    // `named` separates a request that never had an owner from one whose owner was destroyed; the
    // QPointer is null in both cases, and without the flag every ownerless box would count as
    // retired.
    return named && (owner.isNull() || CRetirement::isRetired(owner.data()));
}

int rejectingChoice(const CMessageBoxService::ChoiceRequest& request)
{
    for (int index = 0; index < request.buttons.size(); ++index) {
        if (request.buttons.at(index).role == QMessageBox::RejectRole)
            return index;
    }
    return -1;
}

} // namespace

QMessageBox::StandardButton CMessageBoxService::critical(QWidget* parent, const QString& title, const QString& text,
                                                         QMessageBox::StandardButtons buttons,
        QMessageBox::StandardButton defaultButton, QObject* owner)
{
    // The values fill Request by position, here and in the three functions below, so reordering
    // its fields means changing these lists and requestOf() as well.
    return show({QMessageBox::Critical, parent, title, text, buttons, defaultButton, owner});
}

QMessageBox::StandardButton CMessageBoxService::warning(QWidget* parent, const QString& title, const QString& text,
                                                        QMessageBox::StandardButtons buttons,
        QMessageBox::StandardButton defaultButton, QObject* owner)
{
    return show({QMessageBox::Warning, parent, title, text, buttons, defaultButton, owner});
}

QMessageBox::StandardButton CMessageBoxService::information(QWidget* parent, const QString& title,
                                                            const QString& text, QMessageBox::StandardButtons buttons,
        QMessageBox::StandardButton defaultButton, QObject* owner)
{
    return show({QMessageBox::Information, parent, title, text, buttons, defaultButton, owner});
}

QMessageBox::StandardButton CMessageBoxService::question(QWidget* parent, const QString& title, const QString& text,
                                                         QMessageBox::StandardButtons buttons,
        QMessageBox::StandardButton defaultButton, QObject* owner)
{
    return show({QMessageBox::Question, parent, title, text, buttons, defaultButton, owner});
}

QMessageBox::StandardButton CMessageBoxService::defaultAnswer(const Request& request)
{
    if (request.defaultButton != QMessageBox::NoButton && (request.buttons & request.defaultButton))
        return request.defaultButton;
    // For Save and Cancel this pass gives Save; for No and Cancel neither this pass nor the next
    // finds anything, and the last one gives No, the lower bit.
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
    // The role loop is the outer one, so an accept button beats a yes button placed before it: for
    // roles Yes, Accept the result is 1.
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
    // An empty function is never stored, since calling it would throw std::bad_function_call at
    // the next question.
    currentHandler() = handler ? std::move(handler) : Handler(defaultHandler);
}

int CMessageBoxService::choose(const ChoiceRequest& request)
{
    QObject* named = ownerOf(request.owner, request.parent);
    // Taken before the handler runs: the owner may be destroyed in the box's event loop, and only
    // the QPointer notices.
    const QPointer<QObject> owner(named);
    if (ownerRetired(owner, named))
        return rejectingChoice(request);
    // Counts as one more nested loop, so an adopted owner retired meanwhile waits for deletion
    // instead of vanishing beneath the caller.
    const CRetirement::Asking asking(named);
    const int choice = currentChoiceHandler()(request);
    return ownerRetired(owner, named) ? rejectingChoice(request) : choice;
}

void CMessageBoxService::setChoiceHandler(ChoiceHandler handler)
{
    currentChoiceHandler() = handler ? std::move(handler) : ChoiceHandler(defaultChoiceHandler);
}

QMessageBox::StandardButton CMessageBoxService::show(const Request& request)
{
    return ask(request).answer;
}

CMessageBoxService::Outcome CMessageBoxService::ask(const Request& request)
{
    Outcome outcome;
    QObject* named = ownerOf(request.owner, request.parent);
    const QPointer<QObject> owner(named);
    if (!ownerRetired(owner, named)) {
        const CRetirement::Asking asking(named);
        outcome.given = currentHandler()(request);
        if (!ownerRetired(owner, named)) {
            outcome.answer = outcome.given;
            return outcome;
        }
    }
    // Reached when the owner was retired beforehand, with `given` still NoButton, or during the
    // question, with `given` holding the handler's answer.
    outcome.ownerRetired = true;
    outcome.answer = cancellingAnswer(request.buttons);
    return outcome;
}

QMessageBox::StandardButton CMessageBoxService::cancellingAnswer(QMessageBox::StandardButtons buttons)
{
    // Ordered by preference, not by bit value: for No and Cancel this gives Cancel, where
    // firstButtonOf() would give No.
    for (const QMessageBox::StandardButton button :
         {QMessageBox::Cancel, QMessageBox::No, QMessageBox::Abort, QMessageBox::Close}) {
        if (buttons & button)
            return button;
    }
    return QMessageBox::NoButton;
}

int CMessageBoxService::exec(QDialog* dialog, QObject* owner)
{
    if (!dialog)
        return QDialog::Rejected;
    QObject* named = ownerOf(owner, dialog->parentWidget());
    const QPointer<QObject> watched(named);
    if (ownerRetired(watched, named))
        return QDialog::Rejected;
    // Kept in a local, and the dialog is not touched after its loop ends, as it may have gone
    // together with its parent.
    int result = QDialog::Rejected;
    {
        const CRetirement::Asking asking(named);
        result = dialog->exec();
    }
    return ownerRetired(watched, named) ? int(QDialog::Rejected) : result;
}

CMessageBoxService::Request CMessageBoxService::requestOf(const QMessageBox* box, QObject* owner)
{
    // A default button that is missing or not a standard one becomes NoButton, which leaves the
    // choice to defaultAnswer().
    return {box->icon(),
            box->parentWidget(),
            box->windowTitle(),
            box->text(),
            box->standardButtons(),
            box->standardButton(box->defaultButton()),
            owner};
}

void CMessageBoxService::open(QMessageBox* box, Answered answered, QObject* owner)
{
    if (!box)
        return;
    // Comes before the owner check, so opening again drops the earlier answer even when the box is
    // then not opened.
    dropPendingAnswer(box);
    QObject* named = ownerOf(owner, box->parentWidget());
    const QPointer<QObject> watched(named);
    if (ownerRetired(watched, named))
        return;
    // A child of the box, so it dies with it and `deliver` cannot run on a destroyed box.
    auto* pending = new QObject(box);
    pending->setObjectName(kPendingAnswer);
    const auto deliver = [box, pending, watched, named, answered](QMessageBox::StandardButton button) {
        // Once: a box opened again carries an answer of its own.
        QObject::disconnect(box, nullptr, pending, nullptr);
        pending->deleteLater();
        // Renamed because deletion is deferred: if `answered` opens this box again,
        // dropPendingAnswer() must not find and delete the object whose answer is being delivered.
        pending->setObjectName(QString());
        if (answered && !ownerRetired(watched, named))
            answered(button);
    };
    const bool scripted = !qEnvironmentVariableIsEmpty("TARVIK_MESSAGEBOX_AUTOANSWER");
    if (currentOpenHandler() || scripted) {
        const Request request = requestOf(box, owner);
        const QMessageBox::StandardButton given =
            currentOpenHandler() ? currentOpenHandler()(request) : defaultHandler(request);
        // The handler has already run, but its answer waits for the event loop; withdraw() or
        // another open() before then cancels it.
        QTimer::singleShot(0, pending, [deliver, given] { deliver(given); });
        return;
    }
    QObject::connect(box, &QDialog::finished, pending,
                     [deliver](int result) { deliver(QMessageBox::StandardButton(result)); });
    // QDialog::open() would make a non-modal box window-modal, hence the separate show().
    if (box->windowModality() == Qt::NonModal)
        box->show();
    else
        box->open();
}

void CMessageBoxService::withdraw(QMessageBox* box)
{
    if (!box)
        return;
    // Dropped before hiding, so nothing that hiding sets off can reach the caller.
    dropPendingAnswer(box);
    box->hide();
}

void CMessageBoxService::setOpenHandler(Handler handler)
{
    // An empty handler is stored as it is, because open() tests for it.
    currentOpenHandler() = std::move(handler);
}
