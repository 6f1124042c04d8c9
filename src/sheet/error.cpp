/*
 * Builds the component's exceptions and maps a failed file operation's errno to its error numbers,
 * keeping the system's own reason text in the message.
 */
#include "sheet/error.h"

#include <cerrno>
#include <cstring>

namespace sheet {

Error::Error(int number, const QString& message, ErrorKind kind)
    : std::runtime_error(message.toStdString()), number_(number), kind_(kind) {}

CellNotRead::CellNotRead(int sheet, int row, int col)
    : std::logic_error(QStringLiteral("Cell %1!R%2C%3 is not known to the look at the workbook")
                           .arg(sheet)
                           .arg(row)
                           .arg(col)
                           .toStdString()) {}

int numberFromErrno(int errnoValue) {
    switch (errnoValue) {
    case ENOENT:
        return err::FileNotFound;
    case ENOTDIR:
        return err::PathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
        return err::PermissionDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: // a file-size limit, once its signal is ignored
        return err::DiskFull;
    case ENODEV:
    case ENXIO:
    case ENOMEDIUM:
        return err::DiskNotReady;
    case EIO:
        return err::DeviceIo;
    // Any errno not listed falls under the general err::PathFileAccess.
    default:
        return err::PathFileAccess;
    }
}

Error systemError(int errnoValue, const QString& what) {
    // ENOENT for what "Open crew.xls" gives number 53 and a message of "Open crew.xls: " followed
    // by the system's text.
    return Error(numberFromErrno(errnoValue),
                 what + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errnoValue)));
}

} // namespace sheet
