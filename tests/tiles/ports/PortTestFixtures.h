/*
 * Lets port page tests run without a user: it scripts the answers to message boxes, finds the
 * editor inside a table cell and converts between command strings and raw bytes. QuestionScript
 * registers its handlers on construction, so it must exist before a page asks or warns; its lists
 * then show what was raised. The cell lookups return null where the view holds no editor of the
 * wanted kind.
 */
#pragma once

#include <QByteArray>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTableView>

#include "CMessageBoxService.h"
#include "CStyleCheckBox.h"
#include "CStyleComboBox.h"
#include "CStyleLineEdit.h"
#include "PortTableStyle.h"
#include "SharedWidgets.h"

// Answers the pages' questions and records them and every warning, without
// a modal loop. An empty answer is Escape: the first reject-role button.
class QuestionScript
{
public:
    QuestionScript()
    {
        // Both handlers belong to the service and capture this object, so keep one script alive at
        // a time: the destructor clears them whichever script set them.
        CMessageBoxService::setChoiceHandler([this](const CMessageBoxService::ChoiceRequest& request) {
            questions << request;
            for (int i = 0; i < request.buttons.size(); ++i) {
                if (!answer.isEmpty() && request.buttons.at(i).text == answer)
                    return i;
            }
            // Reached for an empty answer and also for one that matches no button text, so a
            // misspelt answer acts as Escape.
            for (int i = 0; i < request.buttons.size(); ++i) {
                if (request.buttons.at(i).role == QMessageBox::RejectRole)
                    return i;
            }
            return -1;
        });
        CMessageBoxService::setHandler([this](const CMessageBoxService::Request& request) {
            warnings << request;
            return QMessageBox::Ok;
        });
    }
    ~QuestionScript()
    {
        CMessageBoxService::setChoiceHandler({});
        CMessageBoxService::setHandler({});
    }

    QStringList buttonTexts(int question = 0) const
    {
        QStringList texts;
        // value() yields a default request for an index out of range, so a question that was not
        // asked gives an empty list.
        for (const CMessageBoxService::CustomButton& button : questions.value(question).buttons)
            texts << button.text;
        return texts;
    }

    QString answer;
    QList<CMessageBoxService::ChoiceRequest> questions;
    QList<CMessageBoxService::Request> warnings;
};

inline QComboBox* comboAt(QTableView* view, int row, int column)
{
    auto* wrapper = qobject_cast<CStyleComboBox*>(view->indexWidget(view->model()->index(row, column)));
    return wrapper ? wrapper->comboBox() : nullptr;
}

inline QCheckBox* checkAt(QTableView* view, int row, int column)
{
    auto* wrapper = qobject_cast<CStyleCheckBox*>(view->indexWidget(view->model()->index(row, column)));
    return wrapper ? wrapper->checkBox() : nullptr;
}

inline QLineEdit* lineEditAt(QTableView* view, int row, int column)
{
    auto* wrapper = qobject_cast<CStyleLineEdit*>(view->indexWidget(view->model()->index(row, column)));
    return wrapper ? wrapper->lineEdit() : nullptr;
}

inline bool isMarked(const QWidget* editor)
{
    // A property that was never set reads as false, and a null editor counts as unmarked too, so a
    // negative check does not prove that the editor exists.
    return editor && (editor->property(kIndexChangedProperty).toBool()
                      || editor->property(kTextChangedProperty).toBool());
}

// "AA 44 12" -> bytes; spaces ignored.
inline QByteArray hexBytes(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

inline QByteArray latin1(const QString& command)
{
    return command.toLatin1();
}

// Bytes as a command string, one character per byte (fromLatin1 of a
// QByteArray alone would stop at the first NUL).
inline QString asCommand(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.constData(), bytes.size());
}
