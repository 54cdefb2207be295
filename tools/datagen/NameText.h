#pragma once

#include "InputError.h"

#include <QByteArrayView>
#include <QStringView>

#include <string>

namespace datagen {

// What a name in a source file may hold: characters that Windows-1251 can
// encode, none of them a control character. The streams store names in that
// code page and the viewer shows them as they are, so a NUL would cut a name
// short and U+0098, the one position Windows-1251 leaves empty, has no byte
// of its own.
namespace NameText {

// Empty when `name` is acceptable; otherwise why not, naming `field`, the
// first offending code point and its 1-based character position.
InputReason problem(QStringView field, QStringView name);

// The same check made on a name's bytes, valid UTF-8, in the one pass that
// also encodes it: `cp1251` gets its Windows-1251 bytes when the name is
// acceptable, and `length` is its length in UTF-16 code units either way
// (what the limits on a name's length count).
InputReason encode(QStringView field, QByteArrayView utf8, std::string& cp1251, qsizetype& length);

}  // namespace NameText

}  // namespace datagen
