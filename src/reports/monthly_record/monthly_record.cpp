/*
 * Shows and gives out one crew member's monthly record on sheet 1 of one print form, the ship's
 * own or the standard one. LoadForm must run first: it picks the form and writes the company, IMO
 * alignment and hour numbers. ChooseCrew offers to save pending edits, then opens and stamps his
 * workbook, writes the header and copies the shown month. ShowMonth copies again after a month
 * change. CopyMonthToReport clears copied_ when it starts and sets it when it ends; monthList,
 * monthStamp and monthText return empty while it is unset. On a ship form, keepRow and giveBackRow
 * restore the row a no-records line changed.
 */
#include "reports/monthly_record/monthly_record.h"

#include "lib/dates.h"
#include "lib/error_reporter.h"
#include "lib/files.h"
#include "lib/messages.h"
#include "lib/notices.h"
#include "lib/numbers.h"
#include "lib/paths.h"
#include "reports/month_records.h"
#include "reports/unread_crew_files.h"
#include "reports/whole_line.h"
#include "sheet/book.h"
#include "sheet/error.h"
#include "sheet/file_stamp.h"
#include "sheet/io/file_bytes.h"
#include "sheet/style.h"
#include "sheet/view/print_book.h"
#include "shell/calc_save.h"
#include "shell/file_names.h"
#include "shell/holders.h"
#include "shell/program_files.h"
#include "shell/program_state.h"
#include "shell/ship_load.h"
#include "shell/trap.h"
#include "workhours/book_layout.h"
#include "workhours/crew_work_book.h"

#include <cmath>

