#pragma once

#include <vector>

class TableColumn;

// Moves the texts of columns read for sharing into one new store, each
// distinct text decoded once, the columns keeping the store alive.
//
// Finding equal texts is shared out by their hash: each thread takes the
// texts of one range of hashes and walks all the columns in their order, so
// that the first copy of each text is the same whatever the threads do. The
// store then holds the first copies in the columns' order, and the columns
// decode theirs and take their references on several threads at once.
namespace TextSharing {

// `columns` in the order their texts are to be laid out; `threads` as for
// ParallelWork::run. The streams the columns were read from must still be in
// memory. Columns whose texts would not fit one store keep them their own.
void share(const std::vector<TableColumn*>& columns, unsigned threads);

}  // namespace TextSharing
