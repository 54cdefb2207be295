# The subjects, read once from data/subjects.tsv (one row each, in tab order:
# code, tab caption, school-level and district-level record counts).
#
# Sets for the build's own lists:
#   VERK_SUBJECT_CODES              UKR;UHT;...
#   VERK_SUBJECT_SCHOOL_STREAMS     MDUKR;MDUHT;...
#   VERK_SUBJECT_DISTRICT_STREAMS   MDUKR_A;MDUHT_A;...
# and makes the INTERFACE target verk_subjects, whose header SubjectRows.h
# gives the code the same rows as kSubjectRows.

set(VERK_SUBJECTS_FILE ${PROJECT_SOURCE_DIR}/data/subjects.tsv)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${VERK_SUBJECTS_FILE})

file(STRINGS ${VERK_SUBJECTS_FILE} verk_subject_lines ENCODING UTF-8)
list(POP_FRONT verk_subject_lines verk_subject_header)
if(NOT verk_subject_header STREQUAL "Code\tCaption\tSchoolRecords\tDistrictRecords")
    message(FATAL_ERROR "${VERK_SUBJECTS_FILE}: the first line must be the header "
                        "Code, Caption, SchoolRecords, DistrictRecords (tab-separated)")
endif()

set(VERK_SUBJECT_CODES)
set(VERK_SUBJECT_SCHOOL_STREAMS)
set(VERK_SUBJECT_DISTRICT_STREAMS)
set(verk_subject_rows "")
set(verk_subject_line_number 1)
foreach(line IN LISTS verk_subject_lines)
    math(EXPR verk_subject_line_number "${verk_subject_line_number} + 1")
    if(line STREQUAL "")
        continue()
    endif()
    # A caption goes into a C++ string literal as it stands: no quotes or
    # backslashes, no tabs.
    if(NOT line MATCHES "^([A-Z]+)\t([^\t\"\\]+)\t([0-9]+)\t([0-9]+)$")
        message(FATAL_ERROR "${VERK_SUBJECTS_FILE}:${verk_subject_line_number}: expected an upper-case code, "
                            "a caption without quotes or backslashes, and two record counts, tab-separated: ${line}")
    endif()
    set(code ${CMAKE_MATCH_1})
    if(code IN_LIST VERK_SUBJECT_CODES)
        message(FATAL_ERROR "${VERK_SUBJECTS_FILE}:${verk_subject_line_number}: subject ${code} is listed twice")
    endif()
    list(APPEND VERK_SUBJECT_CODES ${code})
    list(APPEND VERK_SUBJECT_SCHOOL_STREAMS MD${code})
    list(APPEND VERK_SUBJECT_DISTRICT_STREAMS MD${code}_A)
    string(APPEND verk_subject_rows
           "    {\"${code}\", \"${CMAKE_MATCH_2}\", \"MD${code}\", \"MD${code}_A\", ${CMAKE_MATCH_3}, ${CMAKE_MATCH_4}},\n")
endforeach()
list(LENGTH VERK_SUBJECT_CODES VERK_SUBJECT_COUNT)

set(verk_subjects_dir ${PROJECT_BINARY_DIR}/generated/subjects)
configure_file(${CMAKE_CURRENT_LIST_DIR}/SubjectRows.h.in ${verk_subjects_dir}/SubjectRows.h @ONLY)
add_library(verk_subjects INTERFACE)
target_include_directories(verk_subjects INTERFACE ${verk_subjects_dir})
