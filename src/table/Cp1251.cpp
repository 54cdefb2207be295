#include "Cp1251.h"

#include <array>
#include <bit>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

namespace {

// Bytes 0x80..0xFF. 0x98 has no character in Windows-1251; like the system's
// own converter we map it to the C1 control of the same number.
constexpr std::array<char16_t, 128> kHigh = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, 0x0410,
    0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D,
    0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A,
    0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444,
    0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

}  // namespace

namespace Cp1251 {

// All 256 bytes, so that decoding is one load a character.
constexpr std::array<char16_t, 256> kAll = [] {
    std::array<char16_t, 256> t{};
    for (int b = 0; b < 128; ++b)
        t[static_cast<std::size_t>(b)] = static_cast<char16_t>(b);
    for (int b = 128; b < 256; ++b)
        t[static_cast<std::size_t>(b)] = kHigh[static_cast<std::size_t>(b - 128)];
    return t;
}();

char16_t toUnicode(unsigned char byte)
{
    return kAll[byte];
}

void decodeAppend(QByteArrayView bytes, char16_t* out)
{
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i)
        out[i] = kAll[in[i]];
}

// Sixteen bytes at a time where the processor has SSE2: Cyrillic letters
// (0xC0 to 0xFF) are the byte plus 0x350 and ASCII is itself, computed for
// all sixteen at once; the few others (0x80 to 0xBF: і, ї, є, ґ, №, quotes)
// are then looked up one by one.
std::size_t decodeUntilNul(const unsigned char* in, std::size_t count, char16_t* out)
{
    std::size_t i = 0;
#if defined(__SSE2__) || defined(_M_X64)
    const __m128i zero = _mm_setzero_si128();
    const __m128i flip = _mm_set1_epi8(static_cast<char>(0x80));
    const __m128i minusOne = _mm_set1_epi8(-1);
    const __m128i upperHalfEnd = _mm_set1_epi8(0x40);
    const __m128i cyrillicOffset = _mm_set1_epi16(0x350);
    for (; i + 16 <= count; i += 16) {
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(b, zero)) != 0)
            break;  // the byte loop below stops at the NUL
        // Flipped, 0x80..0xBF become 0..0x3F, 0xC0..0xFF 0x40..0x7F and ASCII negative.
        const __m128i s = _mm_xor_si128(b, flip);
        const __m128i cyrillic = _mm_cmpgt_epi8(s, _mm_set1_epi8(0x3F));
        const __m128i looked = _mm_and_si128(_mm_cmpgt_epi8(s, minusOne), _mm_cmplt_epi8(s, upperHalfEnd));
        const __m128i low = _mm_add_epi16(_mm_unpacklo_epi8(b, zero),
                                          _mm_and_si128(_mm_unpacklo_epi8(cyrillic, cyrillic), cyrillicOffset));
        const __m128i high = _mm_add_epi16(_mm_unpackhi_epi8(b, zero),
                                           _mm_and_si128(_mm_unpackhi_epi8(cyrillic, cyrillic), cyrillicOffset));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), low);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 8), high);
        for (auto rest = static_cast<unsigned>(_mm_movemask_epi8(looked)); rest != 0; rest &= rest - 1) {
            const std::size_t j = i + static_cast<std::size_t>(std::countr_zero(rest));
            out[j] = kAll[in[j]];
        }
    }
#endif
    for (; i < count; ++i) {
        const unsigned char b = in[i];
        if (b == 0)
            return i;
        out[i] = kAll[b];
    }
    return count;
}

QString decode(QByteArrayView bytes)
{
    QString s(bytes.size(), Qt::Uninitialized);
    decodeAppend(bytes, reinterpret_cast<char16_t*>(s.data()));
    return s;
}

namespace {

// Unicode -> byte for the upper half; 0 where Windows-1251 has no byte.
const std::array<unsigned char, 0x10000>& reverseTable()
{
    static const std::array<unsigned char, 0x10000> table = [] {
        std::array<unsigned char, 0x10000> t{};
        for (int i = 0; i < 128; ++i)
            t[kHigh[static_cast<std::size_t>(i)]] = static_cast<unsigned char>(0x80 + i);
        return t;
    }();
    return table;
}

}  // namespace

int byteOf(char32_t c)
{
    if (c < 0x80)
        return static_cast<int>(c);
    if (c >= 0x10000)
        return -1;
    const unsigned char b = reverseTable()[c];
    return b == 0 ? -1 : b;
}

bool encodeInto(QStringView text, char* out)
{
    const std::array<unsigned char, 0x10000>& reverse = reverseTable();
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u < 0x80) {
            *out++ = static_cast<char>(u);
            continue;
        }
        const unsigned char b = reverse[u];
        if (b == 0)
            return false;
        *out++ = static_cast<char>(b);
    }
    return true;
}

std::optional<QByteArray> encode(QStringView text)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    if (!encodeInto(text, out.data()))
        return std::nullopt;
    return out;
}

}  // namespace Cp1251
