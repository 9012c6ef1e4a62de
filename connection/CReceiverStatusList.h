#pragma once

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

// A connection's catalogue of the twenty receiver status parameters the
// advanced status tile can show, with the user's current choice of shown
// (selected) and hidden (unselected) parameters. The connection creates one
// and keeps it for its lifetime; the tiles that implement
// IAbstractReceiverStatus read and replace the two lists, so the choice
// outlives any one tile. The index of a name is what settings files store.
// GUI thread only.
class CReceiverStatusList : public QObject
{
    Q_OBJECT

public:
    static constexpr int kParameterCount = 20;

    explicit CReceiverStatusList(QObject* parent = nullptr);

    QStringList allParameters() const { return m_allParameters; }
    QStringList selectedParameters() const { return m_selectedParameters; }
    // The same as selectedParameters(), under the name the event history reads.
    QStringList selectedList() const { return m_selectedParameters; }
    QStringList unselectedParameters() const { return m_unselectedParameters; }
    void setSelectedParameters(const QStringList& names) { m_selectedParameters = names; }
    void setUnselectedParameters(const QStringList& names) { m_unselectedParameters = names; }
    // Catalogue index -> parameter name, 0 to 19.
    QMap<int, QString> indexMap() const { return m_indexMap; }

    // The twenty names in catalogue order.
    static const QStringList& catalogue();

private:
    QStringList m_allParameters = catalogue();
    QStringList m_selectedParameters = catalogue();
    QStringList m_unselectedParameters;
    QMap<int, QString> m_indexMap;
};
