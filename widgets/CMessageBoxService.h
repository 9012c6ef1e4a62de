#pragma once

#include <QList>
#include <QMessageBox>

#include <functional>

class QDialog;

// Every message box and dialog of the application goes through here, so that
// tests can record title and text and answer without a modal loop, whether
// the caller waits for the answer or not. A box is
// asked on behalf of an owner: the request's owner, else its parent. When the
// owner was retired (CRetirement) while the box was open, or before it was
// asked, the service answers as if the user had cancelled, so that no caller
// goes on for a connection that was made again. GUI thread only.
class CMessageBoxService
{
public:
    struct Request {
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QWidget* parent = nullptr;
        QString title;
        QString text;
        QMessageBox::StandardButtons buttons = QMessageBox::Ok;
        // The button Enter answers; NoButton: the first accepting button.
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
        // The object the answer is for, when the box has no parent inside it
        // (a box of a view in a graphics scene, of an agent).
        QObject* owner = nullptr;
    };
    // What ask() tells beyond the answer.
    struct Outcome {
        // The answer the caller acts on.
        QMessageBox::StandardButton answer = QMessageBox::NoButton;
        // The owner was retired: `answer` is the cancelling one, `given`
        // what the user answered (NoButton when the box was not shown).
        bool ownerRetired = false;
        QMessageBox::StandardButton given = QMessageBox::NoButton;
    };
    using Handler = std::function<QMessageBox::StandardButton(const Request&)>;

    // A question whose buttons carry texts of their own, added in list order.
    struct CustomButton {
        QString text;
        QMessageBox::ButtonRole role = QMessageBox::AcceptRole;
    };
    struct ChoiceRequest {
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QWidget* parent = nullptr;
        QString title;
        QString text;
        QList<CustomButton> buttons;
        QString fontFamily;              // empty: the box's own font
        int fontPixelSize = 0;           // used with fontFamily, at 96 DPI
        Qt::TextFormat textFormat = Qt::AutoText;
        // The index of the button Enter answers; -1: the first accepting one.
        int defaultIndex = -1;
        QObject* owner = nullptr;        // as Request::owner
    };
    // The index of the chosen button in request.buttons. Escape and closing
    // the box choose the first button with the reject role; -1 when there is
    // none. A retired owner gets the same.
    using ChoiceHandler = std::function<int(const ChoiceRequest&)>;

    static QMessageBox::StandardButton critical(QWidget* parent, const QString& title, const QString& text,
                                                QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                                QMessageBox::StandardButton defaultButton = QMessageBox::NoButton,
                                                QObject* owner = nullptr);
    static QMessageBox::StandardButton warning(QWidget* parent, const QString& title, const QString& text,
                                               QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                                QMessageBox::StandardButton defaultButton = QMessageBox::NoButton,
                                                QObject* owner = nullptr);
    static QMessageBox::StandardButton information(QWidget* parent, const QString& title, const QString& text,
                                                   QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                                QMessageBox::StandardButton defaultButton = QMessageBox::NoButton,
                                                QObject* owner = nullptr);
    static QMessageBox::StandardButton question(QWidget* parent, const QString& title, const QString& text,
                                                QMessageBox::StandardButtons buttons = QMessageBox::Yes
                                                                                       | QMessageBox::No,
                                                QMessageBox::StandardButton defaultButton = QMessageBox::NoButton,
                                                QObject* owner = nullptr);

    // As the functions above, telling whether the owner was retired.
    static Outcome ask(const Request& request);
    // The answer that cancels a box with these buttons: Cancel, No, Abort or
    // Close, the first offered; NoButton when none is.
    static QMessageBox::StandardButton cancellingAnswer(QMessageBox::StandardButtons buttons);

    // Runs a dialog of the program modally; Rejected, without showing it,
    // when its owner (else its parent) is retired, and Rejected when the
    // owner was retired while it was open.
    static int exec(QDialog* dialog, QObject* owner = nullptr);

    // The answer Enter gives: the request's default button when it offers
    // it, otherwise the first accepting button (Ok, Save, Open ... before
    // Yes), otherwise the first button offered.
    static QMessageBox::StandardButton defaultAnswer(const Request& request);
    // As defaultAnswer, as an index into request.buttons; -1 without buttons.
    static int defaultChoice(const ChoiceRequest& request);

    // Replaces the handler; an empty one restores the default. The default
    // shows a modal box, or, when the environment variable
    // TARVIK_MESSAGEBOX_AUTOANSWER is set (scripted runs), writes "title: text"
    // to standard error and answers as Enter would: the default button.
    static void setHandler(Handler handler);

    static int choose(const ChoiceRequest& request);
    // As setHandler, for choose(). The scripted default answers with the
    // default button.
    static void setChoiceHandler(ChoiceHandler handler);

    // Opens a box the caller made and keeps, without waiting for it: the
    // window beneath goes on (a status that changes meanwhile, a close). A
    // non-modal box is shown, any other opened modal to its window.
    // `answered` (may be empty) gets the button the user chose, and is not
    // called when the box was withdrawn or opened again first, nor when the
    // owner (else the box's parent) is gone or retired by then; a box whose
    // owner is already retired is not opened. With an open handler set, or
    // in scripted runs (as setHandler says), the handler or the default
    // button answers instead of the box, from the event loop as a user would.
    using Answered = std::function<void(QMessageBox::StandardButton)>;
    static void open(QMessageBox* box, Answered answered, QObject* owner = nullptr);
    // Hides an opened box; an answer not yet given is dropped.
    static void withdraw(QMessageBox* box);
    // The box's question as a handler sees it.
    static Request requestOf(const QMessageBox* box, QObject* owner = nullptr);
    // Replaces the handler of opened boxes; an empty one shows them again.
    static void setOpenHandler(Handler handler);

private:
    static QMessageBox::StandardButton show(const Request& request);
};
