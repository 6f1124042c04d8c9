#pragma once

#include "reports/month_records.h"
#include "reports/unread_crew_files.h"
#include "sheet/cells_to_keep.h"
#include "sheet/locale_record.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <QHash>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace sheet {
class Book;
}

namespace reports {

class NamedCrewFiles;

// The department reports work from one list: the calc files of the current ship whose name
// the crew register knows, one row per crew member with the header cells the reports need,
// sorted by rank order and crew id. The list lives on sheet 1 of a hidden book of the window.

// The cells of a crew workbook the list reads: his header (rows 1 and 2), each day's rest hours
// and the year marks, all written as values by the input table. Its look at a workbook keeps
// only these.
const sheet::CellsToKeep& CellsTheListReads();
// The cells of a crew workbook that a Start of a month's papers (the non-conformance table, the
// department workbook) reads for month (1-12): the list's, and the month's rows whole, in each
// year a workbook may start with, with their formulas (the month's totals). A Start reads each
// workbook as a look at these.
const sheet::CellsToKeep& CellsTheMonthReads(int month);
// Runs a Start's walk of the listed crew's workbooks, read as looks at cells (those given, else
// CellsTheMonthReads of month). Should it ask for a cell they left out, it runs again with
// every workbook read whole (cells null) and unread emptied, so that a cell left out costs
// time, never a wrong paper.
void WalkReadingLooksFirst(const sheet::CellsToKeep* cells, int month, UnreadCrewFiles& unread,
                           const std::function<void(const sheet::CellsToKeep* cells)>& walk);

// Bare names of the files of folder that match "*." + calcFileExt, in name order.
QStringList ListCalcFiles(const QString& folder, const QString& calcFileExt);

// True when fileName equals, letter case included, the calc file name that the crew register
// (the CrewBook holder) makes for one of its crew rows. The row count O1 is read afresh.
bool IsListedCrewFile(const QString& fileName);

// The register's sign-on date of the crew member whose calc file name is fileName; none when the
// register does not know the file or names no date.
std::optional<QDate> RegisterSignOnOf(const QString& fileName);

// Where a crew row goes; a column of 0 is not written.
struct CrewListColumns {
    int firstRow = 1;
    int lastName = 2;
    int firstName = 3;
    int rank = 4;
    int firstYear = 5;
    int crewId = 8;
    int watchkeeper = 9;
    int rankOrder = 10;
    int title = 11; // the file name up to its first "."
    // Where the crew member's workbook stood (WorkbookPlace, as its number) and why it could
    // not be read (empty unless unreadable); when it was not read his names, rank and rank order
    // come from the crew register. 0: not written.
    int unreadReason = 12;
    int place = 13;
    int sortLastCol = 15;
    // Rows the report has room for; further crew files are counted but not read or written.
    // 0: no limit.
    int maxRows = 0;
};

// The columns of the department crew list (ErrorCrewList).
CrewListColumns DepartmentListColumns();
// The columns of the two monthly summaries, whose crew rows are the report's own rows:
// B, C, D, T (first year), X (crew id), Y (rank order), Q (title); no watchkeeper.
CrewListColumns SummaryListColumns(int firstRow);

struct CrewListResult {
    // Crew members laid out, from firstRow down (rows written up to maxRows); those taken to
    // have left the ship and those not yet signed on in the month are not among them.
    int listed = 0;
    bool stopped = false; // the user chose to stop at a file that could not be read
    QString stoppedAt;    // that file's name
    // Crew taken to have left the ship in the month: named on the papers, not laid out.
    QList<UnreadCrewFiles::LeftCrew> left;
    // The files as the build found them (each stamped before it was read) and its month, as
    // CrewListStamp gives them; empty when the build stopped.
    QString stamp;
    int written(const CrewListColumns& c) const {
        return c.maxRows > 0 && listed > c.maxRows ? c.maxRows : listed;
    }
};

// A crew member taken to have left in the month as the papers name him: name is his last and
// first name.
UnreadCrewFiles::LeftCrew LeftCrewOf(const QString& name, const CrewMonth& month);
// The list of one crew member for a month (the one-seafarer record), by the rule of a build:
// listed when the month's papers lay him out, named when taken to have left.
CrewListResult OneCrewMemberList(const QString& name, const CrewMonth& month);

// What the summaries read of a crew workbook for a month: its first year and the month's first
// row (where its totals stand) in each year a book may start with, values only.
class MonthFigures {
public:
    static MonthFigures Of(const sheet::Book& crewBook, int month);

