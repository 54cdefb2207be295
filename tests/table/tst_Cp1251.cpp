/*
 * Checks the Windows-1251 decoder in two ways: its bulk routine decodeUntilNul against the
 * one-byte toUnicode, and its stop at a NUL. Inputs are laid out around sixteen-byte blocks so
 * that full blocks, their edges and the shorter tail are all passed through. The return value is
 * the number of characters before the NUL, or the whole length when there is none.
 */
#include "Cp1251.h"

#include <QTest>

#include <vector>

class tst_Cp1251 final : public QObject
{
    Q_OBJECT

private slots:
    void everyByteDecodesAsTheTableSays();
    void decodingStopsAtTheFirstNul_data();
    void decodingStopsAtTheFirstNul();
};

// All 255 non-NUL bytes, at every position of a sixteen-byte block and in
// the tail after the blocks, against the one-byte table.
void tst_Cp1251::everyByteDecodesAsTheTableSays()
{
    // Sixteen shifts are not enough. Byte 1 starts at index 0 and wraps to 254, which skips block
    // position 15; it gets there at shift 16, at index 239.
    for (int shift = 0; shift < 17; ++shift) {
        std::vector<unsigned char> in;
        // The modulo keeps values in 1 to 255, so no NUL ends decoding early: with shift 1, b =
        // 255 gives 1.
        for (int b = 1; b < 256; ++b)
            in.push_back(static_cast<unsigned char>((b + shift - 1) % 255 + 1));
        std::vector<char16_t> out(in.size());
        QCOMPARE(Cp1251::decodeUntilNul(in.data(), in.size(), out.data()), in.size());
        for (std::size_t i = 0; i < in.size(); ++i)
            QCOMPARE(int(out[i]), int(Cp1251::toUnicode(in[i])));
    }
    // The loop compares the decoder with the table itself, so these fixed values are needed to
    // catch a wrong table.
    QCOMPARE(int(Cp1251::toUnicode(0xC0)), 0x0410);
    QCOMPARE(int(Cp1251::toUnicode(0xB3)), 0x0456);
    QCOMPARE(int(Cp1251::toUnicode(0xB9)), 0x2116);
}

void tst_Cp1251::decodingStopsAtTheFirstNul_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("nul");  // -1: none
    QTest::newRow("empty") << 0 << -1;
    QTest::newRow("NUL first") << 40 << 0;
    QTest::newRow("NUL inside the first block") << 40 << 5;
    QTest::newRow("NUL at a block's end") << 40 << 15;
    QTest::newRow("NUL opening the second block") << 40 << 16;
    // Forty bytes are two blocks and a tail of eight, indices 32 to 39.
    QTest::newRow("NUL in the tail") << 40 << 35;
    QTest::newRow("no NUL, a whole number of blocks") << 32 << -1;
    QTest::newRow("no NUL, shorter than a block") << 7 << -1;
}

void tst_Cp1251::decodingStopsAtTheFirstNul()
{
    QFETCH(int, length);
    QFETCH(int, nul);
    std::vector<unsigned char> in(static_cast<std::size_t>(length), 0xE0);  // а
    if (nul >= 0) {
        in[static_cast<std::size_t>(nul)] = 0;
        // A second NUL right behind the first catches a search that reports the later one.
        if (nul + 1 < length)
            in[static_cast<std::size_t>(nul) + 1] = 0;
    }
    // The extra element keeps data() usable for the empty row, and the '#' filler shows up any
    // character counted but not written.
    std::vector<char16_t> out(in.size() + 1, u'#');
    const std::size_t decoded = Cp1251::decodeUntilNul(in.data(), in.size(), out.data());
    QCOMPARE(decoded, std::size_t(nul >= 0 ? nul : length));
    for (std::size_t i = 0; i < decoded; ++i)
        QCOMPARE(int(out[i]), 0x0430);
}

QTEST_GUILESS_MAIN(tst_Cp1251)
#include "tst_Cp1251.moc"
