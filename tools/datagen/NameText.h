#pragma once

#include "InputError.h"

#include <QStringView>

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

}  // namespace NameText

}  // namespace datagen
