#include "shell/crew_register.h"

#include "lib/dates.h"
#include "lib/files.h"
#include "lib/locale_info.h"
#include "lib/messages.h"
#include "lib/notices.h"
#include "sheet/atomic_file.h"
#include "sheet/book.h"
#include "sheet/error.h"
#include "sheet/file_stamp.h"
#include "sheet/sheet_data.h"
#include "shell/crew_register_layout.h"
#include "shell/file_names.h"
#include "shell/holders.h"
#include "shell/program_files.h"
#include "shell/program_state.h"
#include "shell/register_sign_on.h"
#include "shell/restore_guard.h"
#include "shell/restore_recovery.h"
#include "shell/trap.h"

#include <algorithm>
#include <cmath>

namespace shell {
namespace {

using namespace crewreg;

// Where a crew member's workbook keeps his sign-on serial (its header, row 2, column 53).
constexpr int kWorkbookSheet = 1, kWorkbookSignOnRow = 2, kWorkbookSignOnCol = 53;

QString registerPath() {
    return state().DataPath + state().CrewFileName;
}

// A register whose file could not be read must not leave another department's crew in the
// holder, where it would be shown and saved under this department's name.
void emptyRegisterHolder() {
    sheet::Book& book = CrewBook();
    book.clearAll();
    book.SetFileName(QString());
    state().CrewBookLoaded = false;
}

bool cellIsEmpty(const sheet::Book& book, int row, int col) {
    return book.TypeSRC(Sheet, row, col) == 0 && book.FormulaSRC(Sheet, row, col).isEmpty();
}

void formatHeaderCell(sheet::Book& book, int row, int col, sheet::Bgr fill) {
    book.SetSelection(row, col, row, col);
    const int thin = int(sheet::BorderStyle::Thin);
    book.SetBorder(-1, thin, thin, thin, thin, sheet::bgr(192, 192, 192));
    book.SetPattern(1, fill, fill);
    book.SetHAlign(int(sheet::HAlign::Center));
}

// The sign-on serial in the header of the crew member's own workbook; 0 when there is no
// readable workbook or it holds none.
qint32 workbookSignOnSerial(const sheet::Book& book, int row) {
    const QString fileName = MakeCrewCalcFileName(book.TextSRC(Sheet, row, crewcol::LastName),
                                                  book.TextSRC(Sheet, row, crewcol::CrewId));
    if (fileName.isEmpty())
        return 0;
    const QString path = state().CalcPath + fileName;
    if (!lib::FileExists(path))
        return 0;
    sheet::Book workbook;
    try {
        workbook.Read(path);
    } catch (const sheet::Error&) {
        return 0;
    }
    const sheet::Value value =
        workbook.value(kWorkbookSheet, kWorkbookSignOnRow, kWorkbookSignOnCol);
    if (!value.isNumber() || !std::isfinite(value.number))
        return 0;
    const double serial = std::floor(value.number);
    return serial >= 1 && serial <= lib::DateSerial(9999, 12, 31) ? qint32(serial) : 0;
}

// Why the register was not loaded, told when a save of it is refused for that.
QString whyNotLoaded(const QString& path) {
    if (HeldByRestore(path))
        return RestoreStandsText(RestoreMarkerPath()) + lib::kLineBreak + lib::kLineBreak +
               QStringLiteral("Nothing was written.");
    if (lib::NothingAt(path))
        return QStringLiteral("There is no such file, and no empty register could be laid out "
                              "in its place. Nothing was written.");
    try {
        sheet::Book probe;
        probe.Read(path);
    } catch (const sheet::Error& error) {
        return QStringLiteral("It cannot be read: %1. Nothing was written over it.")
            .arg(error.message());
    }
    return QStringLiteral("It could not be read when the department was loaded. Nothing was "
                          "written over it: choose the department again to load it.");
}

} // namespace

void OpenCrewDataBook() {
    ProgramState& s = state();
    sheet::Book& book = CrewBook();
    const QString path = registerPath();
    // Only a register of which nothing stands in its place is laid out from the template; one
    // that is there but cannot be read (a folder, a pipe, a link that leads nowhere, a file this
    // user may not read) is reported by the read below and never saved over.
    if (lib::NothingAt(path)) {
        // While an interrupted restore of this department is still to be settled the files in
        // place may be a mix: an empty register saved in the missing one's place would be taken
        // for the department's.
        if (HeldByRestore(path)) {
            emptyRegisterHolder();
            return;
        }
        // A folder it cannot be saved in is reported before the template is laid out.
        if (TrapStep([&] { sheet::saveTargetOf(path); }) != StepOutcome::Done) {
            emptyRegisterHolder();
            return;
        }
        if (LoadFormTemplate(book, kRegisterTemplate, TemplateUse::Window) !=
            TemplateLoad::Loaded) {
            emptyRegisterHolder();
            return;
        }
        s.CrewBookLoaded = true;
        SaveCrewDataBook();
        return;
    }
    const StepOutcome read = TrapStep([&] {
        book.Read(path);
        book.SetFileName(path);
    });
    if (read != StepOutcome::Done) {
        emptyRegisterHolder();
        return;
    }
    s.CrewBookLoaded = true;
    UpgradeCrewDataBook();
    s.DataChanged = 0;
}

bool SaveCrewDataBook() {
    ProgramState& s = state();
    if (s.CrewFileName.isEmpty())
        return false;
    if (!s.CrewBookLoaded) {
        lib::ShowMessage(QStringLiteral("The crew register [ ") + s.CrewFileName +
                         QStringLiteral(" ] is not loaded,") + lib::kLineBreak +
                         QStringLiteral("therefore it is not saved.") + lib::kLineBreak +
                         lib::kLineBreak + whyNotLoaded(registerPath()));
        return false;
    }
    const QString target = registerPath();
    if (TrapStep([&] { CrewBook().Write(target, sheet::kFileTypeOwn); }) != StepOutcome::Done)
        return false;
    s.DataChanged = 0;
    return true;
}

bool StartNewCrewDataBook() {
    ProgramState& s = state();
    sheet::Book& book = CrewBook();
    if (LoadFormTemplate(book, kRegisterTemplate, TemplateUse::Window) != TemplateLoad::Loaded) {
        emptyRegisterHolder();
        return false;
    }
    // The rebuild's table is saved as the whole register in place of one that could not be
    // read: the user's Save Table decides that what stands there now is replaced (the write
    // guard and a save's own checks still hold).
    sheet::FileStamp standing;
    standing.Take(registerPath());
    book.SetFileName(registerPath(), standing);
    book.SetNumberSRC(crewreg::Sheet, crewreg::DepartmentRow, crewreg::DepartmentCol, s.CurDept);
    s.CrewBookLoaded = true;
    return true;
}

void MarkCrewBookNotLoaded() {
    emptyRegisterHolder();
}

void UpgradeCrewDataBook() {
    sheet::Book& book = CrewBook();
    double count = 0;
    Quietly([&] { count = std::floor(book.NumberSRC(Sheet, CrewCountRow, CrewCountCol) + 0.5); });
    if (!(count > 0))
        return;
    const int lastRow = int(std::min<double>(count + FirstCrewRow - 1, sheet::kMaxRows));
    const int oldSheet = book.Sheet();
    Quietly([&] { book.SetSheet(Sheet); });

    const int dateWidth = book.ColumnWidthOf(crewcol::SignOnDate);
    Quietly([&] { book.SetColumnWidthOf(crewcol::SignOnSerial, dateWidth); });
    Quietly([&] { book.SetTextSRC(Sheet, SignOnHeadRow1, crewcol::SignOnSerial, "SIGN ON"); });
    Quietly([&] { book.SetTextSRC(Sheet, SignOnHeadRow2, crewcol::SignOnSerial, "SERIAL"); });

    bool addedFormulas = false;
    if (cellIsEmpty(book, FirstCrewYearRow, FirstCrewYearCol)) {
        const QString& listSep = lib::Locale().listSep;
        const QChar sep = listSep.isEmpty() ? QChar(u',') : listSep.at(0);
        Quietly([&] { book.SetColumnWidthOf(FirstCrewYearCol, dateWidth); });
        Quietly([&] {
            formatHeaderCell(book, FirstCrewYearRow, FirstCrewYearCol, sheet::bgr(255, 255, 128));
        });
        Quietly([&] {
            formatHeaderCell(book, EarliestKeyRow, EarliestKeyCol, sheet::bgr(224, 255, 224));
            book.SetNumberFormat(KeyNumberFormat());
        });
        Quietly([&] {
            book.SetFormulaLocalSRC(Sheet, FirstCrewYearRow, FirstCrewYearCol,
                                    FirstCrewYearFormula(sep));
        });
        Quietly([&] {
            book.SetFormulaLocalSRC(Sheet, EarliestKeyRow, EarliestKeyCol,
                                    EarliestCrewKeyFormula(sep));
        });
        addedFormulas = true;
    }

    for (int row = FirstCrewRow; row <= lastRow; ++row) {
        Quietly([&] {
            book.SetSelection(row, crewcol::SignOnSerial, row, crewcol::SignOnSerial);
            book.SetNumberFormat(KeyNumberFormat());
        });
        Quietly([&] {
            // A serial already there is the date, whatever locale wrote the text beside it.
            // A row without one takes the serial its crew member's workbook holds, else that of
            // a text that can mean one date alone; nothing is guessed from any other text.
            if (HoldsSignOnSerial(book, row))
                return;
            qint32 serial = workbookSignOnSerial(book, row);
            if (serial == 0 && book.TextSRC(Sheet, row, crewcol::SignOnDate).size() > 7)
                serial = RegisterSignOnSerial(book, row);
            if (serial > 0)
                book.SetNumberSRC(Sheet, row, crewcol::SignOnSerial, serial);
        });
    }
    Quietly([&] { book.SetSheet(oldSheet); });
    if (addedFormulas)
        SaveCrewDataBook();
}

} // namespace shell
