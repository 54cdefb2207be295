/*
 * Keeps the reason twice: as UTF-8 for `what()` and unconverted for `reason()`.
 */
#include "XlsError.h"

XlsError::XlsError(const QString& reason) : std::runtime_error(reason.toStdString()), m_reason(reason) {}
