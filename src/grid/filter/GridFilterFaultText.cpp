/*
 * Words a filter fault: what() gives the reason, where() the place, and english() joins them.
 * text() hands the fault to the installed translation instead, or falls back to english() when
 * none is set. The translation is one function shared by the whole process.
 */
#include "filter/GridFilterFaultText.h"

#include "filter/GridFilterTextForm.h"

namespace {

GridFilterFaultText::Translation& translation()
{
    static GridFilterFaultText::Translation t;
    return t;
}

// Each message is one format with every argument substituted in one pass:
// a `%1` in the user's text is never substituted again.
QString what(const GridFilterFault& f)
{
    using Kind = GridFilterFault::Kind;
    // Both are quoted up front for the user's own words; the cases that pass on a system reason or
    // a version number take the raw field.
    const QString name = GridFilterTextForm::quoted(f.name);
    const QString value = GridFilterTextForm::quoted(f.value);
    switch (f.kind) {
    case Kind::None: return {};
    case Kind::Syntax: return f.problem;
    case Kind::UnknownColumn: return QStringLiteral("unknown column %1").arg(name);
    case Kind::KeyColumn: return QStringLiteral("column %1 cannot be filtered").arg(name);
    case Kind::InvalidValue: return QStringLiteral("invalid value %1 for column %2").arg(value, name);
    case Kind::UnknownEntry:
        return QStringLiteral("value %1 is none of column %2's names (%3)")
            .arg(value, name, f.known.join(QStringLiteral(", ")));
    case Kind::ControlCharacter:
        return QStringLiteral("control character %1").arg(GridFilterFaultText::codePoint(f.character));
    case Kind::TooDeep:
        return QStringLiteral("groups nested deeper than %1 levels").arg(GridFilterTextForm::kMaxNesting);
    case Kind::Unreadable: return f.value;
    case Kind::TooLarge: return QStringLiteral("larger than 1 MB");
    case Kind::Empty: return QStringLiteral("empty");
    case Kind::NotUtf8: return QStringLiteral("not UTF-8 text");
    case Kind::NotFilterFile: return QStringLiteral("not a filter file");
    case Kind::NewerVersion: return QStringLiteral("from a newer version (format %1)").arg(f.value);
    case Kind::MoreThanOneFilter: return QStringLiteral("more than one filter");
    case Kind::ByteOrderMark: return QStringLiteral("a byte order mark past the start of the file");
    }
    // Reached only by a value outside the enumeration; without a default label the compiler can
    // warn of a kind left out above.
    return {};
}

QString where(const GridFilterFault& f)
{
    // Other file faults concern the file as a whole and have no place to name. None also ends
    // here, so its English text is empty.
    if (!f.inTextForm() && f.kind != GridFilterFault::Kind::ByteOrderMark)
        return {};
    QString at = f.position > 0 ? QStringLiteral(" at character %1").arg(f.position) : QStringLiteral(" at the end");
    if (f.line > 0)
        at += QStringLiteral(" of line %1").arg(f.line);
    return at;
}

}  // namespace

namespace GridFilterFaultText {

QString english(const GridFilterFault& fault)
{
    return what(fault) + where(fault);
}

void setTranslation(Translation t)
{
    translation() = std::move(t);
}

QString text(const GridFilterFault& fault)
{
    return translation() ? translation()(fault) : english(fault);
}

QString codePoint(char32_t character)
{
    // Four is a minimum width: 0x1B is padded to "U+001B", while 0x1F600 keeps its five digits.
    return QStringLiteral("U+%1").arg(static_cast<uint>(character), 4, 16, QLatin1Char('0')).toUpper();
}

}  // namespace GridFilterFaultText
