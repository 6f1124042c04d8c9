#pragma once

#include <QtGlobal>

namespace sheet {

// CRC-32 as zip and PNG compute it (polynomial 0xEDB88320). Pass the result of an earlier
// call as previous to continue over a following block.
quint32 crc32(const char* data, qsizetype size, quint32 previous = 0);

} // namespace sheet