    int month() const { return month_; }
    double firstYear() const { return firstYear_; }
    // The cell at col of the month's first row in the year yearIndex (0-2) of the book, as
    // Book::TypeSRC and NumberSRC give it.
    int type(int yearIndex, int col) const;
    double number(int yearIndex, int col) const;

private:
    struct Figure {
        int type = 0;
        double number = 0;
    };
    int month_ = 0;
    double firstYear_ = 0;
    std::array<std::vector<Figure>, 3> rows_; // by year index, then col - 1
};

// What a window's builds of its crew list keep of each workbook they read: its header and the
// days it records (RecordedDays), with the file as it stood before it was read, and, when a
// build was asked for them, the figures of its month. A build for another month takes them for a
// file that stands unchanged since, so that a change of month reads no workbook; a summary's
// Start takes the figures of its month, so that its opening and first Start read each workbook
// once.
class KeptCrewFiles {
public:
    struct File; // made by BuildCrewList
    KeptCrewFiles();
    ~KeptCrewFiles();
    KeptCrewFiles(const KeptCrewFiles&) = delete;
    KeptCrewFiles& operator=(const KeptCrewFiles&) = delete;

    struct Month {
        const RecordedDays* days = nullptr;
        const MonthFigures* figures = nullptr;
    };
    // What is kept of the calc file name for month, read in locale, when the file stands as
    // stamp (FileStamp::IdentityText) says it stood when read; none else.
    std::optional<Month> monthOf(const QString& name, const QString& stamp,
                                 const sheet::LocaleRecord& locale, int month) const;

    QHash<QString, std::shared_ptr<const File>> files; // by file name
};

// What a build of the list takes in besides its files.
struct CrewListScope {
    // The month's last day: each crew member's month is classified (ClassifyCrewMonth); those
    // not signed on in it and those taken to have left the ship are not listed (the latter are
    // named in the result). None: everyone.
    std::optional<QDate> monthEnd;
    // The window's record of what it has named: a file named already is not named again, and a
    // file found unreadable before is listed with that reason without reading it again.
    NamedCrewFiles* named = nullptr;
    // What the window's earlier builds read, taken for files unchanged since; this build's
    // readings are added to it.
    KeptCrewFiles* kept = nullptr;
    // Whether a file read is read as a look at the month's cells (CellsTheMonthReads) and its
    // MonthFigures kept, for a Start that needs no more of it.
    bool keepMonthFigures = false;
};

// Builds the list from the given file names (ListCalcFiles) of the calc folder: a file is taken
// when the register knows it and its title holds the department key ("_Dk_" or "_Eng_"); it is
// read whole into reader, and its title and header cells are written into row firstRow + k - 1
// of sheet 1 of list. Then every crew member of the register whose file was not among them is
// listed from the register with the place NoWorkbook, or NotAFile when something other than
// a file stands in its place, so that the papers name him as holding no records. A header number
// becomes a whole number, half to even (the crew id 32-bit, the others 16-bit); a text stays text;
// an empty cell leaves the list cell empty. Rows are then sorted by rank order, crew id, crew id.
// showProgress gets the position in the file list (0-99 while it runs, 100 at the end). A file that
// cannot be read, or whose header holds a number out of range, is named in a message and listed
// with the register's names, the place Unreadable and the reason, so that the reports name him
// as not read; the build
// goes on (Retry and Abort are offered for file errors, in a box that names the file; Abort stops
// reading, what was read is still sorted, and the result says where it stopped: such a list must
// not make papers).
CrewListResult BuildCrewList(const QStringList& files, sheet::Book& reader, sheet::Book& list,
                             const CrewListColumns& columns,
                             const std::function<void(int percent)>& showProgress,
                             const CrewListScope& scope = {});

// The listed files as they stand on disk now (each one's sheet::FileStamp) and the month a
// list is built for: a window whose list was built from the same files, unchanged since they
// were read, for the same month, need not build it again at Start (the register cannot change
// while a report window is open).
QString CrewListStamp(const QStringList& files, const QDate& monthEnd);
// The same from the files as a build found them: found[i] is the IdentityText of files[i]'s
// stamp taken before it was read.
QString CrewListStampAsFound(const QStringList& files, const QStringList& found,
                             const QDate& monthEnd);

// The message of a Start refused because the crew list stopped at fileName.
void TellCrewListIncomplete(const QString& fileName);
// The window's message line while its crew list stands stopped at fileName.
QString CrewListIncompleteLine(const QString& fileName);

// The last day of a month.
QDate MonthEnd(int year, int month);

// The progress step of a loop over n items: 100 / n rounded to 3 decimals, or 10 when that is
// not above 0.999; the value shown at item i is the step times i, rounded.
float ProgressStep(int n);
int ProgressAt(float step, int i);

// The department crew list's count cell Z1: the number of non-empty cells of B1:B100, empty
// when there are none. PrepareDepartmentList puts its formula on sheet 1 of a new list book.
constexpr int kListCountRow = 1, kListCountCol = 26;
constexpr int kListRoom = 100; // rows the count covers
void PrepareDepartmentList(sheet::Book& list);
int ListedCrewCount(const sheet::Book& list);

} // namespace reports
