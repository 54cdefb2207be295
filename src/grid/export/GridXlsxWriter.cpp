/*
 * Writes a collected grid to an .xlsx file through libxlsxwriter. save() opens a staging folder,
 * has the workbook written and its package checked there, and commits it to the target path last.
 * In between, the table is laid out as a sheet by GridExportSheet, and that sheet's formats,
 * sizes, merges and cells are carried over to the library one by one. A failed step throws
 * XlsError, so commit() is reached only when all the steps before it succeeded.
 */
#include "export/GridXlsxWriter.h"

#include "export/GridExportSheet.h"
#include "export/GridExportTable.h"
#include "export/XlsxPackageCheck.h"
#include "StagingFolder.h"
#include "XlsError.h"
#include "XlsNames.h"
#include "XlsSheet.h"

#include <QDir>
#include <QFile>

#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

namespace {

// The most outline levels a sheet may have.
constexpr int kMaxOutlineLevel = 7;
// The row height of the .xls export's rows that keep the default: the
// default of its default font, Arial 10 pt.
constexpr double kDefaultRowPoints = 12.75;
// libxlsxwriter adds a cell's padding to the widths it is given (5 pixels of
// a 7-pixel character); the sheet's widths already hold it.
constexpr double kPaddingCharacters = 5.0 / 7.0;

// Takes the error text that StagingFolder's calls return, where an empty text means success.
void check(const QString& error)
{
    if (!error.isEmpty())
        throw XlsError(error);
}

void check(lxw_error error, const char* step)
{
    if (error != LXW_NO_ERROR)
        throw XlsError(QStringLiteral("Cannot %1: %2").arg(QLatin1String(step), QLatin1String(lxw_strerror(error))));
}

// The library's reason, and the system's where it failed on a file.
QString reasonOf(lxw_error error, int savedErrno)
{
    QString reason = QString::fromLatin1(lxw_strerror(error));
    // strerror() answers in the system's local encoding, unlike the library's own texts, hence the
    // different conversion. An errno of 0 adds nothing.
    if (savedErrno != 0)
        reason += QStringLiteral(" (%1)").arg(QString::fromLocal8Bit(std::strerror(savedErrno)));
    return reason;
}

lxw_color_t colorOf(const XlsRgb& rgb)
{
    // Packs the colour as 0xRRGGBB: red 255, green 128 and blue 0 give 0xFF8000.
    return (static_cast<lxw_color_t>(rgb.red) << 16) | (static_cast<lxw_color_t>(rgb.green) << 8) | rgb.blue;
}

uint8_t alignmentOf(XlsHorizontalAlignment alignment)
{
    switch (alignment) {
    case XlsHorizontalAlignment::Centre: return LXW_ALIGN_CENTER;
    case XlsHorizontalAlignment::Right: return LXW_ALIGN_RIGHT;
    case XlsHorizontalAlignment::Left: break;
    }
    return LXW_ALIGN_LEFT;
}

void setBorder(lxw_format* format, const std::optional<XlsRgb>& side, void (*style)(lxw_format*, uint8_t),
               void (*color)(lxw_format*, lxw_color_t))
{
    // A side without a colour has no border at all, and the format keeps the library's default
    // there.
    if (!side)
        return;
    style(format, LXW_BORDER_THIN);
    color(format, colorOf(*side));
}

lxw_format* formatOf(lxw_workbook* book, const XlsCellFormat& cell)
{
    // The workbook owns the format and frees it when it closes, so the pointer must not be used
    // after that.
    lxw_format* format = workbook_add_format(book);
    const XlsFont& font = cell.font;
    format_set_font_name(format, font.name.toUtf8().constData());
    // A twip is a twentieth of a point: 200 twips make 10 points.
    format_set_font_size(format, font.heightTwips / 20.0);
    format_set_font_charset(format, font.charSet);
    if (font.bold)
        format_set_bold(format);
    if (font.italic)
        format_set_italic(format);
    if (font.underline)
        format_set_underline(format, LXW_UNDERLINE_SINGLE);
    if (font.strikeOut)
        format_set_font_strikeout(format);
    if (font.color)
        format_set_font_color(format, colorOf(*font.color));
    // The library keeps horizontal and vertical alignment apart, so the second call adds to the
    // first and does not replace it.
    format_set_align(format, alignmentOf(cell.alignment));
    format_set_align(format, LXW_ALIGN_VERTICAL_TOP);
    if (cell.wrap)
        format_set_text_wrap(format);
    setBorder(format, cell.borderLeft, format_set_left, format_set_left_color);
    setBorder(format, cell.borderRight, format_set_right, format_set_right_color);
    setBorder(format, cell.borderTop, format_set_top, format_set_top_color);
    setBorder(format, cell.borderBottom, format_set_bottom, format_set_bottom_color);
    if (cell.fill) {
        format_set_pattern(format, LXW_PATTERN_SOLID);
        format_set_bg_color(format, colorOf(*cell.fill));
    }
    return format;
}

// Closes the workbook whatever happens, once.
class Workbook final
{
public:
    // `target` serves only the error messages; the file written is `path`, and the library's
    // temporary files go to `temporaryFolder`.
    Workbook(const QString& target, const QString& path, const QString& temporaryFolder)
        : m_target(QDir::toNativeSeparators(target)), m_tmpdir(QFile::encodeName(temporaryFolder))
    {
        lxw_workbook_options options{};
        options.tmpdir = m_tmpdir.data();
        m_book = workbook_new_opt(QFile::encodeName(path).constData(), &options);
        if (!m_book)
            throw XlsError(QStringLiteral("Cannot create %1: the workbook cannot be made").arg(m_target));
    }
    ~Workbook()
    {
        // Reached with a workbook only when an exception leaves it open. The call frees the
        // library's memory, and its result is dropped because a destructor must not throw.
        if (m_book)
            workbook_close(m_book);
    }
    Q_DISABLE_COPY_MOVE(Workbook)

