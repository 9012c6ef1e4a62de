#pragma once

#include <QtPlugin>

// One editor of the INS review page: it stands for one receiver command (its
// message id) and can be locked against the user's changes. The review page
// finds the editors among its child widgets by the interface id.
class IAbstractFusorCommandWidget
{
public:
    virtual ~IAbstractFusorCommandWidget() = default;
    virtual void setCommandId(short id) = 0;
    virtual short commandId() const = 0;
    virtual void setEditable(bool editable) = 0;
};

#define IAbstractFusorCommandWidget_iid "com.Orvane.Tarvik.IAbstractFusorCommandWidget/1.0"
Q_DECLARE_INTERFACE(IAbstractFusorCommandWidget, IAbstractFusorCommandWidget_iid)
