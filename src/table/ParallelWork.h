#pragma once

#include <cstddef>
#include <functional>

// Runs tasks 0 .. count-1 on a few threads, each thread taking the next task
// not yet taken; the calling thread works too. Returns once all are done,
// rethrowing the first exception a task threw.
namespace ParallelWork {

// `threads` counts the calling one; 0 takes as many as the processor runs at
// once, at most 8. Never more threads than tasks.
unsigned threadsFor(unsigned asked, std::size_t tasks);
void run(std::size_t count, unsigned threads, const std::function<void(std::size_t)>& task);

}  // namespace ParallelWork
