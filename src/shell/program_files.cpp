/*
 * Finds and loads the template files of the forms folder that the program state's table names.
 * FillProgramFiles must run before any lookup by index, because two entries are copied from the
 * state's crew and ranks file names as they stand at that moment. CheckProgramFiles fills the
 * table and tests the entries needed at start, and the two loaders each read one entry into a
 * book. Every problem is shown here in a message box, so callers act only on the returned value: a
 * missing file gets the missing box, and something present but unreadable gets the damaged box
 * with its cause.
 */
#include "shell/program_files.h"

#include "lib/files.h"
#include "lib/messages.h"
#include "sheet/book.h"
#include "sheet/error.h"
#include "sheet/io/file_bytes.h"
#include "shell/program_state.h"
#include "shell/trap.h"

namespace shell {
namespace {

const QString kMissingTitle = QStringLiteral("Missing Program File");
const QString kDamagedTitle = QStringLiteral("Damaged Program File");
const QString kContactLine = QStringLiteral("Contact Halvenstone Software Deved");

// True for entries 0, 1, 5, 7, 8, 9, 10 and 11. Entries above 11 are excluded, as are the current
// register and ranks names, the record print form and the register template, so entry 12 is never
// tested at start.
bool isRequiredAtStart(int index) {
    return index <= kWrkErrorsXlTemplate && index != kCurrentRegister && index != kCurrentRanks &&
           index != kWorkRptTemplate && index != kRegisterTemplate;
}

// For entries 3, 7 and 12, LoadFormTemplate returns Loaded once the file is found, without reading
// anything into the book.
bool hasNoControl(int index) {
    return index == kCurrentRanks || index == kCrewWorkXlTemplate || index == kCrewErrXlTemplate;
}

// A program file that is there but cannot be read as one (a folder, a pipe, a file this user
// may not read) is named with its real cause, not as missing. False when nothing is there.
bool tellUnreadable(const QString& path, const QString& consequence) {
    if (!lib::EntryPresent(path))
        return false;
    // This fallback text stays only when opening raises no sheet::Error; otherwise the error's own
    // message gives the cause.
    QString why = QStringLiteral("%1 cannot be read").arg(path);
    try {
        // Opened only for the error it raises.
        sheet::openPlainFile(path);
    } catch (const sheet::Error& error) {
        why = error.message();
    }
    const QString& br = lib::kLineBreak;
    lib::MsgBox(QStringLiteral("Program File [ ") + path + QStringLiteral(" ]") + br + why + br +
                    consequence + br + kContactLine,
                lib::vbCritical | lib::vbOKOnly, kDamagedTitle);
    return true;
}

// Shared by the start-up boxes; CheckProgramFiles writes the same words out in its own missing
// box.
const QString kEndsProgram = QStringLiteral("therefore program will be terminated");

} // namespace

void FillProgramFiles() {
    ProgramState& s = state();
    s.ProgramFiles = {QStringLiteral("QWorkDat.vts"),
                      QStringLiteral("CrewRanks.vts"),
                      s.CrewFileName,
                      s.CrewRanksFileName,
                      QStringLiteral("QWorkRpt.vts"),
                      QStringLiteral("QCrewShips.vts"),
                      QStringLiteral("CrewData.vts"),
                      QStringLiteral("QCrewWorkXL.vts"),
                      QStringLiteral("QWrkTbl.vts"),
                      QStringLiteral("QViewWrkTbl.vts"),
                      QStringLiteral("QShipList.vts"),
                      QStringLiteral("QWrkErrorsXL.vts"),
                      QStringLiteral("QCrewErrXL.vts")};
}

bool CheckProgramFiles() {
    // Refilled first so the entries taken from the crew and ranks file names are current.
    FillProgramFiles();
    const ProgramState& s = state();
    for (int index = 0; index < kProgramFileCount; ++index) {
        if (!isRequiredAtStart(index))
            continue;
        const QString& name = s.ProgramFiles[index];
        if (lib::FileExists(s.FormsPath + name))
            continue;
        // When the existence test fails, tellUnreadable decides between the damaged box (something
        // stands there) and the missing box below.
        if (tellUnreadable(s.FormsPath + name, kEndsProgram))
            return false;
        const QString& br = lib::kLineBreak;
        // The missing box names the entry in upper case without the folder, while the damaged box
        // shows the full path.
        lib::MsgBox(QStringLiteral("Program File [ ") + name.toUpper() + QStringLiteral(" ]") +
                        QStringLiteral("  NOT found !  ") + br + br +
                        QStringLiteral("therefore program will be terminated") + br + kContactLine,
                    lib::vbCritical | lib::vbOKOnly, kMissingTitle);
        // Stops at the first failing entry, so at most one box is shown per check.
        return false;
    }
    return true;
}

TemplateLoad LoadFormTemplate(sheet::Book& book, int index, TemplateUse use) {
    const ProgramState& s = state();
    // An index outside 0..12 gives an empty name, which takes the missing branch and skips
    // tellUnreadable, which would otherwise test the bare folder path.
    const QString name =
        index >= 0 && index < kProgramFileCount ? s.ProgramFiles[index] : QString();
    const QString path = s.FormsPath + name;
    if (name.isEmpty() || !lib::FileExists(path)) {
        const QString& br = lib::kLineBreak;
        const QString consequence = use == TemplateUse::Startup
                                        ? kEndsProgram
                                        : QStringLiteral("therefore it can not be loaded now");
        // For example, a folder standing in place of entry 12 asked for by a window shows the
        // damaged box with the "can not be loaded now" wording and returns Missing.
        if (!name.isEmpty() && tellUnreadable(path, consequence))
            return TemplateLoad::Missing;
        lib::MsgBox(QStringLiteral("Program File [ ") + name + QStringLiteral(" ]") + br +
                        QStringLiteral("is NOT found !") + br + consequence + br + kContactLine,
                    lib::vbCritical | lib::vbOKOnly, kMissingTitle);
        return TemplateLoad::Missing;
    }
    if (hasNoControl(index))
        return TemplateLoad::Loaded;
    // Left means the user left the step and becomes Failed; any other outcome ends as Loaded.
    const StepOutcome read = TrapStep([&] { book.Read(path); });
    if (read == StepOutcome::Left)
        return TemplateLoad::Failed;
    // Skipped (Ignore): the holder keeps what it held, never named after nor stamped as the
    // file it could not read, so that no save of it writes over that file.
    if (read == StepOutcome::Done)
        book.SetFileName(path);
    return TemplateLoad::Loaded;
}

TemplateLoad LoadRequiredFile(sheet::Book& book, int index) {
    const ProgramState& s = state();
    const QString name = s.ProgramFiles[index];
    const QString path = s.FormsPath + name;
    // A missing file is reported through LoadFormTemplate with the start-up wording.
    if (!lib::FileExists(path))
        return LoadFormTemplate(book, index, TemplateUse::Startup);
    // Unlike LoadFormTemplate, the read is not trapped: any sheet::Error fails at once with the
    // damaged box.
    try {
        book.Read(path);
    } catch (const sheet::Error&) {
        const QString& br = lib::kLineBreak;
        lib::MsgBox(QStringLiteral("Program File [ ") + path + QStringLiteral(" ]") + br +
                        QStringLiteral("is damaged and can not be read !") + br + kEndsProgram +
                        br + kContactLine,
                    lib::vbCritical | lib::vbOKOnly, kDamagedTitle);
        return TemplateLoad::Failed;
    }
    // Named only after a successful read.
    book.SetFileName(path);
    return TemplateLoad::Loaded;
}

} // namespace shell
