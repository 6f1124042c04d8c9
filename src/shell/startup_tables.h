#pragma once

namespace shell {

// Fills the number formats, the days of each month, the month names and the department
// titles of the program state.
void InitGlobalTables();

// The reset command of the vessel information window: marks the report header as changed.
void ResetFormRevision();

} // namespace shell
