/*
 * Turns a numeric error code into a message box and a return code. classOf sorts the number into a
 * class, ReportErrorAbout picks text and buttons for that class, and ErrorDescription supplies
 * text from a fixed table. Classes shown with OK alone return kErrAbort whatever the user does;
 * file and disk classes return the Abort, Retry or Ignore answer from MsgBox; a cancelled dialog
 * or an unclassed number returns its own code and shows no box. The phone number set through
 * SetSupportPhone is shared by every programming-error message.
 */
#include "lib/error_reporter.h"

#include "lib/messages.h"

#include <map>

namespace lib {

namespace {

// Empty until SetSupportPhone is called; shown in every programming-error message.
QString supportPhone;

// Inclusive at both ends: inRange(n, 52, 56) holds for 52 and for 56.
bool inRange(int n, int lo, int hi) {
    return n >= lo && n <= hi;
}

enum class ErrorClass {
    None,
    Cancelled,
    Programming,
    Memory,
    Internal,
    File,
    Disk,
    DiskFull,
    FileHandles,
    Dde,
    ControlArray,
};

ErrorClass classOf(int n) {
    // The dialog-cancel code is tested first, so it falls into no other class, whatever its value.
    if (n == kErrDialogCancelled)
        return ErrorClass::Cancelled;
    // Single numbers with messages of their own are tested before the ranges; none of them lies in
    // a later range, so the order of the remaining tests does not change the result.
    if (n == 7)
        return ErrorClass::Memory;
    if (n == 51)
        return ErrorClass::Internal;
    if (n == 61)
        return ErrorClass::DiskFull;
    if (n == 67)
        return ErrorClass::FileHandles;
    if (n == 57 || n == 68 || n == 71 || n == 72)
        return ErrorClass::Disk;
    if (inRange(n, 1, 6) || inRange(n, 9, 11) || inRange(n, 13, 49) || n == 59 || n == 90 ||
        n == 94)
        return ErrorClass::Programming;
    if (inRange(n, 52, 56) || n == 58 || n == 60 || inRange(n, 62, 66) || n == 69 || n == 70 ||
        inRange(n, 73, 78))
        return ErrorClass::File;
    // DDE-range numbers without a table entry still class as DDE and show "DDE error".
    if (inRange(n, 281, 297))
        return ErrorClass::Dde;
    if (inRange(n, 340, 344))
        return ErrorClass::ControlArray;
    // Anything else gets no message; ReportErrorAbout returns kErrNoClass for it.
    return ErrorClass::None;
}

QString programmingText(int n) {
    // Example: n 11 puts "Error Number:  11, Division by zero" between the opening sentence and
    // the request to call support.
    const QString br = kLineBreak;
    return QStringLiteral("an unexpected error condition occured.") + br + br +
           QStringLiteral("Error Number:  ") + QString::number(n) + QStringLiteral(", ") +
           ErrorDescription(n) + br + br +
           QStringLiteral("Please write down the number and message ") + br +
           QStringLiteral("then call Halvenstone Software at  ") + supportPhone +
           QStringLiteral(" ") + br +
           QStringLiteral("to report the error to our support personnel.");
}

int information(const QString& text, const QString& title) {
    // The box has only an OK button, so its answer is ignored and kErrAbort is always returned.
    MsgBox(text, vbOKOnly | vbInformation, title);
    return kErrAbort;
}

int abortRetryIgnore(const QString& detail, const QString& text, const QString& title) {
    // A caller's detail goes above the message, with a blank line between them.
    const QString shown = detail.isEmpty() ? text : detail + kLineBreak + kLineBreak + text;
    // Returns the button the user pressed, so the caller can abort, retry or ignore.
    return MsgBox(shown, vbAbortRetryIgnore | vbCritical, title);
}

} // namespace

QString ErrorDescription(int n) {
    static const std::map<int, const char*> texts = {
        {3, "Return without GoSub"},
        {5, "Invalid procedure call or argument"},
        {6, "Overflow"},
        {7, "Out of memory"},
        {9, "Subscript out of range"},
        {10, "This array is fixed or temporarily locked"},
        {11, "Division by zero"},
        {13, "Type mismatch"},
        {14, "Out of string space"},
        {16, "Expression too complex"},
        {17, "Can't perform requested operation"},
        {18, "User interrupt occurred"},
        {20, "Resume without error"},
        {28, "Out of stack space"},
        {35, "Sub or Function not defined"},
        {47, "Too many DLL application clients"},
        {48, "Error in loading DLL"},
        {49, "Bad DLL calling convention"},
        {51, "Internal error"},
        {52, "Bad file name or number"},
        {53, "File not found"},
        {54, "Bad file mode"},
        {55, "File already open"},
        {57, "Device I/O error"},
        {58, "File already exists"},
        {59, "Bad record length"},
        {61, "Disk full"},
        {62, "Input past end of file"},
        {63, "Bad record number"},
        {67, "Too many files"},
        {68, "Device unavailable"},
        {70, "Permission denied"},
        {71, "Disk not ready"},
        {74, "Can't rename with different drive"},
        {75, "Path/File access error"},
        {76, "Path not found"},
        {90, "Invalid use of an object"},
        {94, "Invalid use of Null"},
        {282, "No foreign application responded to a DDE initiate"},
        {285, "Foreign application won't perform DDE method or operation"},
        {286, "Timeout while waiting for DDE response"},
        {287, "User pressed Escape key during DDE operation"},
        {293, "DDE method invoked with no channel open"},
        {294, "Invalid DDE Link format"},
        {295, "Message queue filled; DDE message lost"},
        {340, "Control array element doesn't exist"},
        {341, "Invalid object array index"},
        {342, "Not enough room to allocate control array"},
        {343, "Object not an array"},
        {344, "Must specify index for object array"},
        {kErrDialogCancelled, "Cancel was selected"},
    };
    // Listed numbers get their own text, unlisted DDE-range numbers a general DDE text, and all
    // others the generic text; an unlisted File-class number such as 56 therefore shows the
    // generic text.
    const auto it = texts.find(n);
    if (it != texts.end())
        return QString::fromLatin1(it->second);
    if (inRange(n, 281, 297))
        return QStringLiteral("DDE error");
    return QStringLiteral("Application-defined or object-defined error");
}

int ReportError(int n) {
    // With no detail, the Abort/Retry/Ignore boxes show the message alone.
    return ReportErrorAbout(n, QString());
}

int ReportErrorAbout(int n, const QString& detail) {
    const QString br = kLineBreak;
    switch (classOf(n)) {
    // A cancelled dialog shows no box and only returns kErrCancelled.
    case ErrorClass::Cancelled:
        return kErrCancelled;
    case ErrorClass::Programming:
        return information(programmingText(n), QStringLiteral("Programming Error !"));
    case ErrorClass::Memory:
        return information(QStringLiteral("Not enough memory to complete the operation !") + br +
                               QStringLiteral("Save your work ! Then close any open ") +
                               QStringLiteral("programs and try again."),
                           QStringLiteral("Out of Memory Error !"));
    case ErrorClass::Internal:
        return information(QStringLiteral("Report error to system Administrator..."),
                           QStringLiteral("Internal System  Error !"));
    case ErrorClass::File: {
        // 70 ("Permission denied") gets a write-protection hint on a line of its own.
        QString text = ErrorDescription(n);
        if (n == 70)
            text += br + QStringLiteral("Check if Disk is Write Protected !");
        return abortRetryIgnore(detail, text,
                                QStringLiteral("System File Error number ") + QString::number(n) +
                                    QStringLiteral(" !"));
    }
    case ErrorClass::Disk:
        return abortRetryIgnore(detail,
                                QStringLiteral("Disk Not Ready Or Unavailable !") + br + br +
                                    QStringLiteral("Check the disk before continuing."),
                                QStringLiteral("System  Disk Error !"));
    case ErrorClass::DiskFull:
        return abortRetryIgnore(detail,
                                QStringLiteral("Disk is Full !") + br + br +
                                    QStringLiteral("Change disks or delete ") + br +
                                    QStringLiteral("unwanted files !"),
                                QStringLiteral("System  Disk Error !"));
    case ErrorClass::FileHandles:
        return information(
            QStringLiteral("Not enough file handles to complete the operation !") + br +
                QStringLiteral("Increase the FILES = number in your Config.sys file."),
            QStringLiteral("File  Handles Error !"));
    case ErrorClass::Dde:
        return information(ErrorDescription(n), QStringLiteral("System  DDE Error !"));
    case ErrorClass::ControlArray:
        return information(ErrorDescription(n), QStringLiteral("Control  Array Error !"));
    case ErrorClass::None:
        break;
    }
    // Unclassed numbers show nothing.
    return kErrNoClass;
}

void SetSupportPhone(const QString& phone) {
    supportPhone = phone;
}
QString SupportPhone() {
    return supportPhone;
}

} // namespace lib
