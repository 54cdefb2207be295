/*
 * Relays one table's signals as its own. Rebinding drops the old connections first, so the former
 * table is no longer heard.
 */
#include "TDataSource.h"

#include "TMemTable.h"

TDataSource::TDataSource(TMemTable* dataSet, QObject* parent) : QObject(parent)
{
    setDataSet(dataSet);
}

void TDataSource::setDataSet(TMemTable* dataSet)
{
    if (dataSet == m_dataSet)
        return;
    disconnect(m_refreshed);
    disconnect(m_current);
    m_dataSet = dataSet;
    if (dataSet) {
        m_refreshed = connect(dataSet, &TMemTable::refreshed, this, &TDataSource::refreshed);
        m_current = connect(dataSet, &TMemTable::currentChanged, this, &TDataSource::currentChanged);
    }
    // Comes last, so that listeners already find the new table connected.
    emit dataSetChanged();
}
