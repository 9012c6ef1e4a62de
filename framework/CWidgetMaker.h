#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

class QWidget;

// Makes one widget class. One static maker per registered class lives for the
// whole process; the registry does not own it.
class IAbstractWidgetMaker
{
public:
    virtual ~IAbstractWidgetMaker() = default;
    // A new widget with no parent; the caller owns it.
    virtual QWidget* create() = 0;
};

template <typename Widget>
class CWidgetMaker : public IAbstractWidgetMaker
{
public:
    QWidget* create() override { return new Widget(nullptr); }
};

// The process-wide registry of tile makers, keyed by widget class name.
// Created on the first call, so static initialisers may register in any order;
// never freed. Registration happens before main; look-ups on the GUI thread.
QHash<QString, IAbstractWidgetMaker*>& widgetMakerRegistry();
// A second registration under the same name replaces the first.
void registerWidgetMaker(const QString& name, IAbstractWidgetMaker* maker);
// The registered names in the registry's own order (no order is promised).
QStringList registeredWidgetClassNames();
// A new widget of the maker registered under exactly `name`, or null; it
// carries `name` as its object name unless the maker gave it one. The caller
// owns the widget.
QWidget* createRegisteredWidget(const QString& name);

// The static registration object of one widget class:
//   static const CWidgetRegistration<CPositionWidget> registration("CPositionWidget");
// The name must be the class's own name: the connection compares it with
// class-name literals.
template <typename Widget>
class CWidgetRegistration
{
public:
    explicit CWidgetRegistration(const char* className)
    {
        static CWidgetMaker<Widget> maker;
        registerWidgetMaker(QString::fromLatin1(className), &maker);
    }
};
