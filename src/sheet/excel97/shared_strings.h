#pragma once

#include "sheet/excel97/biff_stream.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <vector>

namespace sheet::xls {

// The workbook's shared-string table: every cell text is stored once and referred to by index.
class SharedStrings {
public:
    // Index of text in the table; counts every use.
    std::uint32_t add(const QString& text);
    std::uint32_t uniqueCount() const { return std::uint32_t(strings_.size()); }
    std::uint32_t totalCount() const { return total_; }
    // SST with its CONTINUE records, then the EXTSST index into it. Positions in the index are
    // out's own, so out must be the start of the workbook stream.
    void write(BiffStream& out) const;

private:
    std::vector<QString> strings_;
    QHash<QString, std::uint32_t> index_;
    std::uint32_t total_ = 0;
};

} // namespace sheet::xls
