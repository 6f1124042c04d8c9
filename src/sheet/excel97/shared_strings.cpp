#include "sheet/excel97/shared_strings.h"

#include "sheet/excel97/biff_records.h"
#include "sheet/excel97/biff_text.h"

#include <algorithm>

namespace sheet::xls {

namespace {
// Excel keeps at most 32,767 characters in a cell.
constexpr qsizetype kMaxCellText = 32767;

struct BucketStart {
    std::uint32_t position;
    std::uint16_t offsetInRecord;
};
} // namespace

std::uint32_t SharedStrings::add(const QString& text) {
    ++total_;
    const QString t = clampText(text, kMaxCellText);
    auto it = index_.constFind(t);
    if (it != index_.constEnd())
        return it.value();
    const auto n = std::uint32_t(strings_.size());
    strings_.push_back(t);
    index_.insert(t, n);
    return n;
}

void SharedStrings::write(BiffStream& out) const {
    // The index keeps the start of every bucket-th string; at most 128 buckets.
    const std::uint32_t bucket = std::max<std::uint32_t>(8, (uniqueCount() + 127) / 128);
    std::vector<BucketStart> buckets;

    out.begin(rec::Sst);
    out.u32(total_);
    out.u32(uniqueCount());
    for (std::uint32_t i = 0; i < uniqueCount(); ++i) {
        const QString& s = strings_[i];
        const bool wide = !fitsCompressed(s);
        const std::size_t charSize = wide ? 2 : 1;
        // A string's length and option byte stay together with its first character.
        if (out.room() < 3 + (s.isEmpty() ? 0 : charSize)) {
            out.end();
            out.begin(rec::Continue);
        }
        if (i % bucket == 0)
            buckets.push_back(
                {std::uint32_t(out.size()), std::uint16_t(out.size() - out.recordStart())});
        out.u16(std::uint16_t(s.size()));
        out.u8(wide ? 1 : 0);
        qsizetype done = 0;
        while (done < s.size()) {
            const auto fit = qsizetype(out.room() / charSize);
            if (fit == 0) {
                // The rest of the string goes on in a CONTINUE record that repeats the
                // option byte.
                out.end();
                out.begin(rec::Continue);
                out.u8(wide ? 1 : 0);
                continue;
            }
            const qsizetype n = std::min(fit, s.size() - done);
            putChars(out, s, done, n, wide);
            done += n;
        }
    }
    out.end();

    out.begin(rec::ExtSst);
    out.u16(std::uint16_t(bucket));
    for (const BucketStart& b : buckets) {
        out.u32(b.position);
        out.u16(b.offsetInRecord);
        out.u16(0);
    }
    out.end();
}

} // namespace sheet::xls
