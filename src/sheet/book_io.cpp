#include "sheet/book.h"

#include "sheet/error.h"

namespace sheet {

int Book::Read(const QString& path) {
    throw Error(err::UnsupportedType, QStringLiteral("Cannot read %1 yet").arg(path));
}

void Book::Write(const QString& path, int type) const {
    throw Error(err::UnsupportedType,
                QStringLiteral("Cannot write %1 as type %2 yet").arg(path).arg(type));
}

} // namespace sheet