    lxw_workbook* get() const { return m_book; }

    void close()
    {
        // Cleared before the call, because workbook_close() frees the workbook even when it fails;
        // the destructor would otherwise close it a second time.
        lxw_workbook* book = std::exchange(m_book, nullptr);
        // errno is not reset by calls that succeed, so it is cleared first; it is then saved at
        // once, before building the message can change it.
        errno = 0;
        const lxw_error error = workbook_close(book);
        const int savedErrno = errno;
        if (error != LXW_NO_ERROR)
            throw XlsError(QStringLiteral("Cannot write %1: %2").arg(m_target, reasonOf(error, savedErrno)));
    }

private:
    QString m_target;
    QByteArray m_tmpdir;  // the options point into it until the workbook closes
    lxw_workbook* m_book = nullptr;
};

void writeCells(lxw_worksheet* worksheet, const XlsSheet& sheet, const std::vector<lxw_format*>& formats)
{
    // Number 0 finds the null pointer at the front of `formats`, which the library takes as the
    // default format.
    const auto formatAt = [&](int number) { return formats[static_cast<std::size_t>(number)]; };
    // Merges come first: worksheet_merge_range() writes its text, here empty, into the top-left
    // cell and blanks into the others. The loop below then puts the real value over the top-left
    // one; in the reverse order the merge would wipe it out.
    for (const XlsRange& range : sheet.mergedRanges())
        check(worksheet_merge_range(worksheet, static_cast<lxw_row_t>(range.firstRow),
                                    static_cast<lxw_col_t>(range.firstColumn), static_cast<lxw_row_t>(range.lastRow),
                                    static_cast<lxw_col_t>(range.lastColumn), "",
                                    formatAt(sheet.cell(range.firstRow, range.firstColumn).format)),
              "merge cells");
    for (int r = 0; r < sheet.rowCount(); ++r) {
        for (int c = 0; c < sheet.columnCount(); ++c) {
            const XlsCell& cell = sheet.cell(r, c);
            const auto row = static_cast<lxw_row_t>(r);
            const auto column = static_cast<lxw_col_t>(c);
            lxw_format* format = formatAt(cell.format);
            switch (cell.kind) {
            case XlsCell::Kind::Text:
                check(worksheet_write_string(worksheet, row, column, cell.text.toUtf8().constData(), format),
                      "write a text");
                break;
            case XlsCell::Kind::Number:
                check(worksheet_write_number(worksheet, row, column, cell.number, format), "write a number");
                break;
            case XlsCell::Kind::Blank:
                // The merge wrote its own blank cells.
                if (!cell.merged)
                    check(worksheet_write_blank(worksheet, row, column, format), "write a cell");
                break;
            }
        }
    }
}

void writeSizes(lxw_worksheet* worksheet, const XlsSheet& sheet, const std::vector<int>& levels)
{
    for (int c = 0; c < sheet.columnCount(); ++c) {
        // Sheet widths are in 1/256 of a character: 2560 gives 10 characters, less 5/7 about 9.29.
        // A column narrower than the padding would turn negative and is held at 0 below.
        const double characters = sheet.columnWidth(c) / 256.0 - kPaddingCharacters;
        check(worksheet_set_column(worksheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                                   std::max(characters, 0.0), nullptr),
              "set a column's width");
    }
    // Sets the height that the rows skipped in the loop below fall back on.
    worksheet_set_default_row(worksheet, kDefaultRowPoints, LXW_FALSE);
    for (int r = 0; r < sheet.rowCount(); ++r) {
        const std::optional<quint16> twips = sheet.rowHeight(r);
        const int level = levels[static_cast<std::size_t>(r)];
        // The sheet leaves a row's height unset when the default applies, so such a row needs a
        // record only if it has an outline level.
        if (!twips && level == 0)
            continue;
        lxw_row_col_options options{};
        options.level = static_cast<uint8_t>(level);
        // The call sets height and level together, so a row with only a level is given the default
        // height explicitly. A height of 300 twips becomes 15 points.
        check(worksheet_set_row_opt(worksheet, static_cast<lxw_row_t>(r), twips ? *twips / 20.0 : kDefaultRowPoints,
                                    nullptr, &options),
              "set a row's height");
    }
}

// The outline level of every sheet row: that of the table row it shows.
std::vector<int> outlineLevels(const GridExportTable& table, const GridExportSheet& layout)
{
    // Sheet rows that show no table row keep level 0 and stay outside the outline.
    std::vector<int> levels(static_cast<std::size_t>(layout.sheet().rowCount()), 0);
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        // A negative number means that the table row has no row in the sheet.
        const int row = layout.sheetRowOf(static_cast<int>(i));
        // Deeper groups are flattened to the last level allowed: level 9 is written as 7.
        if (row >= 0)
            levels[static_cast<std::size_t>(row)] = std::min(table.rows[i].level, kMaxOutlineLevel);
    }
    return levels;
}

