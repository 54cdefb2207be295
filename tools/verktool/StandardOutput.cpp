#include "StandardOutput.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

int writeStandardOutput(const char* command, QByteArrayView bytes)
{
    errno = 0;
    const std::size_t size = static_cast<std::size_t>(bytes.size());
    const bool written = std::fwrite(bytes.data(), 1, size, stdout) == size && std::fflush(stdout) == 0;
    const int reason = errno;
    if (written && !std::ferror(stdout))
        return 0;
    std::fprintf(stderr, "verktool %s: cannot write the output: %s\n", command,
                 reason != 0 ? std::strerror(reason) : "write error");
    return 1;
}
