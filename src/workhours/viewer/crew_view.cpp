/*
 * Loads a chosen crew member's workbook into the viewer's grid f1 and keeps the header strip f2
 * and the status strip f3 in step. A choice passes CheckChoice, which checks the register entry
 * and offers to save unsaved calculations, then LoadChoice, which opens the book, takes the year
 * range from the book itself, copies each month's days into the grid, checks every day and moves
 * to the shown month. Cursor moves, clicks and a return of focus then place the row arrow,
 * re-check the day and return the month label text, with ActiveRow, ActiveCol and SavedTopRow
 * carrying the position between calls.
 */
#include "workhours/viewer/crew_view.h"

#include "lib/clock.h"
#include "lib/messages.h"
#include "lib/notices.h"
#include "lib/sheet_view.h"
#include "sheet/book.h"
#include "shell/calc_save.h"
#include "shell/file_names.h"
#include "shell/holders.h"
#include "shell/program_state.h"
#include "workhours/book_calendar.h"
#include "workhours/book_layout.h"
#include "workhours/crew_pages/crew_header_strip.h"
#include "workhours/crew_pages/crew_menu.h"
#include "workhours/crew_pages/status_strip_labels.h"
#include "workhours/crew_work_book.h"
#include "workhours/input_formulas.h"
#include "workhours/viewer_checks.h"

#include <algorithm>
#include <array>

