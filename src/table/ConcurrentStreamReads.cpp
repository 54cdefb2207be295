#include "ConcurrentStreamReads.h"

#include "SharedTextStore.h"

#include <algorithm>
#include <atomic>
#include <numeric>
#include <system_error>
#include <thread>

namespace ConcurrentStreamReads {

namespace {

// Past this, the largest stream alone takes longer than the rest shared out.
constexpr unsigned kMostThreads = 8;

unsigned threadsFor(unsigned asked, std::size_t requests)
{
    unsigned threads = asked != 0 ? asked : std::min(kMostThreads, std::max(1u, std::thread::hardware_concurrency()));
    return static_cast<unsigned>(std::min<std::size_t>(threads, std::max<std::size_t>(requests, 1)));
}

}  // namespace

std::vector<Outcome> readAll(const std::vector<Request>& requests, unsigned threads)
{
    std::vector<Outcome> outcomes;
    outcomes.reserve(requests.size());
    for (const Request& r : requests)
        outcomes.push_back({TableRecords(*r.fields), nullptr});

    std::vector<std::size_t> largestFirst(requests.size());
    std::iota(largestFirst.begin(), largestFirst.end(), std::size_t{0});
    std::stable_sort(largestFirst.begin(), largestFirst.end(), [&](std::size_t a, std::size_t b) {
        return requests[a].stream.size() > requests[b].stream.size();
    });

    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t n = next++; n < largestFirst.size(); n = next++) {
            const std::size_t i = largestFirst[n];
            try {
                outcomes[i].records.readForSharing(requests[i].stream);
            } catch (...) {
                outcomes[i].failure = std::current_exception();
            }
        }
    };
    std::vector<std::jthread> helpers;
    const unsigned count = threadsFor(threads, requests.size());
    for (unsigned t = 1; t < count; ++t) {
        try {
            helpers.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // no more threads to be had: those running share the rest
        }
    }
    work();
    helpers.clear();  // joins them: every stream is read
    // In the requests' order, so that the store is laid out alike every time.
    const auto texts = std::make_shared<SharedTextStore>();
    for (Outcome& o : outcomes)
        o.records.shareTextsIn(texts);
    texts->shrinkToFit();
    return outcomes;
}

}  // namespace ConcurrentStreamReads
