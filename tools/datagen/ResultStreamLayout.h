#pragma once

class TableStreamWriter;

namespace datagen {

// The fields of a result stream, in the order the embedded tables carry them:
// ID, ParentID, SCName, ScTypeID, C1Per … C10Per, C. The school level holds
// names of up to 255 characters and four-place decimals (code 8); the district
// level names of up to 100 and variable-precision decimals (code 24).
namespace ResultStreamLayout {

enum class Level
{
    School,
    District
};

inline constexpr int kSchoolNameSize = 255;
inline constexpr int kDistrictNameSize = 100;

void declare(TableStreamWriter& writer, Level level);

}  // namespace ResultStreamLayout

}  // namespace datagen
