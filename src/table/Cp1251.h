#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

// Windows-1251 through a fixed table: no codec lookup, no ICU.
namespace Cp1251 {

char16_t toUnicode(unsigned char byte);
// Appends the decoded bytes to `out`.
void decodeAppend(QByteArrayView bytes, char16_t* out);
// Decodes up to the first NUL byte, or all `count` bytes; returns how many.
std::size_t decodeUntilNul(const unsigned char* in, std::size_t count, char16_t* out);
QString decode(QByteArrayView bytes);
// Empty when some character has no Windows-1251 byte.
std::optional<QByteArray> encode(QStringView text);
// Writes text.size() bytes at `out`; false (with `out` partly written) when
// some character has no Windows-1251 byte.
bool encodeInto(QStringView text, char* out);
// The byte of one code point, or -1 when Windows-1251 has none.
int byteOf(char32_t c);

}  // namespace Cp1251
