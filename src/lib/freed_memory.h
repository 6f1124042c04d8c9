#pragma once

namespace lib {

// Has the allocator keep freed memory for the next allocation instead of handing it back to
// the system at once. A report reads a hundred crew workbooks of a few MB each, one after
// another: given back each time, every reading faulted its pages in afresh, which on the
// machines measured took about a third of a reading's time. Called once, at the start.
void KeepFreedMemoryForReuse();

} // namespace lib
