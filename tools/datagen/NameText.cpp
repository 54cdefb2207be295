#include "NameText.h"

#include "Cp1251.h"

#include <array>
#include <cstdint>

namespace datagen::NameText {

namespace {

// U+0098 decodes from the unassigned byte 0x98 but is no character of the
// code page: a name that holds it cannot have come from Windows-1251 text.
constexpr char32_t kUnassigned = 0x98;

bool isControl(char32_t c)
{
    return c < 0x20 || c == 0x7F;
}

// The byte a name stores for `c`, or -1 when a name may not hold it.
int storedByte(char32_t c)
{
    return isControl(c) || c == kUnassigned ? -1 : Cp1251::byteOf(c);
}

// storedByte for every code point below U+0800, which ASCII and the
// two-byte UTF-8 sequences (Cyrillic among them) cover: one load a letter.
constexpr char32_t kTwoByteEnd = 0x800;

const std::array<std::int16_t, kTwoByteEnd>& storedBytes()
{
    static const std::array<std::int16_t, kTwoByteEnd> table = [] {
        std::array<std::int16_t, kTwoByteEnd> t{};
        for (char32_t c = 0; c < kTwoByteEnd; ++c)
            t[c] = static_cast<std::int16_t>(storedByte(c));
        return t;
    }();
    return table;
}

QString codePoint(char32_t c)
{
    return QStringLiteral("U+")
           + QString::number(static_cast<uint>(c), 16).toUpper().rightJustified(4, QLatin1Char('0'));
}

InputReason refusal(QStringView field, char32_t c, qsizetype position)
{
    if (isControl(c))
        return {u"%1 has the control character %2 at character %3", u"%1 містить керівний символ %2 на позиції %3",
                field, codePoint(c), position};
    return {u"%1 has %2 at character %3, outside Windows-1251",
            u"%1 містить %2 на позиції %3, поза кодуванням Windows-1251", field, codePoint(c), position};
}

}  // namespace

InputReason problem(QStringView field, QStringView name)
{
    qsizetype position = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        ++position;
        char32_t c = name[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < name.size() && name[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(name[i], name[i + 1]);
            ++i;
        }
        if (storedByte(c) < 0)  // a lone surrogate too
            return refusal(field, c, position);
    }
    return {};
}

InputReason encode(QStringView field, QByteArrayView utf8, std::string& cp1251, qsizetype& length)
{
    cp1251.clear();
    length = 0;
    qsizetype position = 0;
    qsizetype faultAt = 0;  // the first character a name may not hold, 1-based; 0: none
    char32_t fault = 0;
    const std::array<std::int16_t, kTwoByteEnd>& stored = storedBytes();
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* const end = p + utf8.size();
    while (p < end) {
        char32_t c = *p;
        if (c < 0x80) {
            p += 1;
        } else if (c < 0xE0) {
            c = (c & 0x1F) << 6 | (p[1] & 0x3F);
            p += 2;
        } else if (c < 0xF0) {
            c = (c & 0x0F) << 12 | (p[1] & 0x3F) << 6 | (p[2] & 0x3F);
            p += 3;
        } else {
            c = (c & 0x07) << 18 | (p[1] & 0x3F) << 12 | (p[2] & 0x3F) << 6 | (p[3] & 0x3F);
            p += 4;
        }
        ++position;
        length += c >= 0x10000 ? 2 : 1;
        if (faultAt != 0)
            continue;  // only the length is still wanted
        if (const int byte = c < kTwoByteEnd ? stored[c] : storedByte(c); byte >= 0) {
            cp1251.push_back(static_cast<char>(byte));
        } else {
            faultAt = position;
            fault = c;
        }
    }
    return faultAt != 0 ? refusal(field, fault, faultAt) : InputReason();
}

}  // namespace datagen::NameText
