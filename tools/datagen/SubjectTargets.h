#pragma once

#include "SubjectRows.h"

namespace datagen {

// The 13 subjects in tab order, with the streams they are packed into and the
// record counts their school-level and district-level tables hold.
using SubjectTarget = SubjectRow;
inline constexpr const auto& kSubjects = kSubjectRows;

inline constexpr int kBands = 10;
// The largest district-level participant count over all subjects.
inline constexpr int kLargestDistrictCount = 1258;
inline constexpr int kMaxSchoolsPerDistrict = 49;

}  // namespace datagen
