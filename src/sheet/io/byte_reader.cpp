/*
 * Out-of-line reads of ByteReader. Each read calls need before it touches memory, then advances
 * p_. Running short or meeting a bad value throws through fail, which carries the reason text into
 * an Error(err::BadFile).
 */
#include "sheet/io/byte_reader.h"

#include "sheet/error.h"

#include <QtEndian>

#include <cmath>
#include <cstring>

namespace sheet {

void ByteReader::fail(const char* what) {
    throw Error(err::BadFile, QStringLiteral("Damaged workbook file: %1").arg(QLatin1String(what)));
}

quint16 ByteReader::u16() {
    need(2, "truncated");
    const auto v = qFromLittleEndian<quint16>(p_);
    p_ += 2;
    return v;
}

quint32 ByteReader::u32() {
    need(4, "truncated");
    const auto v = qFromLittleEndian<quint32>(p_);
    p_ += 4;
    return v;
}

double ByteReader::f64() {
    need(8, "truncated");
    const auto bits = qFromLittleEndian<quint64>(p_);
    p_ += 8;
    double v;
    std::memcpy(&v, &bits, 8);
    return v;
}

double ByteReader::finiteF64() {
    const double v = f64();
    if (!std::isfinite(v))
        fail("number out of range");
    return v;
}

quint64 ByteReader::longVarUInt() {
    quint64 v = 0;
    // At most ten bytes are read, at shifts 0 through 63. At shift 63 only one bit is left, so any
    // byte above 1 would overflow 64 bits or claim that more bytes follow.
    for (int shift = 0; shift < 64; shift += 7) {
        need(1, "truncated");
        const auto b = quint8(*p_++);
        if (shift == 63 && b > 1)
            fail("integer too long");
        v |= quint64(b & 0x7F) << shift;
        if (!(b & 0x80))
            return v;
    }
    // Reached when ten bytes in a row all had the continuation bit set. Because fail is noreturn,
    // no return value is needed.
    fail("integer too long");
}

qint64 ByteReader::varInt() {
    const quint64 z = varUInt();
    // Undoes the zigzag coding: 0 becomes 0, 1 becomes -1, 2 becomes 1, and 3 becomes -2.
    return qint64(z >> 1) ^ -qint64(z & 1);
}

int ByteReader::intIn(qint64 low, qint64 high, const char* what) {
    const qint64 v = varInt();
    if (v < low || v > high)
        fail(what);
    return int(v);
}

qsizetype ByteReader::count(qsizetype minBytesEach, const char* what) {
    const quint64 n = varUInt();
    if (minBytesEach < 1)
        minBytesEach = 1;
    // Dividing remaining() instead of multiplying n avoids overflow. With 10 bytes left and 2
    // bytes each, at most 5 items are allowed.
    if (n > quint64(remaining() / minBytesEach))
        fail(what);
    return qsizetype(n);
}

QString ByteReader::string() {
    // count(2) guarantees that n*2 bytes remain before the string is allocated.
    const qsizetype n = count(2, "string longer than the file");
    QString s(n, Qt::Uninitialized);
    if (n > 0) {
        qFromLittleEndian<quint16>(p_, n, s.data());
        p_ += n * 2;
    }
    return s;
}

ByteReader ByteReader::take(qsizetype size) {
    need(size, "section longer than the file");
    // The sub-reader covers exactly size bytes, so a read past its end fails even when the outer
    // reader has more data.
    ByteReader part(p_, size);
    p_ += size;
    return part;
}

} // namespace sheet
