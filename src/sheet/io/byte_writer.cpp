#include "sheet/io/byte_writer.h"

#include <QtEndian>

#include <cstring>

namespace sheet {

void ByteWriter::u16(quint16 v) {
    char b[2];
    qToLittleEndian(v, b);
    buffer_.append(b, 2);
}

void ByteWriter::u32(quint32 v) {
    char b[4];
    qToLittleEndian(v, b);
    buffer_.append(b, 4);
}

void ByteWriter::f64(double v) {
    quint64 bits;
    std::memcpy(&bits, &v, 8);
    char b[8];
    qToLittleEndian(bits, b);
    buffer_.append(b, 8);
}

void ByteWriter::varUInt(quint64 v) {
    char b[10];
    int n = 0;
    while (v >= 0x80) {
        b[n++] = char((v & 0x7F) | 0x80);
        v >>= 7;
    }
    b[n++] = char(v);
    buffer_.append(b, n);
}

void ByteWriter::string(const QString& s) {
    varUInt(quint64(s.size()));
    if (s.isEmpty())
        return;
    const qsizetype at = buffer_.size();
    buffer_.resize(at + s.size() * 2);
    qToLittleEndian<quint16>(s.utf16(), s.size(), buffer_.data() + at);
}

} // namespace sheet
