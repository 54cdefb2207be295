#pragma once

#include <QString>
#include <QStringList>

// Why a filter's text or a filter file was refused, in parts, so that each
// caller words it for its reader: English for the command line and logs,
// the program's own language in a window (GridFilterFaultText).
struct GridFilterFault
{
    enum class Kind
    {
        None,
        // The text form.
        Syntax,            // `problem` says what is wrong at `position`
        UnknownColumn,     // `name`
        KeyColumn,         // `name`: a hidden key column
        InvalidValue,      // `value` for column `name`
        UnknownEntry,      // `value` names no entry of lookup column `name`; `known` lists them
        ControlCharacter,  // `character` at `position`
        TooDeep,           // groups nested deeper than GridFilterTextForm::kMaxNesting
        // The file around it.
        Unreadable,         // `value` is the system's reason
        TooLarge,           // over GridFilterFile::kMaxBytes
        Empty,              // nothing but blank lines
        NotUtf8,            //
        NotFilterFile,      // the first line is not the format's name and version
        NewerVersion,       // `value` is the version as written
        MoreThanOneFilter,  // text after the filter's line
        ByteOrderMark,      // one past the file's start, at `line` and `position`
    };

    Kind kind = Kind::None;
    QString problem;
    QString name;
    QString value;
    QStringList known;
    char32_t character = 0;
    int line = 0;            // 1-based in a file; 0 in a text of its own
    qsizetype position = 0;  // 1-based character in its line; 0 for the end of the text

    bool isNone() const { return kind == Kind::None; }
    // Whether the fault lies in the filter's text form, not in the file around it.
    bool inTextForm() const { return kind >= Kind::Syntax && kind <= Kind::TooDeep; }
};
