/*
 * Keeps the one program-wide state, made on first use, and restores its defaults together with the
 * held workbooks.
 */
#include "shell/program_state.h"

#include "shell/holders.h"

namespace shell {

ProgramState& state() {
    static ProgramState instance;
    return instance;
}

void resetState() {
    state() = ProgramState{};
    resetHolders();
}

} // namespace shell
