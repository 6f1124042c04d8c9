#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace shell {

// The visible file in the data folder that stands while a restore writes the department's
// files, naming the archive being restored.
inline constexpr char16_t kRestoreMarkerName[] = u"RestoreInProgress.txt";
QString RestoreMarkerPath();

// What restores of earlier versions of the program left behind (a journal and staging
// folders), by their paths relative to the program folder. They are never used nor removed.
QStringList EarlierRestoreLeftovers();
// Names them in a message box when there are any.
void TellEarlierRestoreLeftovers();

// The program sets what finishes a restore that a marker says was interrupted; the start-up
// runs it before anything writes a crew file. Nothing runs while none is set.
void SetInterruptedRestoreFinisher(std::function<void()> finisher);
void FinishInterruptedRestore();

} // namespace shell
