#pragma once

#include <QString>

namespace sheet {

// Reads what ByteWriter writes from a block of memory. Every read is checked against the
// bytes that remain; running short or meeting a value out of range throws
// Error(err::BadFile), so a damaged file can never make the reader overrun or allocate
// more than the file could hold.
class ByteReader {
public:
    ByteReader(const char* data, qsizetype size) : p_(data), end_(data + size) {}

    qsizetype remaining() const { return end_ - p_; }
    bool atEnd() const { return p_ == end_; }

    // The reads of every cell are defined here, so that a reading of thousands of cells does
    // not pay a call for each byte.
    quint8 u8() {
        need(1, "truncated");
        return quint8(*p_++);
    }
    quint16 u16();
    quint32 u32();
    double f64();
    double finiteF64();
    quint64 varUInt() {
        // Most values fit in one byte.
        if (p_ != end_ && !(quint8(*p_) & 0x80))
            return quint8(*p_++);
        return longVarUInt();
    }
    qint64 varInt();
    // A variable-length integer that must lie in [low, high].
    int intIn(qint64 low, qint64 high, const char* what);
    int uintIn(quint64 low, quint64 high, const char* what) {
        const quint64 v = varUInt();
        if (v < low || v > high)
            fail(what);
        return int(v);
    }
    // A count of items each taking at least minBytesEach bytes, so it fits what remains.
    qsizetype count(qsizetype minBytesEach, const char* what);
    QString string();
    // The next size bytes as a reader of their own; this one moves past them.
    ByteReader take(qsizetype size);
    void skip(qsizetype size) { take(size); }

    [[noreturn]] static void fail(const char* what);

private:
    quint64 longVarUInt();
    void need(qsizetype n, const char* what) const {
        if (n < 0 || end_ - p_ < n)
            fail(what);
    }
    const char* p_;
    const char* end_;
};

} // namespace sheet
