#pragma once

#include <QString>

#include <stdexcept>

// A workbook that could not be written, with the reason in words.
class XlsError final : public std::runtime_error
{
public:
    explicit XlsError(const QString& reason);

    QString reason() const { return m_reason; }

private:
    QString m_reason;
};
