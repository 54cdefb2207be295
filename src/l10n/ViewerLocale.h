#pragma once

// The collation the programs compare texts by where the user's locale is C or
// POSIX (which would order by code point and put є і ї ґ after я): the
// Ukrainian one, since the data is Ukrainian. Numbers and dates keep the
// user's locale. The data module's creation installs it, with the texts.
namespace ViewerLocale {

void install();

}  // namespace ViewerLocale
