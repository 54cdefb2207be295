/*
 * Classifies the first command-line argument and finishes text answers with an exit status.
 * printVersion ends in finishStandardOutput, so a failed write shows in its result too.
 */
#include "InfoRequest.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

InfoRequest readInfoRequest(int argc, const char* const* argv)
{
    if (argc < 2)
        return InfoRequest::None;
    const char* first = argv[1];
    if (std::strcmp(first, "--help") == 0 || std::strcmp(first, "-h") == 0)
        return InfoRequest::Help;
    if (std::strcmp(first, "--version") == 0)
        return InfoRequest::Version;
    return InfoRequest::None;
}

int printVersion(const char* program, const char* version)
{
    std::printf("%s %s\n", program, version);
    return finishStandardOutput(program);
}

int finishStandardOutput(const char* program)
{
    // A write that failed before has set errno already: its reason stands
    // when the flush itself has none to give.
    const int earlier = errno;
    errno = 0;
    const bool flushed = std::fflush(stdout) == 0;
    const int reason = errno != 0 ? errno : earlier;
    // Both tests are needed: a write that failed earlier leaves the stream's error flag set even
    // when the last flush has nothing left to send and succeeds.
    if (flushed && !std::ferror(stdout))
        return 0;
    std::fprintf(stderr, "%s: cannot write the output: %s\n", program,
                 reason != 0 ? std::strerror(reason) : "write error");
    return 1;
}
