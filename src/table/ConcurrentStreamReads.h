#pragma once

#include "TableRecords.h"

#include <exception>
#include <vector>

// Reads several table streams at once: a few threads, each taking the
// largest stream not yet taken, so that the longest read starts first and
// the others fill in around it. The calling thread reads too. The texts of
// all the streams then move to one shared store, so that a text that several
// tables hold (a school's name in each subject's table) is stored once.
namespace ConcurrentStreamReads {

struct Request
{
    const QList<FieldDef>* fields;  // must outlive the reads
    QByteArrayView stream;
};

struct Outcome
{
    TableRecords records;
    std::exception_ptr failure;  // what the read threw, if anything; the records hold what it had read
};

// One outcome per request, in the requests' order. `threads` counts the
// calling one; 0 takes as many as the processor runs at once, at most 8.
std::vector<Outcome> readAll(const std::vector<Request>& requests, unsigned threads = 0);

}  // namespace ConcurrentStreamReads
