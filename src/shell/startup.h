#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace shell {

// What the program's start-up needs from outside.
struct StartupEnv {
    QString programFolder;                  // the folder of the executable (no trailing "/")
    QString desktopFolder;                  // the user's Desktop folder (no trailing "/")
    bool readSystemLocale = true;           // false: keep the locale values already installed
    std::function<void()> showWindow;       // shows the main window
    std::function<void()> loadWorkPatterns; // builds the default work patterns
};

enum class StartupResult {
    Ok,
    AlreadyRunning,  // another instance runs; the notice was shown
    MissingTemplate, // a template the program needs is missing or damaged; the box was shown
    ForeignFolder,   // a program folder belongs to another user, may be written by another
                     // user or is a link; the box was shown and nothing was written
};

// Runs the whole start-up in its order: the single-instance check, the folders, an interrupted
// restore finished or undone and the leftovers of interrupted restores and backups removed,
// the settings values, the template check, the ship list, the holders, the start-up tables,
// the last ship and department, the department's register, crew list and ranks workbook, the
// caption. Anything but Ok means the program ends.
StartupResult RunStartup(const StartupEnv& env);

// What start-up calls to build the default work patterns. They belong to a subsystem built
// after the shell, so the program's main sets the hook before the main window starts; without
// one the patterns are built when first used.
void SetWorkPatternLoader(std::function<void()> loader);
const std::function<void()>& WorkPatternLoader();

// Takes the program's instance lock in the Data folder (made when missing); false after a box
// when another instance holds it, or when no lock can be taken there (the box names the lock
// file and why). The lock goes with the copy that holds it, however that copy ends, so a lock
// file left behind, whatever it holds, never stops a start.
bool CheckProgramInstance(const QString& programFolder);
// Gives the instance lock back (at exit, and in tests).
void ReleaseProgramInstance();

// Sets the folder paths of the program state from the program folder.
void BuildProgramPaths(const QString& programFolder);
// The program's own folders (calcs, forms, data, excel and zip) from the program state's paths.
QStringList ProgramSubfolders();
// Creates the calcs, forms, data, excel and zip folders that are missing.
void CreateProgramFolders();
// Removes from those folders the temporary files of saves that were killed, which would
// otherwise stay until the next save of the same file.
void RemoveKilledSaveTemporaries();
// Writes "Author" and "Location" when "Author" is still empty.
void WriteFirstStartSettings(const QString& programFolder);

} // namespace shell
