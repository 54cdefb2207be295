/*
 * Reads several table streams in parallel, giving one outcome per request in request order, then
 * shares texts across all their columns in one pass.
 */
#include "ConcurrentStreamReads.h"

#include "ParallelWork.h"
#include "TextSharing.h"

#include <algorithm>
#include <numeric>

namespace ConcurrentStreamReads {

std::vector<Outcome> readAll(const std::vector<Request>& requests, unsigned threads)
{
    std::vector<Outcome> outcomes;
    outcomes.reserve(requests.size());
    for (const Request& r : requests)
        outcomes.push_back({TableRecords(*r.fields), nullptr});

    std::vector<std::size_t> largestFirst(requests.size());
    std::iota(largestFirst.begin(), largestFirst.end(), std::size_t{0});
    // Long reads start first, so one isn't left running alone at the end; sizes 10, 50, 30 give
    // the order 1, 2, 0.
    std::stable_sort(largestFirst.begin(), largestFirst.end(), [&](std::size_t a, std::size_t b) {
        return requests[a].stream.size() > requests[b].stream.size();
    });
    ParallelWork::run(largestFirst.size(), threads, [&](std::size_t n) {
        const std::size_t i = largestFirst[n];
        try {
            // Each task touches only its own, already built outcome, so no lock is needed; an
            // exception stays there and the other reads go on.
            outcomes[i].records.readForSharing(requests[i].stream);
        } catch (...) {
            outcomes[i].failure = std::current_exception();
        }
    });
    // In the requests' order, so that the store is laid out alike every time.
    std::vector<TableColumn*> columns;
    for (Outcome& o : outcomes) {
        for (TableColumn* c : o.records.deferringColumns())
            columns.push_back(c);
    }
    TextSharing::share(columns, threads);
    return outcomes;
}

}  // namespace ConcurrentStreamReads
