#pragma once

#include <functional>

namespace shell {

// How one trapped step of a file procedure ended.
enum class StepOutcome {
    Done,    // the step ran to its end
    Skipped, // it failed and the user chose to go on with the next step
    Left,    // it failed and the procedure is to stop where it stands
};

// Runs a step that touches files or workbooks. A sheet::Error goes to the error reporter, with
// its message (the file and the reason) in the box: Retry runs the step again, Ignore skips it, any
// other answer leaves. An error the reporter has no box for (the workbook component's own numbers)
// is shown as a notice, so that no failure passes unseen; it leaves the procedure.
StepOutcome TrapStep(const std::function<void()>& step);

// Runs a statement whose failure is passed over without a word.
void Quietly(const std::function<void()>& statement);

} // namespace shell
