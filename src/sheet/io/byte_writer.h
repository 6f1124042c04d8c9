#pragma once

#include <QByteArray>
#include <QString>

namespace sheet {

// Appends little-endian numbers, variable-length integers and UTF-16 strings to a buffer.
class ByteWriter {
public:
    void u8(quint8 v) { buffer_.append(char(v)); }
    void u16(quint16 v);
    void u32(quint32 v);
    void f64(double v);
    // Seven bits a byte, low bits first, high bit set while more bytes follow.
    void varUInt(quint64 v);
    // Zigzag-coded so that small negative numbers stay short.
    void varInt(qint64 v) { varUInt((quint64(v) << 1) ^ quint64(v >> 63)); }
    // Length in UTF-16 units, then the units little-endian.
    void string(const QString& s);
    void bytes(const QByteArray& b) { buffer_.append(b); }

    const QByteArray& data() const { return buffer_; }
    QByteArray& data() { return buffer_; }
    qsizetype size() const { return buffer_.size(); }

private:
    QByteArray buffer_;
};

} // namespace sheet
