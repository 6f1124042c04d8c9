#pragma once

#include <QString>

namespace lib {

// The error number a file dialog raises when the user cancels it.
constexpr int kErrDialogCancelled = 32755;

// What ReportError tells the trapping procedure to do next.
enum ErrorAction : int {
    kErrNoClass = 0,   // no box shown: leave the procedure
    kErrCancelled = 2, // a cancelled file dialog: leave quietly
    kErrAbort = 3,     // an information box was shown, or Abort: leave
    kErrRetry = 4,     // repeat the failed step
    kErrIgnore = 5,    // go on with the next step (where the procedure offers it)
};

// Shows the box of the error number's class (at most one, modal) and returns the action.
// File and disk errors offer Abort / Retry / Ignore; programming, memory, file-handle, DDE,
// control-array and internal errors show an information box; 32755 and numbers of no class
// (the spreadsheet component's own among them) show nothing.
int ReportError(int errorNumber);
// The same, with a file or disk box opening with the detail (the file and what went wrong with
// it), so that the user can tell which file failed and why.
int ReportErrorAbout(int errorNumber, const QString& detail);

// The one-line description of a run-time error number.
QString ErrorDescription(int errorNumber);

// The support telephone number quoted in the programming-error box (a configuration value;
// the shell sets it at start-up).
void SetSupportPhone(const QString& phone);
QString SupportPhone();

} // namespace lib
