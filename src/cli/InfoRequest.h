#pragma once

// --help and --version, read from the raw command line before any Qt
// application object exists: they must work where no display is, and must
// not wait for a platform to start.
enum class InfoRequest
{
    None,
    Help,
    Version
};

// What the first argument asks for ("-h" and "--help" are the same); later
// arguments are a command's own and never count.
InfoRequest readInfoRequest(int argc, const char* const* argv);

// "PROGRAM VERSION" and a line end on standard output; the exit status, as
// finishStandardOutput gives it.
int printVersion(const char* program, const char* version);

// Flushes standard output: 0 when everything written has gone out, else 1,
// with "PROGRAM: cannot write the output: REASON" on standard error (a full
// disk, a closed pipe), so that an answer lost is never reported as given.
int finishStandardOutput(const char* program);
