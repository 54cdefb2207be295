#include "InfoRequest.h"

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

void printVersion(const char* program, const char* version)
{
    std::printf("%s %s\n", program, version);
}
