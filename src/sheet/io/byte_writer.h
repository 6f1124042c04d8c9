#pragma once

#include <QByteArray>
#include <QString>

#include <algorithm>

namespace sheet {

// Appends little-endian numbers, variable-length integers and UTF-16 strings to a buffer.
class ByteWriter {
public:
    void u8(quint8 v) { *grow(1) = char(v); }
    void u16(quint16 v);
    void u32(quint32 v);
    void f64(double v);
    // Seven bits a byte, low bits first, high bit set while more bytes follow.
    void varUInt(quint64 v) {
        char* p = room(10);
        qsizetype n = 0;
        while (v >= 0x80) {
            p[n++] = char((v & 0x7F) | 0x80);
            v >>= 7;
        }
        p[n++] = char(v);
        size_ += n;
    }
    // Zigzag-coded so that small negative numbers stay short.
    void varInt(qint64 v) { varUInt((quint64(v) << 1) ^ quint64(v >> 63)); }
    // Length in UTF-16 units, then the units little-endian.
    void string(const QString& s);
    void bytes(const char* data, qsizetype size);
    void bytes(const ByteWriter& other) { bytes(other.constData(), other.size()); }

    const char* constData() const { return buffer_.constData(); }
    char* data() { return buffer_.data(); }
    qsizetype size() const { return size_; }
    void reserve(qsizetype size);
    // The bytes written; the writer is empty afterwards.
    QByteArray take();

private:
    // Space for up to n more bytes at the end, not yet counted as written.
    char* room(qsizetype n) {
        if (size_ + n > buffer_.size())
            reserve(std::max(size_ + n, buffer_.size() * 2));
        return buffer_.data() + size_;
    }
    // Room for exactly n more bytes, counted as written, for the caller to fill.
    char* grow(qsizetype n) {
        char* p = room(n);
        size_ += n;
        return p;
    }
    QByteArray buffer_;
    qsizetype size_ = 0;
};

} // namespace sheet
