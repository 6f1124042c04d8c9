#include "workhours/input_table/copy_cells.h"
#include "workhours/input_table/input_table.h"

#include "lib/clock.h"
#include "lib/error_reporter.h"
#include "lib/locale_info.h"
#include "lib/messages.h"
#include "lib/notices.h"
#include "lib/paths.h"
#include "shell/calc_save.h"
#include "shell/holders.h"
#include "shell/program_state.h"
#include "workhours/book_calendar.h"
#include "workhours/book_layout.h"
#include "workhours/cell_access.h"
#include "workhours/crew_work_book.h"
#include "workhours/day_rules.h"
#include "workhours/input_formulas.h"
#include "workhours/input_month_checks.h"

#include <QDate>

#include <cmath>

namespace workhours {

namespace {

constexpr int kRecordCompleteCol = 13;
constexpr int kEditedRowsSize = 1131;

// The columns a load copies from the workbook into the grid.
constexpr std::array<std::pair<int, int>, 7> kLoadedColumns = {{
    {col::DutyNo, col::SeaPort},
    {col::FirstHalfHour, col::LastHalfHour},
    {col::DayRemarks, col::Exc7DMark},
    {col::FullRest, col::FlagBack24h},
    {col::Exc24Flag, col::Exc7DFlag},
    {col::PeriodCount, col::PeriodsNonConform},
    {col::Opa90Rest, col::Opa90Rest},
}};

void showIncomplete(const QString& lastName) {
    const QString& br = lib::kLineBreak;
    lib::MsgBox(lastName + QStringLiteral("  Crew Data") + br + QStringLiteral("NOT Completed !!") +
                    br + br + QStringLiteral("Therefore, Edit Crew Data is N/A") + br +
                    QStringLiteral("in order to proceed you have to check") + br +
                    QStringLiteral("and retype missing data info") + br + br,
                lib::vbOKOnly | lib::vbExclamation, QStringLiteral("Crew Data not Completed"));
}

void showNoBookName(const QString& lastName) {
    const QString& br = lib::kLineBreak;
    lib::ShowMessage(lastName + QStringLiteral("  Crew Data") + br +
                     QStringLiteral("has no valid Crew File Name or Sign On Year !!") + br + br +
                     QStringLiteral("Therefore Load is N/A"));
}

// The result colours follow the loaded member's stored flags, never the cells of the member
// shown before him.
void ColourStoredVerdicts(sheet::Book& grid) {
    for (int row = kFirstDayRow; row <= kLastDayRow; ++row)
        ColourDayResults(grid, row);
}

} // namespace

void CopyCellByKind(const sheet::Book& from, sheet::Book& to, int row, int col) {
    const int kind = from.TypeSRC(kSheet, row, col);
    if (kind == 1 || kind == -1)
        to.SetNumberSRC(kSheet, row, col, double(float(from.NumberSRC(kSheet, row, col))));
    else if (kind == 2 || kind == -2)
        to.SetTextSRC(kSheet, row, col, from.TextSRC(kSheet, row, col));
}

QString InputTable::CrewListHintText() const {
    if (shell::state().CrewCount != 0)
        return QStringLiteral(
            " Select Crew Name then click [ Load--> ] button  OR  press [ ENTER ] Key.");
    return QStringLiteral(
        "NO CREW DATA TYPED !!  in the CREW TABLE LIST    therefore current form is Locked ...");
}

CrewChoice InputTable::ChooseCrew(int r, bool enterOrLoad) {
    shell::ProgramState& s = shell::state();
    // Another key, or a click on nothing, changes nothing: the open workbook and its name stay.
    if (!enterOrLoad || r < 1 || !f1Menu || f1Menu->TextSRC(kSheet, r, 2).isEmpty())
        return CrewChoice::Ignored;

    // A load that fails leaves the period as the open book had it.
    const int oldYear = s.CurYear, oldMonth = s.CurMonth, oldShown = s.ShownMonth;
    const QDate today = lib::Today();
    s.CurYear = today.year();
    s.CurMonth = today.month();
    s.ShownMonth = s.CurMonth;
    s.DataChanged = 0;
    s.TableModified = 0;

    if (r <= s.CrewCount) {
        const double complete = std::round(NumberAt(shell::CrewBook(), r + 2, kRecordCompleteCol));
        if (complete == 0) {
            showIncomplete(f1Menu->TextSRC(kSheet, r, 2));
            return CrewChoice::Refused;
        }
    }
    if (r > s.CrewCount || r >= s.CrewLastName.size())
        return CrewChoice::Ignored;

    const QString lastName = s.CrewLastName[r];
    const QString calcName =
        lib::MakeCrewCalcFileName(lastName, s.CrewIdText[r], s.DeptShort, s.CalcFileExt);
    const int firstYear = s.CrewYearLow[r];
    if (calcName.isEmpty() || firstYear <= 0) {
        showNoBookName(lastName);
        return CrewChoice::Refused;
    }
    // The open workbook is about to be replaced: an unsaved one is saved first, or given up
    // when the user says so; a save that fails keeps it and stops here.
    if (s.CalcDirty == -1) {
        if (shell::AskSaveCalc()) {
            shell::SaveCalc();
            if (s.CalcDirty == -1)
                return CrewChoice::Refused;
        } else {
            s.CalcDirty = 0;
        }
    }

    ctx.TableBusy = true;
    ctx.CrewLoading = true;
    const int oldIndex = CrewIndex, oldFirst = ctx.FirstYear, oldLast = LastYear;
    const QString oldName = CrewCalcName;
    CrewIndex = r;
    ctx.FirstYear = firstYear;
    LastYear = s.CrewYearHigh[r] > 0 ? s.CrewYearHigh[r] : firstYear + 2;
    CrewCalcName = calcName;
    if (ui.waitLabel)
        ui.waitLabel(true, false);
    if (!WriteCrewHeader(r)) {
        CrewIndex = oldIndex;
        ctx.FirstYear = oldFirst;
        LastYear = oldLast;
        CrewCalcName = oldName;
        s.CurYear = oldYear;
        s.CurMonth = oldMonth;
        s.ShownMonth = oldShown;
        ctx.TableBusy = false;
        ctx.CrewLoading = false;
        if (ui.waitLabel)
            ui.waitLabel(false, false);
        return CrewChoice::Failed;
    }
    ctx.TotalErrorsAtLoad = 0;
    ctx.LoadChangedResults = false;
    ctx.EditKind = 0;
    MonthEdited = 0;
    RecheckPending = 0;
    EditedRows.assign(kEditedRowsSize, 0);
    CopiedRemark.clear();
    CopiedRow = 0;
    // The shown year is one of the book's: an empty grid year is never saved over a stored one.
    s.CurYear = std::clamp(s.CurYear, ctx.FirstYear, LastYear);

    LoadHoursTable(s.CurYear);

    ctx.TotalErrorsAtLoad = long(NumberAt(f1, 1, col::GridErrorTotal));
    if (f1.ObjectCount() >= 1) {
        f1.SetFillModeSwitch(1, false);
        f1.SetFillModeSwitch(1, true);
    }
    RecheckPending = 0;
    if (long(NumberAt(f1, 1, col::GridErrorTotal)) != ctx.TotalErrorsAtLoad)
        ctx.LoadChangedResults = true;
    if (ui.waitLabel)
        ui.waitLabel(false, false);
    ShowTableMonth(s.ShownMonth);
    ctx.TableBusy = false;
    ctx.CrewLoading = false;
    return CrewChoice::Loaded;
}

bool InputTable::WriteCrewHeader(int n) {
    shell::ProgramState& s = shell::state();
    // A book that cannot be read leaves the open one in place and loads nothing.
    const int shownYear = s.CurYear;
    if (OpenCrewWorkBook(CrewCalcName, ctx.FirstYear) == CrewBookOpen::Failed)
        return false;
    // The shown year is the table's, whatever the opening of a new book made of it.
    s.CurYear = shownYear;
    s.CalcFileName = s.CalcPath + CrewCalcName;
    // A book laid out from another first year keeps its own calendar.
    sheet::Book& book = shell::WorkBook();
    const double bookYear = NumberAt(book, 1, col::BookFirstYear);
    if (HoldsNumber(book, 1, col::BookFirstYear) && bookYear >= 1900 && bookYear <= 9999 &&
        int(bookYear) != ctx.FirstYear) {
        ctx.FirstYear = int(bookYear);
        LastYear = ctx.FirstYear + 2;
    }

    f2.SetTextSRC(kSheet, 1, 5, s.CrewLastName[n]);
    f2.SetTextSRC(kSheet, 1, 29, s.CrewFirstName[n]);
    f2.SetTextSRC(kSheet, 1, 55, s.CrewRank[n]);
    f2.SetTextSRC(kSheet, 2, 5, CrewCalcName.toUpper());
    // The year as text: the strip's narrow cell would show a number as "#".
    f2.SetTextSRC(kSheet, 2, 29, QString::number(std::clamp(s.CurYear, ctx.FirstYear, LastYear)));
    f2.SetTextSRC(kSheet, 2, 41, s.MonthNameUC[std::clamp(s.ShownMonth, 1, 12)]);
    f2.SetTextSRC(kSheet, 2, 55,
                  s.CrewWatchKeeper[n] > 0 ? QStringLiteral("YES") : QStringLiteral("NO"));

    f1.SetTextSRC(kSheet, hdr::LastNameRow, hdr::LastNameCol, s.CrewLastName[n]);
    f1.SetTextSRC(kSheet, hdr::FirstNameRow, hdr::FirstNameCol, s.CrewFirstName[n]);
    f1.SetTextSRC(kSheet, hdr::RankRow, hdr::RankCol, s.CrewRank[n]);
    f1.SetNumberSRC(kSheet, hdr::RankOrderRow, hdr::RankOrderCol, s.CrewRankOrder[n]);
    f1.SetNumberSRC(kSheet, 1, col::BookFirstYear, ctx.FirstYear);
    f1.SetNumberSRC(kSheet, hdr::CrewIdRow, hdr::CrewIdCol, s.CrewIdSerial[n]);
    f1.SetTextSRC(kSheet, hdr::NationalityRow, hdr::NationalityCol, s.CrewNationality[n]);
    f1.SetTextSRC(kSheet, hdr::PassportRow, hdr::PassportCol, s.CrewBookNo[n]);
    // A member whose register names no sign-on date keeps the date of the member's own book;
    // the table never carries a 0 or another member's date into it.
    if (s.CrewSignOnSerial[n] > 0)
        f1.SetNumberSRC(kSheet, hdr::SignOnRow, hdr::SignOnCol, s.CrewSignOnSerial[n]);
    else if (HoldsNumber(book, hdr::SignOnRow, hdr::SignOnCol) &&
             NumberAt(book, hdr::SignOnRow, hdr::SignOnCol) >= 1)
        f1.SetNumberSRC(kSheet, hdr::SignOnRow, hdr::SignOnCol,
                        NumberAt(book, hdr::SignOnRow, hdr::SignOnCol));
    else
        f1.ClearRange(hdr::SignOnRow, hdr::SignOnCol, hdr::SignOnRow, hdr::SignOnCol, 3);
    f1.SetNumberSRC(kSheet, hdr::WatchkeeperRow, hdr::WatchkeeperCol, s.CrewWatchKeeper[n]);

    // The member's own calendar: no day number or date of an earlier member stays behind in a
    // spare row, to be saved into this member's book.
    f1.ClearRange(kFirstDayRow, col::DayNo, kLastDayRow, col::DayNo, 3);
    f1.ClearRange(kFirstDayRow, col::DayDate, kLastDayRow, col::DayDate, 3);
    BuildWorkBookCalendar(f1, ctx.FirstYear);
    SetDayFormulas(f1, ctx.FirstYear, lib::Locale().listSep);
    return true;
}

void InputTable::LoadHoursTable(int year) {
    ClearAllRows();
    sheet::Book& book = shell::WorkBook();
    if (year < ctx.FirstYear || year > LastYear ||
        NumberAt(book, kFirstDayRow, col::YearMark) == 0) {
        ColourStoredVerdicts(f1);
        return;
    }
    saveLabel(QStringLiteral("Please Wait while Loading Data ..."), kLoadingBlue);
    ctx.SevenDayGapFound = false;
    for (int i = 0; i < kBookYears; ++i) {
        for (int m = 1; m <= 12; ++m) {
            const int base = MonthBlockRow(i, m) - 1;
            const int days =
                std::clamp(int(NumberAt(book, base + 1, col::MonthDays)), 0, kRowsPerMonth);
            ctx.showProgress(33 * i);
            const bool hasData = NumberAt(book, base + 1, col::MonthHasData) > 0;
            for (int k = 1; k <= days; ++k) {
                const int row = base + k;
                // The grid's calendar shows the day's date in this computer's form; the text
                // the book stores is in the form of the computer that wrote it.
                if (!hasData)
                    continue;
                for (const auto& [c1, c2] : kLoadedColumns)
                    for (int c = c1; c <= c2; ++c)
                        CopyCellByKind(book, f1, row, c);
                if (NumberAt(f1, row, col::RestHrs) > 0 && NumberAt(f1, row, col::Rest7Days) == 0)
                    ctx.SevenDayGapFound = true;
            }
        }
    }
    if (ctx.SevenDayGapFound)
        RecheckAfterLoad(ctx);
    ColourStoredVerdicts(f1);
    ctx.showProgress(100);
}

void InputTable::ShowTableMonth(int month) {
    shell::ProgramState& s = shell::state();
    TablePageShown = true;
    f1.SetMaxRow(kLastDayRow);
    f1.SetMaxCol(col::GridLastCol);
    f1.SetMinRow(1);
    f1.SetTopRow(1);
    f1.SetLeftCol(1);
    s.DataChanged = 0;
    message(QString(), kHintBlue);
    if (s.CurYear > LastYear)
        s.CurYear = LastYear;
    const int y = (s.CurYear - ctx.FirstYear) * kRowsPerYear + kFirstDayRow;
    if (y < 0)
        return;
    const int first = y + (month - 1) * kRowsPerMonth;
    s.MonthBaseRow = first - 1;
    ActiveRow = first;
    SavedTopRow = first;
    ActiveCol = col::DutyNo;
    f1.SetMinRow(first);
    f1.SetMaxRow(first + kRowsPerMonth - 1);
    f1.SetMinCol(1);
    f1.SetMaxCol(col::GridLastCol);
    f1.SetTopRow(first);
    putCursor(first, col::DutyNo);
    // The cursor may not have moved (the same month shown again): the strip follows it anyway.
    showCursorDay();
}

} // namespace workhours