namespace workhours::viewer {

namespace hs = workhours::headerstrip;

namespace {

// Columns a load copies for the days of a month with data.
constexpr auto kCopiedColumns = [] {
    // The size is the sum of the ranges filled below: the two typed columns, FirstHalfHour to
    // Exc7DMark, FullRest to FlagBack24h, the two exception flags, PeriodCount to
    // PeriodsNonConform and Opa90Rest; it has to change with them.
    std::array<int, 2 + 55 + 7 + 2 + 6 + 1> cols{};
    std::size_t n = 0;
    for (int c : {col::DutyNo, col::SeaPort})
        cols[n++] = c;
    for (int c = col::FirstHalfHour; c <= col::Exc7DMark; ++c)
        cols[n++] = c;
    for (int c = col::FullRest; c <= col::FlagBack24h; ++c)
        cols[n++] = c;
    for (int c : {col::Exc24Flag, col::Exc7DFlag})
        cols[n++] = c;
    for (int c = col::PeriodCount; c <= col::PeriodsNonConform; ++c)
        cols[n++] = c;
    cols[n++] = col::Opa90Rest;
    return cols;
}();

void copyCell(const sheet::Book& from, sheet::Book& to, int row, int c) {
    // Types 1 and -1 are copied as numbers and 2 and -2 as text; any other type, such as 0 for an
    // empty cell, copies nothing and leaves the cleared grid cell empty.
    switch (from.TypeSRC(kSheet, row, c)) {
    case 1:
    case -1:
        // Numbers pass between a book and a grid in single precision.
        to.SetNumberSRC(kSheet, row, c, double(float(from.NumberSRC(kSheet, row, c))));
        break;
    case 2:
    case -2:
        to.SetTextSRC(kSheet, row, c, from.TextSRC(kSheet, row, c));
        break;
    default:
        break;
    }
}

QString MonthName(int month) {
    if (month < 1 || month > 12)
        return {};
    // A month outside 1 to 12 gives an empty name instead of indexing MonthNameUC.
    return shell::state().MonthNameUC[month];
}

} // namespace

CrewView::CrewView(sheet::Book& f1, sheet::Book& f2, sheet::Book& f3) : f1_(f1), f2_(f2), f3_(f3) {
    // The day checks reach the grid and the status strip book through ctx_; the header strip f2 is
    // not part of it.
    ctx_.f1 = &f1_;
    ctx_.f3 = &f3_;
}

void CrewView::SetUpViewGrids() {
    // Repaint stays off until the view's row and column limits, scale and position are all set.
    f1_.SetRepaint(false);
    lib::SetupSheetView(f1_, kSheet);
    f1_.SetMinRow(kFirstDayRow);
    f1_.SetMaxRow(kLastDayRow);
    f1_.SetMinCol(1);
    f1_.SetMaxCol(col::GridLastCol);
    f1_.SetColumnWidthOf(col::GridLastCol, 60);
    f1_.SetViewScale(100);
    f1_.SetTopRow(kFirstDayRow);
    f1_.SetLeftCol(1);
    f1_.SetActiveCell(kFirstDayRow, col::DutyNo);
    f1_.SetRepaint(true);
    hs::LayCrewHeaderStrip(f2_, f1_);
    LayStatusStripLabels(f3_);
}

bool CrewView::askToKeepUnsavedCalc() {
    shell::ProgramState& s = shell::state();
    // Only a CalcDirty of -1 counts as unsaved changes; any other value needs no question.
    if (s.CalcDirty != -1)
        return true;
    if (shell::AskSaveCalc()) {
        shell::SaveCalc();
        // A save that failed has told the user; his changes stay in WorkBook.
        return s.CalcDirty != -1;
    }
    // The user let the changes go; the book about to be replaced no longer holds any, and
    // nothing must later write the shown member's book on their account.
    s.CalcDirty = 0;
    return true;
}

void CrewView::StartChoice() {
    shell::ProgramState& s = shell::state();
    const QDate today = lib::Today();
    // Year and month start at today's; LoadChoice later clamps the year into the loaded book's
    // years.
    s.CurYear = today.year();
    s.CurMonth = today.month();
    s.ShownMonth = s.CurMonth;
    s.DataChanged = 0;
    s.TableModified = 0;
}

ChooseOutcome CrewView::CheckChoice(const sheet::Book& menu, int row, Choice& choice) {
    const shell::ProgramState& s = shell::state();
    const QString listed = crewmenu::NameOnRow(menu, row);
    if (listed.isEmpty())
        return ChooseOutcome::NothingDone;
    // A register row whose record is incomplete is refused with a message before anything else is
    // checked.
    if (row >= 1 && row <= s.CrewCount && !crewmenu::CrewRecordComplete(row)) {
        crewmenu::ShowCrewDataNotCompleted(listed);
        return ChooseOutcome::Refused;
    }
    // The size check keeps CrewLastName[row] below in range; rows outside the register do nothing.
    if (row < 1 || row > s.CrewCount || row >= s.CrewLastName.size())
        return ChooseOutcome::NothingDone;

    choice.crewNo = row;
    choice.firstYear = s.CrewStartYear.value(row);
    choice.calcName = shell::MakeCrewCalcFileName(s.CrewLastName[row], s.CrewIdText.value(row));
    // A sign-on year of 0 or less, or no file name built, refuses the view.
    if (choice.firstYear <= 0 || choice.calcName.isEmpty()) {
        const QString& br = lib::kLineBreak;
        lib::ShowMessage(listed + QStringLiteral("  Crew Data") + br +
                         QStringLiteral("has no valid Crew Id or Sign On date !!") + br + br +
                         QStringLiteral("Therefore, View Crew Table is N/A"));
        return ChooseOutcome::Refused;
    }
    // The unsaved-changes question comes last, so the user is asked only when the load will go
    // ahead.
    if (!askToKeepUnsavedCalc())
        return ChooseOutcome::Refused;
    return ChooseOutcome::Loaded;
}

ChooseOutcome CrewView::LoadChoice(const Choice& choice) {
    shell::ProgramState& s = shell::state();
    // When the book fails to open, index, file name and years stay those of the member shown
    // before.
    if (OpenCrewWorkBook(choice.calcName, choice.firstYear) == CrewBookOpen::Failed)
        return ChooseOutcome::Refused;

    CrewIndex = choice.crewNo;
    CrewCalcName = choice.calcName;
    // The book's own first year lays out its rows, whatever the register says now.
    const int bookYear = int(shell::WorkBook().NumberSRC(kSheet, 1, col::BookFirstYear));
    // A first-year cell of 0 or less falls back to the register's year.
    FirstYear = bookYear > 0 ? bookYear : choice.firstYear;
    LastYear = FirstYear + kBookYears - 1;
    SpinYearMin = FirstYear;
    SpinYearMax = LastYear;
    // Today's year is pulled into the book's years so the header and the shown month stay inside
    // the grid.
    s.CurYear = std::clamp(s.CurYear, FirstYear, LastYear);
    s.CalcFileName = s.CalcPath + CrewCalcName;

    // The header is written first, then the grid filled, then every day checked on the filled
    // grid, and only then the shown month chosen.
    WriteViewHeader(CrewIndex);
    LoadViewTable();
    ViewCheckAllDays(ctx_);
    GoToShownMonth();
    return ChooseOutcome::Loaded;
}

void CrewView::WriteViewHeader(int a) {
    const shell::ProgramState& s = shell::state();
    ClearViewHeader();
    f2_.SetTextSRC(kSheet, hs::LastNameRow, hs::LastNameCol, s.CrewLastName.value(a));
    f2_.SetTextSRC(kSheet, hs::FirstNameRow, hs::FirstNameCol, s.CrewFirstName.value(a));
    f2_.SetTextSRC(kSheet, hs::RankRow, hs::RankCol, s.CrewRank.value(a));
    f2_.SetTextSRC(kSheet, hs::FileNameRow, hs::FileNameCol, CrewCalcName.toUpper());
    f2_.SetTextSRC(kSheet, hs::WatchkeeperRow, hs::WatchkeeperCol,
                   s.CrewWatchKeeper.value(a) > 0 ? QStringLiteral("YES") : QStringLiteral("NO"));
    f2_.SetNumberSRC(kSheet, hs::YearRow, hs::YearCol, s.CurYear);
    f2_.SetTextSRC(kSheet, hs::MonthRow, hs::MonthCol, MonthName(s.ShownMonth));
}

void CrewView::ClearViewHeader() {
    hs::ClearHeaderValues(f2_);
}

void CrewView::LoadViewTable() {
    const sheet::Book& book = shell::WorkBook();
    f1_.SetRepaint(false);
    // The checks read the day numbers and month lengths from the grid: the member's calendar
    // replaces the last member's.
    f1_.ClearRange(kFirstDayRow, col::DayNo, kLastDayRow, col::DayNo, 3);
    // Every day's window rows, as the input table lays them out: the OPA 90 and 7-day windows
    // of a month's first days reach into the month before, which may hold no data.
    f1_.ClearRange(kFirstDayRow, col::WeekBackRow, kLastDayRow, col::SevenDayStartRow, 3);
    // The window rows and calendar are rebuilt from FirstYear before the early return below, so
    // even a book without data leaves the checks a calendar.
    SetBookWindowRows(f1_, FirstYear);
    BuildWorkBookCalendar(f1_, FirstYear);
    f1_.ClearRange(kFirstDayRow, col::DutyNo, kLastDayRow, col::Exc7DMark, 3);
    f1_.ClearRange(kFirstDayRow, col::FullRest, kLastDayRow, col::FlagBack24h, 3);
    f1_.ClearRange(kFirstDayRow, col::Exc24Flag, kLastDayRow, col::Opa90Rest, 3);
    // A book without the year mark on its first day row is not read further: the grid keeps its
    // calendar and cleared data columns.
    if (book.NumberSRC(kSheet, kFirstDayRow, col::YearMark) == 0) {
        f1_.SetRepaint(true);
        return;
    }
    for (int i = 0; i < kBookYears; ++i) {
        for (int month = 1; month <= 12; ++month) {
            const int first = MonthBlockRow(i, month);
            const int days =
                std::clamp(int(book.NumberSRC(kSheet, first, col::MonthDays)), 0, kRowsPerMonth);
            if (progress_)
                progress_(33 * i);
            // MonthHasData is the month's total of typed entries laid by the template; a month
            // without any still gets its dates.
            const bool hasData = book.NumberSRC(kSheet, first, col::MonthHasData) > 0;
            for (int row = first; row < first + days; ++row) {
                // The day's date in this computer's form, from the row's place: the text the
                // book stores is in the form of the computer that wrote it.
                const QString date = DayRowDateText(FirstYear, row);
                // Only rows whose book date cell holds text get a date, and the text written is
                // the one DayRowDateText makes for the row's place.
                if (book.TypeSRC(kSheet, row, col::DayDate) == 2 && !date.isEmpty())
                    f1_.SetTextSRC(kSheet, row, col::DayDate, date);
                if (!hasData)
                    continue;
                // Cells that hold neither number nor text stay as the clears above left them.
                for (int c : kCopiedColumns)
                    copyCell(book, f1_, row, c);
            }
        }
    }
    f1_.SetRepaint(true);
    // Progress reaches 100 only after a full read; the early return above reports none.
    if (progress_)
        progress_(100);
}

QString CrewView::MonthLabelText(const QString& monthText) {
    return QStringLiteral("Current Month/Year :  ") + monthText;
}

QString CrewView::ShowRowMonth(int row) {
    // The month and year come from the row's place in the book: its date text is in the form of
    // the computer that wrote it, which may read as another day here.
    const bool dayRow = row >= kFirstDayRow && row <= kLastDayRow &&
                        !f1_.TextSRC(kSheet, row, col::DayDate).isEmpty();
    // Rows outside the day rows, or without date text, clear the header's year and month and give
    // the label with nothing after it.
    if (!dayRow) {
        f2_.ClearRange(hs::YearRow, hs::YearCol, hs::YearRow, hs::YearCol, 3);
        f2_.ClearRange(hs::MonthRow, hs::MonthCol, hs::MonthRow, hs::MonthCol, 3);
        return MonthLabelText(QString());
    }
    // Example: with R rows per year and M per month, row kFirstDayRow + R + 2M gives FirstYear + 1
    // and month 2M / M + 1 = 3.
    const int year = FirstYear + (row - kFirstDayRow) / kRowsPerYear;
    const int month = (row - kFirstDayRow) % kRowsPerYear / kRowsPerMonth + 1;
    f2_.SetNumberSRC(kSheet, hs::YearRow, hs::YearCol, year);
    f2_.SetTextSRC(kSheet, hs::MonthRow, hs::MonthCol, MonthName(month));
    return MonthLabelText(MonthName(month) + QStringLiteral("   ") + QString::number(year));
}

int CrewView::DayRowOfShownMonth() const {
    const shell::ProgramState& s = shell::state();
    // Clamping keeps a year or month outside the book's range pointing at a row inside the grid.
    const int year = std::clamp(s.CurYear, FirstYear, LastYear);
    const int month = std::clamp(s.CurMonth, 1, 12);
    return MonthBlockRow(year - FirstYear, month);
}

void CrewView::GoToShownMonth() {
    // Only the saved positions change here; FocusReturned applies them to the grid.
    SavedTopRow = ActiveRow = DayRowOfShownMonth();
}

void CrewView::MonthChanged(int month) {
    shell::ProgramState& s = shell::state();
    s.CurMonth = month;
    f2_.SetTextSRC(kSheet, hs::MonthRow, hs::MonthCol, MonthName(month));
    GoToShownMonth();
}

void CrewView::YearChanged(int year) {
    // The saved position is not moved here; it follows the new year at the next GoToShownMonth.
    shell::state().CurYear = year;
    f2_.SetNumberSRC(kSheet, hs::YearRow, hs::YearCol, year);
}

void CrewView::PlaceRowArrow() {
    const int row = f1_.Row();
    ActiveRow = row;
    // With fewer objects than kArrowObject there is no arrow to move, so only ActiveRow is kept.
    if (f1_.ObjectCount() < kArrowObject)
        return;
    // The arrow spans columns 4 to 5 from the row to the next one, beside the day's cells.
    f1_.SetObjectPos(kArrowObject, 4, row, 5, row + 1);
    f1_.SetObjectText(kArrowObject, QStringLiteral(" ---->"));
}

QString CrewView::CursorMoved() {
    const int row = f1_.Row();
    const int col = f1_.Col();
    PlaceRowArrow();
    ViewCheckDay(ctx_, row, col);
    return ShowRowMonth(row);
}

QString CrewView::FocusReturned() {
    // The saved top row, first column and active cell are restored before the check, so it runs
    // for the cell the user left.
    f1_.SetTopRow(SavedTopRow);
    f1_.SetLeftCol(1);
    f1_.SetActiveCell(ActiveRow, ActiveCol);
    PlaceRowArrow();
    ViewCheckDay(ctx_, ActiveRow, ActiveCol);
    return ShowRowMonth(ActiveRow);
}

QString CrewView::CellClicked(int row, int col) {
    // Clicks outside the day rows return an empty string and check nothing.
    if (row < kFirstDayRow || row > kLastDayRow)
        return QString();
    // The label is made before the check here, while CursorMoved checks first; both give the label
    // of the same row.
    const QString label = ShowRowMonth(row);
    ViewCheckDay(ctx_, row, col);
    return label;
}

} // namespace workhours::viewer
