#include "ParallelWork.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace ParallelWork {

namespace {

// Past this, the largest stream alone takes longer than the rest shared out.
constexpr unsigned kMostThreads = 8;

}  // namespace

unsigned threadsFor(unsigned asked, std::size_t tasks)
{
    unsigned threads = asked != 0 ? asked : std::min(kMostThreads, std::max(1u, std::thread::hardware_concurrency()));
    return static_cast<unsigned>(std::min<std::size_t>(threads, std::max<std::size_t>(tasks, 1)));
}

void run(std::size_t count, unsigned threads, const std::function<void(std::size_t)>& task)
{
    std::atomic<std::size_t> next{0};
    std::exception_ptr failure;
    std::mutex failureLock;
    auto work = [&] {
        for (std::size_t n = next++; n < count; n = next++) {
            try {
                task(n);
            } catch (...) {
                const std::lock_guard lock(failureLock);
                if (!failure)
                    failure = std::current_exception();
            }
        }
    };
    {
        std::vector<std::jthread> helpers;
        const unsigned wanted = threadsFor(threads, count);
        for (unsigned t = 1; t < wanted; ++t) {
            try {
                helpers.emplace_back(work);
            } catch (const std::system_error&) {
                break;  // no more threads to be had: those running share the rest
            }
        }
        work();
    }  // joins the helpers
    if (failure)
        std::rethrow_exception(failure);
}

}  // namespace ParallelWork
