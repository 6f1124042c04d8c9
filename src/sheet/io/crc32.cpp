/*
 * Computes CRC-32 with lookup tables built at compile time into kTables. The main loop takes eight
 * bytes per step through the eight tables, and a byte-wise loop handles the rest. previous is
 * complemented on entry and the result on exit, so chained calls over consecutive blocks give the
 * same value as a single call.
 */
#include "sheet/io/crc32.h"

#include <QtEndian>

#include <array>
#include <cstring>

namespace sheet {

namespace {
using Tables = std::array<std::array<quint32, 256>, 8>;

// Eight tables let the loop take eight bytes per step, which keeps the check far below the
// time the reader spends on the contents.
constexpr Tables makeTables() {
    Tables t{};
    for (quint32 i = 0; i < 256; ++i) {
        quint32 c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[0][i] = c;
    }
    for (quint32 i = 0; i < 256; ++i)
        for (int k = 1; k < 8; ++k)
            t[k][i] = (t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFF];
    return t;
}

constexpr Tables kTables = makeTables();
} // namespace

quint32 crc32(const char* data, qsizetype size, quint32 previous) {
    const auto* p = reinterpret_cast<const unsigned char*>(data);
    quint32 crc = ~previous;
    while (size >= 8) {
        quint32 lo, hi;
        std::memcpy(&lo, p, 4);
        std::memcpy(&hi, p + 4, 4);
        // Reading as little-endian keeps the byte order the same as the byte-wise loop on any
        // host. The running crc is folded into the first four bytes.
        lo = qFromLittleEndian(lo) ^ crc;
        hi = qFromLittleEndian(hi);
        crc = kTables[7][lo & 0xFF] ^ kTables[6][(lo >> 8) & 0xFF] ^ kTables[5][(lo >> 16) & 0xFF] ^
              kTables[4][lo >> 24] ^ kTables[3][hi & 0xFF] ^ kTables[2][(hi >> 8) & 0xFF] ^
              kTables[1][(hi >> 16) & 0xFF] ^ kTables[0][hi >> 24];
        p += 8;
        size -= 8;
    }
    // Handles the remaining 0 to 7 bytes one at a time.
    while (size-- > 0)
        crc = kTables[0][(crc ^ *p++) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

} // namespace sheet
