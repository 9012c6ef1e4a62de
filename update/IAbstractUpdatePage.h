#pragma once

#include <QString>
#include <QtPlugin>

struct CSoftwareUpdateInfo;

#define IAbstractUpdatePage_iid "com.Orvane.Tarvik.IAbstractUpdatePage/1.0"

// What the update panel asks of a tab page; the page answers through its
// signals upload() and fileSelected() (and, on the firmware page,
// clearFileSelected()). GUI thread only.
class IAbstractUpdatePage
{
public:
    virtual void setProgress(int percent) = 0;
    virtual void reservedOperation(int) = 0;
    virtual void setStatusText(const QString& text) = 0;
    // Receiver texts and the status; a null record does nothing.
    virtual void updateReceiverInfo(CSoftwareUpdateInfo* info) = 0;
    virtual const QString& selectedFile() const = 0;
    // Empty for a usable file, otherwise why it was refused.
    virtual void setMessage(const QString& text) = 0;
    // 0 firmware, 1 web content.
    virtual int updateKind() const = 0;
    virtual bool closeStatus() = 0;
    virtual void resetPage() = 0;
    virtual void setCompactLayout(bool compact) = 0;
    // A load ended (`outcome` a CSoftwareUpdate::eOutcome): the heading says
    // how, the text why, Okay closes it, and the page's buttons come back.
    // An outcome not known yet keeps the warning not to reset the receiver.
    virtual void showOutcome(int outcome, const QString& text) = 0;
    // The chosen file is being read and checked; setMessage() ends it.
    virtual void showChecking(int percent) = 0;

protected:
    ~IAbstractUpdatePage() = default;
};

Q_DECLARE_INTERFACE(IAbstractUpdatePage, IAbstractUpdatePage_iid)
