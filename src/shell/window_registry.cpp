#include "shell/window_registry.h"

#include <map>

namespace shell {
namespace {

std::map<ProgramWindow, WindowOpener>& openers() {
    static std::map<ProgramWindow, WindowOpener> table;
    return table;
}

} // namespace

void RegisterWindow(ProgramWindow window, WindowOpener opener) {
    if (opener)
        openers()[window] = std::move(opener);
    else
        openers().erase(window);
}

bool WindowAvailable(ProgramWindow window) {
    return openers().count(window) > 0;
}

bool OpenProgramWindow(ProgramWindow window, QWidget* owner) {
    const auto found = openers().find(window);
    if (found == openers().end())
        return false;
    // A copy, so that an opener that registers windows cannot pull itself from under us.
    const WindowOpener opener = found->second;
    opener(owner);
    return true;
}

void ClearWindowRegistry() {
    openers().clear();
}

} // namespace shell
