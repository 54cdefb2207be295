/*
 * Declares the fields of a result stream on a writer, for schools or districts. Both levels share
 * names and order, and differ only in the width of SCName and in the decimal type of the ten
 * shares, so the rows that follow must match.
 */
#include "ResultStreamLayout.h"

#include "SubjectTargets.h"

#include "TableStreamFormat.h"
#include "TableStreamWriter.h"

namespace datagen::ResultStreamLayout {

void declare(TableStreamWriter& w, Level level)
{
    const bool school = level == Level::School;
    w.addField("ID", TableStream::String, 10);
    w.addField("ParentID", TableStream::String, 10);
    w.addField("SCName", TableStream::String, school ? kSchoolNameSize : kDistrictNameSize);
    w.addField("ScTypeID", TableStream::Integer, 4);
    for (int k = 1; k <= kBands; ++k)
        w.addField("C" + QByteArray::number(k) + "Per", school ? TableStream::Bcd : TableStream::FmtBcd,
                   TableStream::kBcdSize);
    w.addField("C", TableStream::Integer, 4);
}

}  // namespace datagen::ResultStreamLayout
