#pragma once

// How long a test waits for a child process it started: without a limit of
// its own. The test's CTest timeout bounds the whole run, so a hung child
// still fails the test, while a sound child on a loaded machine or under the
// sanitizers is not cut short by a fixed wait.
inline constexpr int kChildWaitMsecs = -1;
