/*
 * Keeps the process's one error handler in a function-local static, created on first use and
 * initially empty.
 */
#include "texts/GridMessages.h"

namespace {

GridMessages::ErrorHandler& handler()
{
    static GridMessages::ErrorHandler h;
    return h;
}

}  // namespace

namespace GridMessages {

void setErrorHandler(ErrorHandler h)
{
    handler() = std::move(h);
}

const ErrorHandler& errorHandler()
{
    return handler();
}

}  // namespace GridMessages
