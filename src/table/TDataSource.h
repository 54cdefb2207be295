#pragma once

#include <QObject>
#include <QPointer>

#include "TMemTable.h"

// What a view binds to: a table or nothing. It forwards the table's
// notifications so that a view never talks to the table's signals directly
// and rebinding a source moves every view bound to it.
class TDataSource final : public QObject
{
    Q_OBJECT

public:
    explicit TDataSource(TMemTable* dataSet = nullptr, QObject* parent = nullptr);
    Q_DISABLE_COPY_MOVE(TDataSource)

    TMemTable* DataSet() const { return m_dataSet; }
    void setDataSet(TMemTable* dataSet);

signals:
    void dataSetChanged();
    void refreshed();
    void currentChanged();

private:
    QPointer<TMemTable> m_dataSet;
    QMetaObject::Connection m_refreshed;
    QMetaObject::Connection m_current;
};
