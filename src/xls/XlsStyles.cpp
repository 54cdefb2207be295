/*
 * Resolves the sheet's formats into font and XF records once, in the constructor, and afterwards
 * only writes them out. Resolving places colours in the shared palette, so earlier formats get
 * exact colours first and later ones may fall back when it is full. Duplicates are removed after
 * that step, on the values that will be written. Fonts and XFs are referred to by their position
 * in the stream, so the writing order must match the indices handed out here.
 */
#include "XlsStyles.h"

#include "XlsError.h"
#include "XlsRecordWriter.h"

#include <algorithm>
#include <array>

namespace {

constexpr quint16 kFont = 0x0031;
constexpr quint16 kXf = 0x00E0;
constexpr quint16 kPalette = 0x0092;
constexpr quint16 kStyle = 0x0293;

constexpr int kBuiltInFonts = 5;
constexpr int kMaxFontName = 31;
// Bold is the weight; the old bold bit is set beside it for older readers.
constexpr quint16 kBold = 0x0001;
constexpr quint16 kItalic = 0x0002;
constexpr quint16 kStrikeOut = 0x0008;
constexpr quint8 kThin = 1;
constexpr quint8 kSolid = 1;
// The alignment byte holds the horizontal alignment in its low three bits, wrapping in bit 3 and
// the vertical alignment from bit 4, where 0 is top and 2 is bottom.
constexpr quint8 kWrap = 0x08;
constexpr quint8 kTop = 0x00;
constexpr quint8 kGeneralBottom = 0x20;
// Pattern colour in bits 0 to 6, background colour in bits 7 to 13: 0x40 | 0x41 << 7 is 0x20C0.
constexpr quint16 kNoFillColors = XlsPalette::kAutomaticLine | (XlsPalette::kAutomaticBackground << 7);

// Protection and parent: a style format has no parent (0xFFF); a cell
// format's parent is the Normal style, format 0. Both are locked.
constexpr quint16 kStyleXf = 0xFFF5;
constexpr quint16 kCellXf = 0x0001;
// Attributes a cell format sets itself instead of taking them from its style
// (font, alignment, borders, fill, protection); for a style format, those
// it leaves out.
constexpr quint8 kCellOwnAttributes = 0xF8;
constexpr quint8 kOutlineStyleAttributes = 0xF4;

// The parts in which the standard formats differ; writeFormats() gives them all the same alignment
// and no borders or fill. An entry's place in the table below is its XF index, so kDefaultCellXf
// and kBuiltInStyles depend on the order.
struct StandardXf
{
    quint16 font;
    quint16 numberFormat;
    quint16 kind;
    quint8 attributes;
};

// Normal; the outline styles (RowLevel/ColLevel 1 to 7); the default cell
// format; the Percent style.
constexpr std::array<StandardXf, XlsStyles::kStandardXfCount> kStandardXfs{{
    {0, 0, kStyleXf, 0x00},
    {1, 0, kStyleXf, kOutlineStyleAttributes},
    {1, 0, kStyleXf, kOutlineStyleAttributes},
    {2, 0, kStyleXf, kOutlineStyleAttributes},
    {2, 0, kStyleXf, kOutlineStyleAttributes},
    {0, 0, kStyleXf, kOutlineStyleAttributes},
    {0, 0, kStyleXf, kOutlineStyleAttributes},
    {0, 0, kStyleXf, kOutlineStyleAttributes},
    {0, 0, kStyleXf, kOutlineStyleAttributes},
    {0, 0, kStyleXf, kOutlineStyleAttributes},
    {0, 0, kStyleXf, kOutlineStyleAttributes},
    {0, 0, kStyleXf, kOutlineStyleAttributes},
    {0, 0, kStyleXf, kOutlineStyleAttributes},
    {0, 0, kStyleXf, kOutlineStyleAttributes},
    {0, 0, kStyleXf, kOutlineStyleAttributes},
    {0, 0, kCellXf, 0x00},
    {0, 9, kStyleXf, kCellOwnAttributes},
}};

// Ties a style to the XF at index `xf` of the standard table; `id` is the number of the built-in
// style.
struct BuiltInStyle
{
    quint16 xf;
    quint8 id;
};
constexpr std::array<BuiltInStyle, 2> kBuiltInStyles{{{0, 0}, {16, 5}}};  // Normal, Percent

// Writes the 20 data bytes of one XF. The last three values arrive already packed, and both
// standard and cell formats pass through here so that their layout can't drift apart.
void writeXf(XlsRecordWriter& out, quint16 font, quint16 numberFormat, quint16 kind, quint8 alignment,
             quint8 attributes, quint32 borders, quint32 bordersAndFill, quint16 fillColors)
{
    out.begin(kXf);
    out.u16(font);
    out.u16(numberFormat);
    out.u16(kind);
    out.u8(alignment);
    out.u8(0);  // no rotation
    out.u8(0);  // no indent, no shrinking, reading order by context
    out.u8(attributes);
    out.u32(borders);
    out.u32(bordersAndFill);
    out.u16(fillColors);
    out.end();
}

}  // namespace

