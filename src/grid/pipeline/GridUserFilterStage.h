#pragma once

#include <functional>
#include <vector>

class GridRecordSource;

// The user's filter over the records the table keeps: a predicate over one
// record of the bound table, read through the grid's columns (a value, or
// the text a lookup column shows). Without a predicate every record passes.
// The filters the user builds (a column's value list, a custom condition, a
// filter tree) are combined into this one predicate.
class GridUserFilterStage final
{
public:
    using Predicate = std::function<bool(const GridRecordSource& source, int record)>;

    void setPredicate(Predicate predicate) { m_predicate = std::move(predicate); }
    bool isActive() const { return static_cast<bool>(m_predicate); }

    // Keeps the records the predicate accepts, in their order.
    void apply(const GridRecordSource& source, std::vector<int>& records) const;

private:
    Predicate m_predicate;
};