void writeWorkbook(const GridExportTable& table, const QString& target, const QString& stagedPath,
                   const QString& temporaryFolder)
{
    // `sheet` below refers into `layout`, which must therefore live until the cells are written.
    const GridExportSheet layout(table, /*numbersAsNumbers=*/true);
    const XlsSheet& sheet = layout.sheet();

    // If a later step throws, the destructor closes the workbook onto the staged path, so the
    // target is not touched.
    Workbook book(target, stagedPath, temporaryFolder);
    lxw_worksheet* worksheet =
        workbook_add_worksheet(book.get(), XlsNames::sheetName(XlsNames::baseName(target)).toUtf8().constData());
    if (!worksheet)
        throw XlsError(QStringLiteral("Cannot create %1: the sheet cannot be added").arg(target));
    // The formats follow in the sheet's order, so that the number in a cell is the index here.
    std::vector<lxw_format*> formats{nullptr};  // number 0: the workbook's default
    for (const XlsCellFormat& format : sheet.formats())
        formats.push_back(formatOf(book.get(), format));

    worksheet_gridlines(worksheet, LXW_HIDE_ALL_GRIDLINES);  // the cells carry their own borders
    writeSizes(worksheet, sheet, outlineLevels(table, layout));
    writeCells(worksheet, sheet, formats);
    const int headerRows = layout.headerRowCount();
    // With three header rows, rows 0 to 2 stay frozen and the filter sits on row 2. When nothing
    // stands below the header, the filter's range shrinks to the caption row instead of ending
    // above it. A sheet without columns is left out, as its last column would be -1.
    if (headerRows > 0 && sheet.columnCount() > 0) {
        worksheet_freeze_panes(worksheet, static_cast<lxw_row_t>(headerRows), 0);
        // On the column captions, the header's last row, over every row below.
        check(worksheet_autofilter(worksheet, static_cast<lxw_row_t>(headerRows - 1), 0,
                                   static_cast<lxw_row_t>(std::max(sheet.rowCount() - 1, headerRows - 1)),
                                   static_cast<lxw_col_t>(sheet.columnCount() - 1)),
              "set the autofilter");
    }
    // A group row stands above its rows, as in the grid.
    worksheet_outline_settings(worksheet, LXW_TRUE, LXW_FALSE, LXW_FALSE, LXW_FALSE);
    // Closed explicitly, because most of the file is written at this point and only this way does
    // a failure become an exception.
    book.close();
}

}  // namespace

void GridXlsxWriter::writeStaged(const GridExportTable& table, const QString& target, const QString& stagedPath,
                                 const QString& temporaryFolder)
{
    // The workbook is closed when this returns, so the check below reads a finished file.
    writeWorkbook(table, target, stagedPath, temporaryFolder);
    // The library does not check its writes of the parts it stages in
    // temporary files: a part cut short by a full disk would still be packed.
    if (const QString defect = XlsxPackageCheck::check(stagedPath); !defect.isEmpty())
        throw XlsError(QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(target), defect));
}

void GridXlsxWriter::save(const GridExportTable& table, const QString& path)
{
    StagingFolder folder(path);
    check(folder.open());
    // `path` is passed for the messages and the sheet's name; the file itself is written at the
    // staged path.
    writeStaged(table, path, folder.stagedPath(), folder.path());
    check(folder.commit());
}
