/*
 * Builds the Ukrainian sentence for a refused filter file from two halves: one switch picks the
 * reason by the fault's kind, the other helper adds the place in the text where it applies. The
 * public function joins them. Nothing is stored between calls, so the result depends on the fault
 * alone.
 */
#include "FilterFaultTexts.h"

#include "filter/GridFilterFaultText.h"
#include "filter/GridFilterTextForm.h"

namespace {

QString quotedName(const QString& name)
{
    return QStringLiteral("«%1»").arg(name);
}

// Every message is one format with all its arguments put in at once, so
// that a "%1" in a name or value stays as written.
QString what(const GridFilterFault& f)
{
    using Kind = GridFilterFault::Kind;
    switch (f.kind) {
    case Kind::None: return {};
    case Kind::Syntax: return QStringLiteral("синтаксична помилка");
    case Kind::UnknownColumn: return QStringLiteral("невідомий стовпець %1").arg(quotedName(f.name));
    case Kind::KeyColumn: return QStringLiteral("за стовпцем %1 фільтрувати не можна").arg(quotedName(f.name));
    case Kind::InvalidValue:
        return QStringLiteral("недопустиме значення %1 стовпця %2").arg(quotedName(f.value), quotedName(f.name));
    case Kind::UnknownEntry:
        return QStringLiteral("стовпець %1 не має значення %2; його значення: %3")
            .arg(quotedName(f.name), quotedName(f.value), f.known.join(QStringLiteral(", ")));
    case Kind::ControlCharacter:
        return QStringLiteral("недопустимий керувальний символ %1").arg(GridFilterFaultText::codePoint(f.character));
    case Kind::TooDeep:
        return QStringLiteral("групи вкладені глибше ніж на %1 рівнів").arg(GridFilterTextForm::kMaxNesting);
    case Kind::Unreadable: return QStringLiteral("файл не вдалося прочитати (%1)").arg(f.value);
    case Kind::TooLarge: return QStringLiteral("файл більший за 1 МБ");
    case Kind::Empty: return QStringLiteral("файл порожній");
    case Kind::NotUtf8: return QStringLiteral("текст файлу не в кодуванні UTF-8");
    case Kind::NotFilterFile: return QStringLiteral("це не файл фільтру");
    case Kind::NewerVersion:
        return QStringLiteral("файл створено новішою версією програми (версія формату %1)").arg(f.value);
    case Kind::MoreThanOneFilter: return QStringLiteral("у файлі більше одного фільтру");
    case Kind::ByteOrderMark: return QStringLiteral("зайва позначка порядку байтів (BOM)");
    }
    // Reached only by a kind the switch doesn't list; without a default label, compiler warnings
    // can point out a newly added one.
    return {};
}

QString where(const GridFilterFault& f)
{
    // A byte order mark gets a place even when the fault isn't in the text form.
    if (!f.inTextForm() && f.kind != GridFilterFault::Kind::ByteOrderMark)
        return {};
    // Position 0 stands for the end: of the given line, or of the whole text when no line is set.
    if (f.position == 0)
        return f.line > 0 ? QStringLiteral(" в кінці рядка %1").arg(f.line) : QStringLiteral(" в кінці тексту");
    // Both numbers go in as strings because arg(int, int) would take the second as a field width.
    if (f.line > 0)
        return QStringLiteral(" у символі %1 рядка %2").arg(QString::number(f.position), QString::number(f.line));
    return QStringLiteral(" у символі %1").arg(f.position);
}

}  // namespace

namespace FilterFaultTexts {

QString ukrainian(const GridFilterFault& fault)
{
    return what(fault) + where(fault);
}

}  // namespace FilterFaultTexts
