#pragma once

#include <QString>

#include <stdexcept>

namespace sheet {

// Error numbers the component raises. Operating-system failures use the numbers the
// program's error reporter knows; the component's own start at 20000.
namespace err {
constexpr int FileNotFound = 53;
constexpr int DeviceIo = 57;
constexpr int DiskFull = 61;
constexpr int PermissionDenied = 70;
constexpr int DiskNotReady = 71;
constexpr int PathFileAccess = 75;
constexpr int PathNotFound = 76;

constexpr int BadAddress = 20001;     // sheet, row or column outside the book
constexpr int BadArgument = 20002;    // an argument out of its range
constexpr int BadFormula = 20003;     // a formula that cannot be parsed
constexpr int BadFile = 20004;        // damaged, truncated or foreign workbook file
constexpr int BadFileVersion = 20005; // a workbook of a newer format version
constexpr int UnsupportedType = 20006;
constexpr int BadObject = 20007; // no in-sheet object of that number
constexpr int WriteFailed = 20019;
constexpr int PrintFailed = 20020;
// A write, removal or rename that the program's file guard refused before anything was done
// (sheet/file_guard.h): its message says why and what to do.
constexpr int FileGuarded = 20021;
constexpr int ReplacedSince = 20022; // the file on disk is no longer the one read or written last
} // namespace err

// What a failure is beyond its number, for those who name it apart: a file that is no workbook
// at all shares err::BadFile with a damaged one. It travels with the error from where it
// arises; nobody reads it back out of the message.
enum class ErrorKind { Other, NotAWorkbook };

class Error : public std::runtime_error {
public:
    Error(int number, const QString& message, ErrorKind kind = ErrorKind::Other);
    int number() const { return number_; }
    ErrorKind kind() const { return kind_; }
    QString message() const { return QString::fromUtf8(what()); }

private:
    int number_;
    ErrorKind kind_;
};

// A read of a cell that a look at a workbook file left out (sheet/cells_to_keep.h), or a
// formula set in a look, which could read such cells. It is no
// sheet::Error: the code that reads a look is wrong to ask for the cell, and no handler that
// takes a file's failures in its stride may take this one for a file's. Whoever reads a look
// catches it and reads the file whole.
class CellNotRead : public std::logic_error {
public:
    CellNotRead(int sheet, int row, int col);
};

// Maps the errno of a failed file operation to the component's error numbers.
int numberFromErrno(int errnoValue);

// The error of a failed system call: the mapped number, and a message naming what failed and
// the system's reason, which the number alone may not tell (many reasons share one number).
Error systemError(int errnoValue, const QString& what);

} // namespace sheet