namespace reports {

namespace {

// Both company cells are on sheet 1; the second is written only where the form has one.
void writeCompany(sheet::Book& form, const RecordFormCells& cells) {
    const QString& company = shell::state().CompanyName;
    form.SetTextSRC(1, cells.company.row, cells.company.col, company);
    if (cells.company2.isSet())
        form.SetTextSRC(1, cells.company2.row, cells.company2.col, company);
}

void tellShipFormUnreadable(const QString& name, const QString& reason) {
    const QString& br = lib::kLineBreak;
    lib::ShowMessage(QStringLiteral("Ship Print Form [ ") + name +
                     QStringLiteral(" ] can not be loaded") + br + reason + br +
                     QStringLiteral("therefore the standard Print Form is used"));
}

} // namespace

// Keeps what a line across the row changes: the height, the column-1 text, each grid column's
// style, and every merge that covers the row and starts within the grid columns.
MonthlyRecord::KeptRow MonthlyRecord::keepRow(const sheet::Book& form, int row) {
    KeptRow kept;
    kept.height = form.RowHeightOf(row);
    kept.text = form.TextSRC(1, row, 1);
    for (int c = 1; c <= kDayGridColumns; ++c)
        kept.styles.push_back(form.CellStyle(1, row, c));
    for (const sheet::Range& m : form.sheetData(1).merges)
        if (m.row1 <= row && m.row2 >= row && m.col1 <= kDayGridColumns)
            kept.merges.push_back(m);
    return kept;
}

void MonthlyRecord::giveBackRow(sheet::Book& form, int row, const KeptRow& kept) {
    // The row is unmerged first, so the kept merges, which may reach other rows, can be laid
    // again; height and text are set back last.
    form.SetSelection(row, 1, row, kDayGridColumns);
    form.SetMergeCells(false);
    for (int c = 1; c <= int(kept.styles.size()); ++c)
        form.SetCellStyle(1, row, c, kept.styles[std::size_t(c - 1)]);
    for (const sheet::Range& m : kept.merges) {
        form.SetSelection(m.row1, m.col1, m.row2, m.col2);
        form.SetMergeCells(true);
    }
    form.SetRowHeightOf(row, kept.height);
    form.SetTextSRC(1, row, 1, kept.text);
}

bool MonthlyRecord::LoadForm() {
    const shell::ProgramState& s = shell::state();
    const QString name = shell::ShipPrintFormFile(s.LoadedShipNo);
    bool loaded = false;
    // When the ship's form name is the standard template's, the standard form is used directly. A
    // ship form that fails to read is named in a message and the standard one is used instead.
    // Only a failed standard load returns false.
    if (name != s.ProgramFiles[shell::kWorkRptTemplate]) {
        try {
            form_.Read(s.FormsPath + name);
            form_.SetFileName(s.FormsPath + name);
            kind_ = RecordFormKind::Ship;
            loaded = true;
        } catch (const sheet::Error& e) {
            tellShipFormUnreadable(name, e.message());
        }
    }
    if (!loaded) {
        if (shell::LoadFormTemplate(form_, shell::kWorkRptTemplate, shell::TemplateUse::Window) !=
            shell::TemplateLoad::Loaded)
            return false;
        kind_ = RecordFormKind::Standard;
    }
    // Offset 0: the form holds one record, at the top of sheet 1.
    form_.SetSheet(1);
    writeCompany(form_, cells());
    AlignImoCell(form_, 1, kind_, 0);
    WriteHourNumbers(form_, 1, kind_, 0);
    return true;
}

bool MonthlyRecord::ChooseCrew(int i, const std::function<void(int)>& progress) {
    shell::ProgramState& s = shell::state();
    // Crew are counted from 1, and i must also be below the list's size to index CrewLastName.
    if (i < 1 || i > s.CrewCount || i >= s.CrewLastName.size())
        return false;
    // Opening another book replaces the open one: unsaved edits are offered for saving first,
    // and a save that fails keeps them (and the record waits).
    if (shell::AskSaveCalc()) {
        shell::SaveCalc();
        // A CalcDirty of -1 after SaveCalc marks a failed save: the open book keeps its edits and
        // nothing changes.
        if (s.CalcDirty == -1)
            return false;
    }
    const QString name = shell::MakeCrewCalcFileName(s.CrewLastName[i], s.CrewIdText[i]);
    if (name.isEmpty()) {
        const QString& br = lib::kLineBreak;
        lib::ShowMessage(QStringLiteral("No Crew Calc file name can be made for ") +
                         s.CrewLastName[i] + br + QStringLiteral("Crew ID [ ") + s.CrewIdText[i] +
                         QStringLiteral(" ] is not valid") + br +
                         QStringLiteral("therefore the record can not be shown"));
        return false;
    }
    // A workbook that is there but cannot be opened is not a crew member without one: the box
    // names it, and no record is shown for him (an empty one would read as ready to sign).
    const QString path = s.CalcPath + name;
    // While the path is a regular file that FileExists does not report, it is opened plainly to
    // learn why. The error box's retry tries again; any other answer returns false.
    while (lib::IsRegularFile(path) && !lib::FileExists(path)) {
        try {
            sheet::openPlainFile(path);
        } catch (const sheet::Error& e) {
            if (lib::ReportErrorAbout(e.number(), QStringLiteral("Crew file [ ") + name +
                                                      QStringLiteral(" ]")) == lib::kErrRetry)
                continue;
            return false;
        }
    }
    // Stamped before it is looked at: his papers certify the file as it stood then.
    sheet::FileStamp found;
    found.Take(path);
    // What is not a file at all (a folder, say) holds no record: he shows as one without
    // records, as on the department's papers. This window never saves the book.
    const WorkbookPlace place =
        lib::RegularFileAt(path) ? WorkbookPlace::Workbook : PlaceWithoutWorkbook(path);
    const workhours::CrewBookOpen opened = workhours::OpenCrewWorkBook(
        name, s.CrewStartYear[i], workhours::ErrorReporter(), workhours::NotAFile::TakeAsMissing);
    // A failed open returns before the crew member, file name, place or stamp are changed.
    if (opened == workhours::CrewBookOpen::Failed)
        return false;
    // A workbook read carries the stamp its reading took.
    if (opened == workhours::CrewBookOpen::Existing)
        found = shell::WorkBook().Stamp();
    // CalcDirty 0 marks the newly opened book as unedited.
    s.CalcFileName = s.CalcPath + name;
    s.CalcDirty = 0;
    crew_ = i;
    fileName_ = name;
    place_ = place;
    foundStamp_ = found.IdentityText();

    ClearRecordHeader(form_, 1, kind_, 0);
    RecordHeader h;
    h.ship = s.ShipTitlePrefix + s.ShipName;
    h.imo = s.ShipImoNumber;
    h.flag = s.ShipFlag;
    h.crewName = s.CrewLastName[i] + QStringLiteral("   ") + s.CrewFirstName[i];
    h.rank = s.CrewRank[i];
    // ShownMonth is bounded to 1..12 here, so the month name never comes from entry 0.
    h.monthYear = MonthYearText(s.MonthNameUC[qBound(1, s.ShownMonth, 12)], s.CurYear);
    h.dept = s.DeptName[s.CurDept > 0 ? 1 : 0];
    h.watchkeeper = s.CrewWatchKeeper[i] >= 1;
    h.signOfficer = s.SignOfficerName;
    h.signOfficerTitle = s.SignOfficerTitle;
    h.master = s.MasterName;
    WriteRecordHeader(form_, 1, kind_, 0, h);
    CopyMonthToReport(s.CurYear, s.ShownMonth, progress);
    return true;
}

// Only the month-year cell is rewritten; the rest of the header stays as ChooseCrew wrote it.
void MonthlyRecord::ShowMonth(const std::function<void(int)>& progress) {
    const shell::ProgramState& s = shell::state();
    WriteMonthYear(form_, 1, kind_, 0,
                   MonthYearText(s.MonthNameUC[qBound(1, s.ShownMonth, 12)], s.CurYear));
    CopyMonthToReport(s.CurYear, s.ShownMonth, progress);
}

// Stores the line and writes it into each set no-records cell. On a ship form the font and row are
// kept once, the first time a set cell is reached, so they can be put back. A non-empty line is
// bold, red and left-aligned. An empty line on a ship form restores the kept font and, if a line
// was laid, the kept row, and writes nothing. On the standard form an empty line is still written,
// at the default row height.
void MonthlyRecord::writeNoRecordsLine(const QString& line) {
    noRecordsLine_ = line;
    const RecordFormCells& c = cells();
    const bool ship = kind_ == RecordFormKind::Ship;
    for (const FormCell& at : {c.noRecords1, c.noRecords2}) {
        if (!at.isSet())
            continue;
        form_.SetSheet(1);
        form_.SetSelection(at.row, at.col, at.row, at.col);
        if (ship && !shipCellTypeKept_) {
            shipCellBold_ = form_.FontBold();
            shipCellColor_ = form_.FontColor();
            shipRow_ = keepRow(form_, at.row);
            shipCellTypeKept_ = true;
        }
        if (!line.isEmpty()) {
            form_.SetFontBold(true);
            form_.SetFontColor(sheet::bgr(255, 0, 0));
            form_.SetHAlign(int(sheet::HAlign::Left));
        } else if (ship) {
            form_.SetFontBold(shipCellBold_);
            form_.SetFontColor(sheet::Bgr(shipCellColor_));
        }
        if (ship && line.isEmpty()) {
            // Without a line a ship's own form has its row back as it was laid.
            if (shipLineLaid_)
                giveBackRow(form_, at.row, shipRow_);
            shipLineLaid_ = false;
            continue;
        }
        // The line stands whole across the form, above the day grid that copied days fill.
        WriteWholeLine(form_, 1, at.row, at.col, kDayGridColumns, line,
                       ship ? shipRow_.height : sheet::kDefaultRowHeight);
        shipLineLaid_ = ship;
    }
    // The selection goes back to A1 after the styling.
    form_.SetSelection(1, 1, 1, 1);
}

void MonthlyRecord::CopyMonthToReport(int year, int month,
                                      const std::function<void(int)>& progress) {
    // Until this copy ends the form holds no month that may be given out.
    copied_.reset();
    ClearDayGrid(form_, 1, kind_, 0);
    const shell::ProgramState& s = shell::state();
    // A crew member out of range or a month outside 1 to 12 clears the line and leaves copied_
    // empty, so nothing of it can be given out.
    if (crew_ < 1 || crew_ >= s.CrewYearLow.size() || month < 1 || month > 12) {
        writeNoRecordsLine({});
        return;
    }
    // A serial of 0 or below, or no entry for him, means no sign-on date.
    const double serial = crew_ < s.CrewSignOnSerial.size() ? s.CrewSignOnSerial[crew_] : 0;
    const std::optional<QDate> signOn =
        serial > 0 ? std::optional<QDate>(lib::DateOfSerial(std::int32_t(serial))) : std::nullopt;
    // The department papers' kind of his month.
    const CrewMonth crewMonth =
        ClassifyCrewMonth(&shell::WorkBook(), place_, {}, signOn, year, month);
    copyClassifiedMonth(crewMonth, signOn, year, month, progress);
    copied_ = CopiedMonth{year, month, crewMonth};
}

void MonthlyRecord::copyClassifiedMonth(const CrewMonth& crewMonth,
                                        const std::optional<QDate>& signOn, int year, int month,
                                        const std::function<void(int)>& progress) {
    const shell::ProgramState& s = shell::state();
    const sheet::Book& book = shell::WorkBook();
    // A month he was not signed on gives the not-aboard line and no days. A month without records
    // gives its line and no days. A recorded month gets its line and then its days.
    if (crewMonth.kind == CrewMonthKind::NotSignedOn) {
        writeNoRecordsLine(NotAboardLine(crewMonth, signOn));
        return;
    }
    // An empty grid would read as a month without a breach, ready to sign.
    if (!crewMonth.recorded()) {
        writeNoRecordsLine(CrewMonthLine(crewMonth));
        // As the department papers, nothing of such a month is copied.
        return;
    }
    writeNoRecordsLine(CrewMonthLine(crewMonth));
    // Days are copied only when the workbook has a year mark in row 1 and the year lies between
    // his low and high years.
    if (book.NumberSRC(workhours::kSheet, 1, workhours::col::YearMark) == 0)
        return;
    const int low = s.CrewYearLow[crew_], high = s.CrewYearHigh[crew_];
    if (year < low || year > high)
        return;
    // Rows run one year block per year from his low year and one month block per month. Example:
    // the year after low, month 3, starts at kFirstDayRow + kRowsPerYear + 2 * kRowsPerMonth.
    const int row = workhours::kFirstDayRow + workhours::kRowsPerYear * (year - low) +
                    workhours::kRowsPerMonth * (month - 1);
    // Day d reports round(d * 100 / kFormDays), so the last form day reports 100.
    const float step = 100.0f / float(kFormDays);
    CopyMonthDays(book, row, form_, 1, kind_, 0, [&](int day) {
        if (progress)
            progress(int(std::nearbyint(double(step * float(day)))));
    });
    // As the department papers: no seven-day figure counts a day aboard without records.
    MarkSevenDaysNotVerified(form_, 1, kind_, 0, crewMonth.sevenDayGaps(), year, month);
}

CrewListResult MonthlyRecord::monthList() const {
    if (!copied_)
        return {};
    const shell::ProgramState& s = shell::state();
    // One space between the names here, where the header uses three.
    return OneCrewMemberList(s.CrewLastName[crew_] + QLatin1Char(' ') + s.CrewFirstName[crew_],
                             copied_->crewMonth);
}

QString MonthlyRecord::monthStamp() const {
    if (!copied_)
        return {};
    // The file's name and the stamp taken when he was chosen, for the end of the copied month.
    return CrewListStampAsFound({fileName_}, {foundStamp_},
                                MonthEnd(copied_->year, copied_->month));
}

QString MonthlyRecord::monthText() const {
    if (!copied_)
        return {};
    return shell::state().MonthNameUC[copied_->month] + QLatin1Char(' ') +
           QString::number(copied_->year);
}

bool MonthlyRecord::ToggleTick(int row, int col) {
    const RecordFormCells& c = cells();
    if (!((row == c.tick1.row && col == c.tick1.col) || (row == c.tick2.row && col == c.tick2.col)))
        return false;
    // Any content in the cell counts as a tick, so a click on a filled cell empties it.
    const bool marked = form_.TypeSRC(1, row, col) != 0;
    form_.SetTextSRC(1, row, col, marked ? QString() : QStringLiteral("X"));
    return true;
}

QString MonthlyRecord::ExcelFileName() {
    const shell::ProgramState& s = shell::state();
    if (s.CalcFileName.isEmpty())
        return {};
    // Example: ship 7 and a calc file titled T give T_c07.xls in the Excel folder; empty when no
    // calc file was chosen.
    return s.ExcelPath + lib::FileTitleOf(s.CalcFileName) + QStringLiteral("_c") +
           lib::ZeroPad(s.LoadedShipNo, 2) + QStringLiteral(".xls");
}

void MonthlyRecord::SaveReportAsExcel() {
    const QString path = ExcelFileName();
    if (path.isEmpty())
        return;
    shell::Quietly([&] { form_.Write(path, sheet::kFileTypeExcel97); });
}

void MonthlyRecord::PrintReport(QWidget* parent) {
    using shell::Quietly;
    Quietly([&] {
        form_.SetSheet(1);
        form_.SetSheetSelected(1, true);
    });
    Quietly([&] {
        form_.SetPageFlagA(true);
        form_.SetPageFlagB(true);
    });
    Quietly([&] { form_.SetPrintMargins(0.5, 0.5, 0.5, 0.5); });
    Quietly([&] {
        form_.SetTopRow(1);
        form_.SetActiveCell(1, 1);
    });
    // The print area comes from the cells of the form kind in use, ship or standard.
    Quietly([&] { form_.SetPrintArea(QString::fromLatin1(cells().printArea)); });
    Quietly([&] { sheet::PrintBook(form_, true, parent); });
}

QString NotAboardLine(const CrewMonth& crewMonth, const std::optional<QDate>& signOn) {
    const QString line = QStringLiteral("NOT ABOARD IN THE MONTH");
    auto dated = [&](const QString& what, const QDate& date) {
        return line + QStringLiteral(" - ") + what +
               lib::FormatDMY(date.day(), date.month(), date.year());
    };
    // The sign-on date is preferred, then the first recorded day; with neither, the line stands
    // alone.
    if (signOn && signOn->isValid())
        return dated(QStringLiteral("signed on "), *signOn);
    if (crewMonth.firstRecordedDay && crewMonth.firstRecordedDay->isValid())
        return dated(QStringLiteral("first recorded day "), *crewMonth.firstRecordedDay);
    return line;
}

} // namespace reports
