#pragma once

#include "XlsCellFormat.h"
#include "XlsPalette.h"

#include <QString>

#include <vector>

class XlsRecordWriter;

// The formatting part of the workbook globals: the fonts (five built-in,
// then one per distinct cell font from index 6), the cell formats (17
// standard records, then one per distinct format from index 17), the palette
// the formats' colours were placed in, and the built-in styles.
class XlsStyles final
{
public:
    static constexpr quint16 kDefaultCellXf = 15;
    static constexpr int kStandardXfCount = 17;
    static constexpr int kMaxFormats = 4000 - kStandardXfCount;

    // Throws XlsError when there are more formats than a workbook holds.
    explicit XlsStyles(const std::vector<XlsCellFormat>& formats);
    Q_DISABLE_COPY_MOVE(XlsStyles)

    // The XF index of a sheet format number (0 the default cell format).
    // Formats that come out equal, once the palette has placed their colours
    // or let them fall back, share one XF.
    quint16 xfIndex(int format) const
    {
        return format == 0 ? kDefaultCellXf : m_xfOfFormat[static_cast<std::size_t>(format - 1)];
    }

    const XlsPalette& palette() const { return m_palette; }

    void writeFonts(XlsRecordWriter& out) const;
    void writeFormats(XlsRecordWriter& out) const;
    void writePalette(XlsRecordWriter& out) const;
    void writeStyles(XlsRecordWriter& out) const;

private:
    struct Font
    {
        QString name;
        quint16 height;
        quint16 options;
        quint16 color;
        quint16 weight;
        quint8 underline;
        quint8 charSet;
        friend bool operator==(const Font&, const Font&) = default;
    };
    struct Xf
    {
        quint16 font;
        quint8 alignment;
        quint32 borders;
        quint32 bordersAndFill;
        quint16 fillColors;
        friend bool operator==(const Xf&, const Xf&) = default;
    };

    quint16 fontIndex(const XlsFont& font);
    Xf cellXf(const XlsCellFormat& format);

    XlsPalette m_palette;
    std::vector<Font> m_fonts;          // the cell fonts, from index 6
    std::vector<Xf> m_xfs;              // the distinct cell formats, from index 17
    std::vector<quint16> m_xfOfFormat;  // by sheet format number - 1
};
