/*
 * Gives the stream's type codes, sizes and version thresholds, and sorts the codes into the kinds
 * that decide how a value is laid out.
 */
#pragma once

#include <cstdint>

// Facts of the embedded table stream shared by its reader and its writer.
namespace TableStream {

enum TypeCode : std::uint16_t
{
    String = 1,
    Smallint = 2,
    Integer = 3,
    Word = 4,
    Boolean = 5,
    Float = 6,
    Currency = 7,
    Bcd = 8,
    Date = 9,
    Time = 10,
    DateTime = 11,
    AutoInc = 12,
    Blob = 13,
    Memo = 14,
    Graphic = 15,
    FmtMemo = 16,
    ParadoxOle = 17,
    DBaseOle = 18,
    TypedBinary = 19,
    WideString = 20,
    Largeint = 21,
    Guid = 22,
    TimeStamp = 23,
    FmtBcd = 24,
    WideMemo = 25,
    Shortint = 26,
    Byte = 27,
    Extended = 28,
};

enum class Kind
{
    Fixed,
    String,
    Blob
};

// An unknown code counts as fixed so that the reader can still step over its values by the field's
// size.
constexpr Kind kindOf(std::uint16_t code)
{
    switch (code) {
    case String:
    case WideString:
    case Guid: return Kind::String;
    case Blob:
    case Memo:
    case Graphic:
    case FmtMemo:
    case ParadoxOle:
    case DBaseOle:
    case TypedBinary:
    case WideMemo: return Kind::Blob;
    default: return Kind::Fixed;  // unknown codes too
    }
}

constexpr int kBcdSize = 34;
constexpr int kMaxNameLength = 255;  // bytes, counting the terminating NUL
constexpr double kWrittenVersion = 1.91;
// From this version a string starts with a presence byte; before it, with its count.
constexpr double kPresenceStringsVersion = 1.85;
// Below this version a String field's size includes a terminator: size 21 means 20 characters.
constexpr double kCurrentLayoutVersion = 1.905;

}  // namespace TableStream
