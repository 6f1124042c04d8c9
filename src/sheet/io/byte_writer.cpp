/*
 * Out-of-line writes of ByteWriter. Each one gets space through grow and stores little-endian.
 * size_ counts the bytes written, while buffer_ may be larger.
 */
#include "sheet/io/byte_writer.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace sheet {

void ByteWriter::reserve(qsizetype size) {
    // The buffer grows to at least 256 bytes. Together with the doubling in room, this keeps small
    // writes from reallocating each time.
    if (size > buffer_.size())
        buffer_.resize(std::max<qsizetype>(size, 256));
}

QByteArray ByteWriter::take() {
    // The unused tail past size_ is cut off before the buffer is handed over. The writer then
    // starts empty.
    buffer_.truncate(size_);
    size_ = 0;
    return std::exchange(buffer_, QByteArray());
}

void ByteWriter::u16(quint16 v) {
    qToLittleEndian(v, grow(2));
}

void ByteWriter::u32(quint32 v) {
    qToLittleEndian(v, grow(4));
}

void ByteWriter::f64(double v) {
    quint64 bits;
    std::memcpy(&bits, &v, 8);
    qToLittleEndian(bits, grow(8));
}

void ByteWriter::string(const QString& s) {
    varUInt(quint64(s.size()));
    // The length counts UTF-16 units, so a surrogate pair counts as two.
    if (!s.isEmpty())
        qToLittleEndian<quint16>(s.utf16(), s.size(), grow(s.size() * 2));
}

void ByteWriter::bytes(const char* data, qsizetype size) {
    if (size > 0)
        std::memcpy(grow(size), data, size_t(size));
}

} // namespace sheet
