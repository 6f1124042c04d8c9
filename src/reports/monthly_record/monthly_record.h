#pragma once

#include "reports/crew_files/crew_file_list.h"
#include "reports/month_records.h"

#include "reports/record_form/record_form.h"
#include "sheet/sheet_data.h"
#include "sheet/style.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace sheet {
class Book;
}

namespace reports {

// What the monthly record window does with its report grid, without a screen: the form it
// shows, a crew member's header and month on it, the tick cells, printing and the Excel copy.
// The crew member's book is the program's open crew workbook (WorkBook) once he is chosen.
class MonthlyRecord {
public:
    explicit MonthlyRecord(sheet::Book& form) : form_(form) {}

    // Loads the ship's own print form named in the ship list, or the standard form, and writes
    // the company name, the IMO alignment and the hour numbers. A ship form that is missing or
    // cannot be read is named in a message and the standard form is used. False when the
    // standard form is missing too (the box has been shown; the window is not opened).
    bool LoadForm();
    RecordFormKind kind() const { return kind_; }
    const RecordFormCells& cells() const { return FormCells(kind_); }

    // Makes crew member i (crew list in memory, from 1) the record's crew member: asks to save
    // an unsaved crew workbook first, opens his book into WorkBook, points CalcFileName at it,
    // writes the header and copies the month (CurYear, ShownMonth). On any refusal or failure
    // nothing changes and false is returned (the user has been told).
    bool ChooseCrew(int i, const std::function<void(int percent)>& progress = {});
    int crewIndex() const { return crew_; }

    // Rewrites the month-and-year cell and the day grid for CurYear and ShownMonth.
    void ShowMonth(const std::function<void(int percent)>& progress = {});
    // Fills the day grid from WorkBook: empty when the book holds no data or the year is not
    // one of the crew member's three. The month's kind is the department papers' own
    // (ClassifyCrewMonth, month_records.h): a month without a recorded day (no workbook,
    // something else in its place, none recorded, outside his book) gets their red line under
    // his name (aboard without records, or taken to have left) and nothing of it is copied; a
    // month before his sign-on says he was not aboard; days aboard without records are named
    // beside the days copied.
    void CopyMonthToReport(int year, int month, const std::function<void(int percent)>& progress);
    // The red line the record shows for the month (empty when it holds a recorded day).
    QString noRecordsLine() const { return noRecordsLine_; }

    // The month on the form, with the kind of the crew member's month; none before a crew
    // member is chosen and while a copy has not ended.
    struct CopiedMonth {
        int year = 0, month = 0;
        CrewMonth crewMonth;
    };
    const std::optional<CopiedMonth>& copied() const { return copied_; }
    // The record's crew list: the chosen crew member for the month copied, by the department
    // papers' rule; empty when no month is copied.
    CrewListResult monthList() const;
    // What that list was made from: his calc file as it stood when it was read (not as it
    // stands now) and the month copied.
    QString monthStamp() const;
    // The month copied as the boxes name it ("MARCH 2025").
    QString monthText() const;

    // A click on a tick cell toggles it ("X" or empty); false for any other cell.
    bool ToggleTick(int row, int col);

    // The Excel copy's path: the Excel folder, the calc file's title, "_c", the ship number in
    // two digits and ".xls"; "" when no crew member has been chosen.
    static QString ExcelFileName();
    // Writes the form as an Excel 97 file, replacing one of that name; failures are silent.
    void SaveReportAsExcel();
    // Sets up the page and prints through the printer dialog; failures are silent.
    void PrintReport(QWidget* parent);

private:
    void writeNoRecordsLine(const QString& line);
    void copyClassifiedMonth(const CrewMonth& crewMonth, const std::optional<QDate>& signOn,
                             int year, int month, const std::function<void(int percent)>& progress);

    sheet::Book& form_;
    QString noRecordsLine_;
    // The ship form's own type and row height of the cell the line borrows, given back when the
    // line goes.
    bool shipCellTypeKept_ = false;
    bool shipCellBold_ = false;
    unsigned shipCellColor_ = 0;
    // A ship form's row the line is laid over, as the form laid it.
    struct KeptRow {
        int height = sheet::kDefaultRowHeight;
        QString text;                     // of its first cell
        std::vector<sheet::Style> styles; // of the day grid's columns
        std::vector<sheet::Range> merges; // that reach into them
    };
    KeptRow shipRow_;
    bool shipLineLaid_ = false; // the line's row merged and fitted on a ship form
    static KeptRow keepRow(const sheet::Book& form, int row);
    static void giveBackRow(sheet::Book& form, int row, const KeptRow& kept);
    RecordFormKind kind_ = RecordFormKind::Standard;
    int crew_ = 0;
    QString fileName_;                              // the chosen member's calc file name, no folder
    WorkbookPlace place_ = WorkbookPlace::Workbook; // where the chosen member's workbook stood
    QString foundStamp_; // that place's FileStamp identity, taken before it was read
    std::optional<CopiedMonth> copied_;
};

// The record's line for a month before the crew member's sign-on ("signed on <date>"), or
// before his first recorded day while his sign-on is not known ("first recorded day <date>").
QString NotAboardLine(const CrewMonth& crewMonth, const std::optional<QDate>& signOn);

} // namespace reports