XlsStyles::XlsStyles(const std::vector<XlsCellFormat>& formats)
{
    // Counts the formats as the sheet numbers them, before equal results are joined, so 3,984
    // formats are refused even if many would share an XF.
    if (formats.size() > static_cast<std::size_t>(kMaxFormats))
        throw XlsError(QStringLiteral("The sheet has %1 cell formats; a workbook holds at most %2.")
                           .arg(formats.size())
                           .arg(kMaxFormats));
    m_xfs.reserve(formats.size());
    m_xfOfFormat.reserve(formats.size());
    for (const XlsCellFormat& format : formats) {
        const Xf xf = cellXf(format);
        auto found = std::find(m_xfs.begin(), m_xfs.end(), xf);
        if (found == m_xfs.end())
            found = m_xfs.insert(m_xfs.end(), xf);
        // If the third format comes out equal to the first, the three entries are 17, 18 and 17.
        m_xfOfFormat.push_back(static_cast<quint16>(kStandardXfCount + (found - m_xfs.begin())));
    }
}

quint16 XlsStyles::fontIndex(const XlsFont& font)
{
    quint16 color = XlsPalette::kAutomaticText;
    // Black counts as automatic and takes no palette entry. A colour that finds no room also falls
    // back to automatic.
    if (font.color && *font.color != XlsRgb{0, 0, 0})
        color = m_palette.place(*font.color).value_or(XlsPalette::kAutomaticText);
    const Font resolved{
        font.name.left(kMaxFontName),
        font.heightTwips,
        static_cast<quint16>((font.bold ? kBold : 0) | (font.italic ? kItalic : 0) | (font.strikeOut ? kStrikeOut : 0)),
        color,
        static_cast<quint16>(font.bold ? 700 : 400),
        static_cast<quint8>(font.underline ? 1 : 0),
        font.charSet};
    // Compared after resolving, so fonts whose names differ only past the 31st character, or whose
    // colours both fell back, share one record.
    auto found = std::find(m_fonts.begin(), m_fonts.end(), resolved);
    if (found == m_fonts.end())
        found = m_fonts.insert(m_fonts.end(), resolved);
    // Index 4 does not exist: the fifth built-in font is 5, the first of ours 6.
    return static_cast<quint16>(kBuiltInFonts + 1 + (found - m_fonts.begin()));
}

