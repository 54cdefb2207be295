#pragma once

// --help and --version, read from the raw command line before any Qt
// application object exists: they must work where no display is, and must
// not wait for a platform to start.
enum class InfoRequest { None, Help, Version };

// What the first argument asks for ("-h" and "--help" are the same); later
// arguments are a command's own and never count.
InfoRequest readInfoRequest(int argc, const char* const* argv);

// "PROGRAM VERSION" and a line end on standard output.
void printVersion(const char* program, const char* version);
