#include "shell/trap.h"

#include "lib/error_reporter.h"
#include "lib/messages.h"
#include "lib/notices.h"
#include "sheet/error.h"

namespace shell {

StepOutcome TrapStep(const std::function<void()>& step) {
    for (;;) {
        try {
            step();
            return StepOutcome::Done;
        } catch (const sheet::Error& error) {
            const int action = lib::ReportErrorAbout(error.number(), error.message());
            if (action == lib::kErrRetry)
                continue;
            if (action == lib::kErrIgnore)
                return StepOutcome::Skipped;
            // A change the file guard refused, or a save refused over a file replaced since it
            // was read, is no fault: its box says all there is.
            if (action == lib::kErrNoClass && (error.number() == sheet::err::FileGuarded ||
                                               error.number() == sheet::err::ReplacedSince))
                lib::ShowMessage(error.message());
            else if (action == lib::kErrNoClass)
                lib::ShowMessage(error.message() + lib::kLineBreak + QStringLiteral("Error ") +
                                 QString::number(error.number()));
            return StepOutcome::Left;
        }
    }
}

void Quietly(const std::function<void()>& statement) {
    try {
        statement();
    } catch (const sheet::Error&) {
    }
}

} // namespace shell