XlsStyles::Xf XlsStyles::cellXf(const XlsCellFormat& format)
{
    Xf xf{};
    // The order of the calls from here to the fill decides which colour gets a palette entry when
    // few are left: font, then left, right, top and bottom borders, then fill.
    xf.font = fontIndex(format.font);
    xf.alignment = static_cast<quint8>(static_cast<quint8>(format.alignment) | (format.wrap ? kWrap : 0) | kTop);

    // Gives the line style and colour index of one side; without a colour there is no line. When
    // the palette is full the line is still drawn, in the automatic colour. Both values are 32
    // bits wide for the shifts below.
    const auto line = [this](const std::optional<XlsRgb>& color) -> std::pair<quint32, quint32> {
        if (!color)
            return {0, 0};
        return {kThin, m_palette.place(*color).value_or(XlsPalette::kAutomaticLine)};
    };
    const auto [leftStyle, leftColor] = line(format.borderLeft);
    const auto [rightStyle, rightColor] = line(format.borderRight);
    const auto [topStyle, topColor] = line(format.borderTop);
    const auto [bottomStyle, bottomColor] = line(format.borderBottom);
    // Four styles of 4 bits, then two colours of 7 bits. Thin lines all round with colour index 8
    // at left and right give 0x04081111.
    xf.borders = leftStyle | rightStyle << 4 | topStyle << 8 | bottomStyle << 12 | leftColor << 16 | rightColor << 23;
    xf.bordersAndFill = topColor | bottomColor << 7;

    xf.fillColors = kNoFillColors;
    if (format.fill) {
        // Unlike a border, a fill that finds no palette entry is left out, since the pattern stays
        // 0.
        if (const auto fill = m_palette.place(*format.fill)) {
            xf.bordersAndFill |= static_cast<quint32>(kSolid) << 26;
            // In a solid pattern the cell shows the pattern colour, so the fill goes in the low
            // bits and the background stays automatic.
            xf.fillColors = static_cast<quint16>(*fill | XlsPalette::kAutomaticBackground << 7);
        }
    }
    return xf;
}

void XlsStyles::writeFonts(XlsRecordWriter& out) const
{
    // Arial at 200 twips, which is 10 points, of normal weight and with the default character set.
    const Font builtIn{QStringLiteral("Arial"), 200, 0, XlsPalette::kAutomaticText, 400, 0, 1};
    const auto write = [&out](const Font& font) {
        out.begin(kFont);
        out.u16(font.height);
        out.u16(font.options);
        out.u16(font.color);
        out.u16(font.weight);
        out.u16(0);  // neither superscript nor subscript
        out.u8(font.underline);
        out.u8(0);  // family unknown
        out.u8(font.charSet);
        out.u8(0);
        // Counts characters, not bytes; fontIndex() has cut the name, so the count fits in one
        // byte.
        out.u8(static_cast<quint8>(font.name.size()));
        out.u8(0x01);  // UTF-16
        out.utf16(font.name);
        out.end();
    };
    for (int i = 0; i < kBuiltInFonts; ++i)
        write(builtIn);
    for (const Font& font : m_fonts)
        write(font);
}

void XlsStyles::writeFormats(XlsRecordWriter& out) const
{
    // Standard formats must come first: xfIndex() counts the cell formats from 17 on.
    for (const StandardXf& xf : kStandardXfs)
        writeXf(out, xf.font, xf.numberFormat, xf.kind, kGeneralBottom, xf.attributes, 0, 0, kNoFillColors);
    // Number format 0 is General, so numbers in cells are shown without a fixed pattern.
    for (const Xf& xf : m_xfs)
        writeXf(out, xf.font, 0, kCellXf, xf.alignment, kCellOwnAttributes, xf.borders, xf.bordersAndFill,
                xf.fillColors);
}

void XlsStyles::writePalette(XlsRecordWriter& out) const
{
    out.begin(kPalette);
    out.u16(XlsPalette::kSize);
    // Entry 0 is colour index 8, so the entries must go out in palette order for the indices in
    // fonts and XFs to hold.
    for (const XlsRgb& color : m_palette.entries()) {
        out.u8(color.red);
        out.u8(color.green);
        out.u8(color.blue);
        out.u8(0);
    }
    out.end();
}

void XlsStyles::writeStyles(XlsRecordWriter& out) const
{
    for (const BuiltInStyle& style : kBuiltInStyles) {
        out.begin(kStyle);
        // The top bit marks a built-in style and the low bits hold its XF index: Percent becomes
        // 0x8010.
        out.u16(static_cast<quint16>(0x8000 | style.xf));
        out.u8(style.id);
        out.u8(0xFF);  // not an outline level style
        out.end();
    }
}
