#include "sheet/excel97/biff_stream.h"
#include "sheet/excel97/colour_palette.h"
#include "sheet/excel97/rk_number.h"
#include "sheet/excel97/shared_strings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace sheet::xls;

namespace {

struct RecordView {
    std::uint16_t type;
    std::string payload;
};

std::vector<RecordView> recordsOf(const BiffStream& s) {
    std::vector<RecordView> out;
    const std::string& d = s.data();
    std::size_t pos = 0;
    while (pos + 4 <= d.size()) {
        const auto type = std::uint16_t(std::uint8_t(d[pos]) | std::uint8_t(d[pos + 1]) << 8);
        const std::size_t len = std::uint8_t(d[pos + 2]) | std::uint8_t(d[pos + 3]) << 8;
        out.push_back({type, d.substr(pos + 4, len)});
        pos += 4 + len;
    }
    return out;
}

TEST(Excel97Records, RkFormHoldsOnlyExactNumbers) {
    struct Case {
        double number;
        bool rk;
    };
    const std::vector<Case> cases = {
        {0, true},
        {1, true},
        {-1, true},
        {536870911, true},
        {-536870912, true},
        {536870912, true},
        {0.5, true},
        {12.25, true},
        {0.01, true},
        {0.1, true},
        {-123.45, true},
        {1e300, false},
        {1.0 / 3, false},
        {3.14159, false},
        {std::numeric_limits<double>::quiet_NaN(), false},
        {std::numeric_limits<double>::infinity(), false},
    };
    for (const Case& c : cases) {
        const auto rk = toRk(c.number);
        EXPECT_EQ(rk.has_value(), c.rk) << c.number;
        if (rk) {
            EXPECT_EQ(fromRk(*rk), c.number) << c.number;
        }
    }
}

TEST(Excel97Records, AStringSplitAcrossRecordsRepeatsItsOptionByte) {
    SharedStrings sst;
    // 8 bytes of counts and a string of 3 + 8,212 bytes leave one byte in the SST: too little
    // for the next string's length and option byte, so it starts a CONTINUE record. Its 5,000
    // wide characters fill that record up to the last byte, which cannot hold half a character,
    // and go on in a second CONTINUE.
    sst.add(QString(8212, u'a'));
    sst.add(QString::fromUtf8("Ж").repeated(5000));
    BiffStream out;
    sst.write(out);
    const auto recs = recordsOf(out);
    ASSERT_EQ(recs.size(), 4u); // SST, CONTINUE, CONTINUE, EXTSST
    EXPECT_EQ(recs[0].type, 0x00FC);
    EXPECT_EQ(recs[0].payload.size(), kMaxRecordData - 1);
    EXPECT_EQ(recs[1].type, 0x003C);
    EXPECT_EQ(recs[1].payload.substr(0, 3), std::string("\x88\x13\x01", 3));
    EXPECT_EQ(recs[1].payload.size(), 3u + 2 * 4110);
    EXPECT_EQ(recs[2].type, 0x003C);
    EXPECT_EQ(recs[2].payload[0], '\x01'); // the option byte again
    EXPECT_EQ(recs[2].payload.size(), 1u + 2 * (5000 - 4110));
    EXPECT_EQ(recs[3].type, 0x00FF);
}

TEST(Excel97Records, OverlongRecordIsRefused) {
    BiffStream out;
    out.begin(0x0001);
    out.zeros(kMaxRecordData + 1);
    EXPECT_THROW(out.end(), std::logic_error);
}

TEST(Excel97Records, PaletteKeepsStandardColoursAndPlacesOthers) {
    ColourPalette p;
    p.use(sheet::bgr(255, 0, 0));
    p.use(sheet::bgr(1, 2, 3));
    p.assign();
    EXPECT_EQ(p.index(sheet::bgr(255, 0, 0)), 10);
    const int custom = p.index(sheet::bgr(1, 2, 3));
    EXPECT_EQ(p.at(custom - 8), sheet::bgr(1, 2, 3));
    // A repeated standard colour gives its place first.
    EXPECT_GE(custom, 32);
    EXPECT_LE(custom, 39);
    EXPECT_FALSE(p.isStandard());

    ColourPalette standard;
    standard.use(sheet::bgr(0, 0, 0));
    standard.assign();
    EXPECT_TRUE(standard.isStandard());
    BiffStream out;
    standard.write(out);
    EXPECT_EQ(out.size(), 0u);
}

} // namespace
