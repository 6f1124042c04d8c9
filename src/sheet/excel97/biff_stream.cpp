/*
 * Builds records into one byte string. begin writes the type and a zero length, the caller appends
 * the payload, and end fills in the real length. Records cannot nest, and end rejects a payload
 * over kMaxRecordData.
 */
#include "sheet/excel97/biff_stream.h"

#include <cstring>
#include <stdexcept>

namespace sheet::xls {

void BiffStream::begin(std::uint16_t type) {
    if (open_)
        throw std::logic_error("BIFF record begun inside another");
    open_ = true;
    start_ = buf_.size();
    u16(type);
    // Placeholder length. end() overwrites these two bytes at start_ + 2.
    u16(0);
}

void BiffStream::end() {
    if (!open_)
        throw std::logic_error("BIFF record ended twice");
    const std::size_t length = payloadSize();
    // A longer record would be cut short by every reader.
    if (length > kMaxRecordData)
        throw std::logic_error("BIFF record too long");
    buf_[start_ + 2] = char(length & 0xFF);
    buf_[start_ + 3] = char(length >> 8);
    open_ = false;
}

void BiffStream::f64(double v) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    // Writing the low word first keeps the double little-endian, matching u16 and u32.
    u32(std::uint32_t(bits & 0xFFFFFFFFu));
    u32(std::uint32_t(bits >> 32));
}

void BiffStream::patchU32(std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        buf_[at + i] = char((v >> (8 * i)) & 0xFF);
}

std::uint32_t BiffStream::readU32(std::size_t at) const {
    std::uint32_t v = 0;
    // Reads from the highest byte down, so the byte at 'at' ends up lowest. This is the inverse of
    // patchU32.
    for (int i = 3; i >= 0; --i)
        v = v << 8 | std::uint8_t(buf_[at + i]);
    return v;
}

} // namespace sheet::xls
