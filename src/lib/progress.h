#pragma once

class QProgressBar;

namespace lib {

// The main window calls InitStatusProgress with the progress bar it has placed in its status
// bar: range 0-100, hidden. Without one, SetStatusProgress still caps and lets events run.
void InitStatusProgress(QProgressBar* bar);
// Caps value at 100 (in the caller's variable too), shows the bar at that value, lets pending
// events run, and hides the bar at 100.
void SetStatusProgress(int& value);

} // namespace lib
