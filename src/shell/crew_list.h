#pragma once

namespace shell {

// Rebuilds the crew list of the program state from the register held in CrewBook and sets
// DeptShort. The list holds at most kMaxCrewList members; a larger register keeps its other
// members in its file, they are only not listed.
void LoadCrewList();

} // namespace shell
