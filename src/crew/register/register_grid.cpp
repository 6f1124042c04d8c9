/*
 * Builds and fills the window's two books. f1_ is the register grid, one row per crew member with
 * per-row check formulas and count cells; f2_ is the one-row edit line with its own check formulas
 * and a linked check box. SetupCrewTables sizes and formats both and must run before
 * LoadCrewTable, which copies the register from CrewBook into the grid no further than GridMaxRow.
 * signOns_ is filled from the register during the load and then decides how each sign-on date is
 * shown and marked.
 */
#include "crew/register/crew_register_editor.h"

#include "crew/register/register_cells.h"
#include "lib/dates.h"
#include "lib/files.h"
#include "lib/sheet_view.h"
#include "lib/text.h"
#include "sheet/book.h"
#include "sheet/error.h"
#include "shell/crew_register_layout.h"
#include "shell/file_names.h"
#include "shell/holders.h"
#include "shell/program_state.h"
#include "shell/whole_number.h"

#include <algorithm>

namespace crew {
namespace {

constexpr int kSheet = 1;
constexpr int kLastFormulaRow = 3000; // the grid's counts look this far down
// The grid's font colour, as a sheet colour rather than a QColor.
const sheet::Bgr kBlue = sheet::bgr(0, 0, 255);

// Writes a formula given with commas between its arguments using the book's separator; none
// of the window's formulas has a comma inside a text.
void putFormula(sheet::Book& book, int row, int col, const QString& canonical) {
    // Every comma becomes the book's list separator: with ";" the text "IF(A1>0,1,\"\")" is
    // written as "IF(A1>0;1;\"\")".
    QString text = canonical;
    book.SetFormulaLocalSRC(kSheet, row, col, text.replace(u',', book.locale().listSeparator));
}

// Widths of the shown columns, in 1/256 characters; the edit line uses the same so that its
// fields stand under the grid's. In the fields' small type every field of the longest record
// shows: a last name's 25 capitals, a first name's 20, the longest rank of the lists
// ("ELECTRO-TECH OFFICER"), "MARSHALL ISLANDER" and a book number's 20 characters; the date
// picker fits over its column.
constexpr std::array<int, 8> kColumnWidths = {25 * 256, 19 * 256 + 128, 19 * 256, 16 * 256 + 128,
                                              20 * 256, 12 * 256,       6 * 256,  5 * 256};
// Point size of the fields in both books.
constexpr double kFieldPoints = 7.5;

void setColumnWidths(sheet::Book& book) {
    // Columns 1 to 8 take entries 0 to 7 of the array.
    for (int c = 1; c <= 8; ++c)
        book.SetColumnWidthOf(c, kColumnWidths[std::size_t(c - 1)]);
}

// Runs a statement whose failure is passed over, as the formula and colour writers do.
template <typename F> void passOver(F&& statement) {
    // Only sheet::Error is swallowed; any other exception still leaves the statement.
    try {
        statement();
    } catch (const sheet::Error&) {
    }
}

// The register's crew count, limited to the rows a register can hold.
int registerCount() {
    const double count = shell::CrewBook().NumberSRC(
        shell::crewreg::Sheet, shell::crewreg::CrewCountRow, shell::crewreg::CrewCountCol);
    // Rounded to a whole number and held between 0 and LastCountRow - 2, so a negative count gives
    // 0.
    return std::clamp(shell::WholeNumber(count), 0, shell::crewreg::LastCountRow - 2);
}

void buildGridTemplate(sheet::Book& book) {
    // Row 1 of the count column holds the number of filled cells in A1:A3000, or an empty text
    // when there are none; GridCrewCount reads it.
    putFormula(book, 1, gridcol::CountCol, "IF(COUNTA($A$1:$A$3000)>0,COUNTA($A$1:$A$3000),\"\")");
    // Gives 1 only when O1 and W2 are both numbers and equal. W2 is the mean of the three counts
    // in T2:V2 written below, so counts of 4, 5 and 6 match an O1 of 5.
    putFormula(book, 2, gridcol::CountCol, "IF(COUNT($O$1,$W$2)>1,IF($W$2=$O$1,1,\"\"),\"\")");
    // T2 and U2 count the filled cells of columns M and L, and V2 counts the numbers in column J;
    // each is empty when it would be zero.
    putFormula(book, 2, 20, "IF(COUNTA($M$1:$M$3000)>0,COUNTA($M$1:$M$3000),\"\")");
    putFormula(book, 2, 21, "IF(COUNTA($L$1:$L$3000)>0,COUNTA($L$1:$L$3000),\"\")");
    putFormula(book, 2, 22, "IF(COUNT($J$1:$J$3000)>0,COUNT($J$1:$J$3000),\"\")");
    putFormula(book, 2, 23, "IF(COUNT($T$2:$V$2)>0,SUM($T$2:$V$2)/3,\"\")");
}

void buildEditLineTemplate(sheet::Book& book) {
    using namespace editcell;
    // Shows "NO  " or "YES  " from K1, but only once A1 holds something.
    putFormula(book, 1, WatchDisplay, "IF(COUNTA(A1)>0,IF(K1=0,\"NO  \",\"YES  \"),\"\")");
    // Status and Complete count the numbers in A5:F5. With none, both are empty. With all six,
    // Status shows OK and Complete 1. With one to five, Status shows NO and Complete stays empty.
    putFormula(book, 1, Status, "IF(COUNT(A5:F5)>0,IF(COUNT(A5:F5)>5,\"OK\",\"NO\"),\"\")");
    putFormula(book, 1, Complete, "IF(COUNT(A5:F5)>0,IF(COUNT(A5:F5)>5,1,\"\"),\"\")");
    putFormula(book, 1, NamedDate, "IF(COUNTA(A1,F1)>1,F1,\"\")");
    putFormula(book, 1, KeyValue, "IF(COUNTA($R$1,$S$1)>1,(DATEVALUE($R$1)+TIMEVALUE($S$1)),\"\")");
    for (QChar field : {u'A', u'B', u'C', u'D', u'E', u'F'}) {
        // 'A' gives column 1 and 'F' column 6.
        const int col = field.unicode() - u'A' + 1;
        // Joined, not numbered: a cell such as A1 next to a placeholder reads as another one.
        const QString cell = QString(field) + u'1';
        // A check cell is 1 when its row-1 field is longer than two characters: "AB" leaves it
        // empty, "ABC" sets it.
        putFormula(book, CheckRow, col,
                   "IF(COUNTA(" + cell + ")>0,IF(LEN(" + cell + ")>2,1,\"\"),\"\")");
    }
    // The watchkeeping box stands in the right half of the watchkeeper cell and keeps the
    // box's value in (1, 9).
    const int box = book.ObjCreate(sheet::ObjectType::CheckBox, WatchDisplay + 0.62, 1.1,
                                   WatchDisplay + 0.95, 1.9);
    // The box keeps its value in the CheckBox cell, which starts at 0.
    book.SetObjectLinkedCell(box, 1, CheckBox);
    book.SetNumberSRC(kSheet, 1, CheckBox, 0);
}

} // namespace

CrewRegisterEditor::CrewRegisterEditor(QWidget* owner)
    : f1_(std::make_unique<sheet::Book>()), f2_(std::make_unique<sheet::Book>()), owner_(owner) {}

CrewRegisterEditor::~CrewRegisterEditor() = default;

int CrewRegisterEditor::GridCrewCount() const {
    // An empty or negative count gives 0.
    return std::max(0, shell::WholeNumber(f1_->NumberSRC(kSheet, 1, gridcol::CountCol)));
}

void CrewRegisterEditor::SetupCrewTables() {
    // The register's count stays in this window: the program-wide crew list holds at most
    // 100 members and is rebuilt from the register when the window closes.
    GridMaxRow = 101;
    RegisterCount = registerCount();
    // With 100 or more members the grid gets 50 spare rows, so 120 members give 170 rows; fewer
    // members keep 101.
    if (RegisterCount >= 100)
        GridMaxRow = RegisterCount + 50;

    sheet::Book& grid = *f1_;
    // Painting is held off while the template and every row's formulas are written, and is turned
    // back on once the grid is done.
    grid.SetRepaint(false);
    lib::SetupSheetView(grid, kSheet);
    sheet::ViewOptions view = grid.view();
    view.showRowHeading = true;
    view.showSelections = false;
    view.showHScrollBar = 0; // every shown column fits
    view.mousePointer = 0;
    view.viewScale = 100;
    grid.setViewOptions(view);
    grid.SetMinRow(1);
    grid.SetMaxRow(GridMaxRow);
    grid.SetMinCol(1);
    grid.SetMaxCol(gridcol::LastShown);
    setColumnWidths(grid);
    // The closing column is one character wide.
    grid.SetColumnWidthOf(gridcol::Closing, 256);
    buildGridTemplate(grid);
    // Every row up to GridMaxRow gets its formulas, whether or not it holds a member.
    for (int row = 1; row <= GridMaxRow; ++row)
        SetCrewRowFormulas(row);
    grid.SetTopRow(1);
    grid.SetActiveCell(1, 1);
    grid.SetRepaint(true);

    sheet::Book& line = *f2_;
    lib::SetupSheetView(line, kSheet);
    sheet::ViewOptions lineView = line.view();
    lineView.showSelections = false;
    lineView.viewScale = 100;
    lineView.showVScrollBar = 0;
    lineView.showHScrollBar = 0;
    line.setViewOptions(lineView);
    line.SetMinRow(1);
    line.SetMaxRow(1);
    line.SetMinCol(1);
    line.SetMaxCol(editcell::LastShown);
    setColumnWidths(line);
    buildEditLineTemplate(line);
    // The whole line is selected so the font size reaches every shown column.
    line.SetSelection(1, 1, 1, editcell::LastShown);
    line.SetFontSize(kFieldPoints);
    // The line stays disabled until an edit begins.
    line.SetEnabled(false);
    line.SetTopRow(1);
    line.SetActiveCell(1, gridcol::ParkCol);
}

void CrewRegisterEditor::SetCrewRowFormulas(int row) {
    sheet::Book& grid = *f1_;
    const QString r = QString::number(row);
    // Each step is passed over on its own, so one failing formula leaves the rest of the row
    // written.
    passOver([&] {
        grid.SetSheet(kSheet);
        grid.SetSheetSelected(kSheet, true);
    });
    passOver([&] {
        // Font size and colour go to columns 1 through TypedStatus of the row.
        grid.SetSelection(row, 1, row, gridcol::TypedStatus);
        grid.SetFontSize(kFieldPoints);
        grid.SetFontColor(kBlue);
    });
    // The row number is spliced in as text, so for row 12 the first formula reads $K$12. Filled
    // needs all of A, B, C and F filled. Columns 27 to 33 are 1 when A to G each hold at least two
    // characters. LastCheck needs all of J to M filled. Complete needs numbers in all eight cells
    // AA to AH.
    const std::pair<int, QString> formulas[] = {
        {gridcol::WatchDisplay, "IF(COUNT($K$" + r + ")>0,IF($K$" + r + "=1,\"YES\",\"NO\"),\"\")"},
        {gridcol::TypedStatus,
         "IF(COUNTA($A" + r + ")>0,IF(COUNT($R" + r + ")>0,\"OK\",\"NO\"),\"\")"},
        {gridcol::Filled, "IF(COUNTA($A" + r + ":$C" + r + ",$F" + r + ")>3,1,\"\")"},
        {27, "If(and(Counta($A" + r + ")>0,Len($A" + r + ")>=2),1,\"\")"},
        {28, "If(and(Counta($B" + r + ")>0,Len($B" + r + ")>=2),1,\"\")"},
        {29, "If(and(Counta($C" + r + ")>0,Len($C" + r + ")>=2),1,\"\")"},
        {30, "If(and(Counta($D" + r + ")>0,Len($D" + r + ")>=2),1,\"\")"},
        {31, "If(and(Counta($E" + r + ")>0,Len($E" + r + ")>=2),1,\"\")"},
        {32, "If(and(Counta($F" + r + ")>0,Len($F" + r + ")>=2),1,\"\")"},
        {33, "If(and(Counta($G" + r + ")>0,Len($G" + r + ")>=2),1,\"\")"},
        {gridcol::LastCheck, "If(Counta($J" + r + ":$M" + r + ")>3,1,\"\")"},
        {gridcol::Complete, "IF(COUNT($AA" + r + ":$AH" + r + ")>7,1,\"\")"},
    };
    for (const auto& [col, text] : formulas)
        passOver([&] { putFormula(grid, row, col, text); });
}

void CrewRegisterEditor::growGrid(int rowsNeeded) {
    // A new member past the last row gets rows with their formulas, shown like the others.
    if (rowsNeeded <= GridMaxRow)
        return;
    const int oldMax = GridMaxRow;
    // Adds 50 spare rows, with 3000 at most. From 101 rows, needing 102 gives 152: only rows 102
    // to 152 get formulas, and then the grid's row limit moves.
    GridMaxRow = std::min(rowsNeeded + 50, kLastFormulaRow);
    for (int row = oldMax + 1; row <= GridMaxRow; ++row)
        SetCrewRowFormulas(row);
    f1_->SetMaxRow(GridMaxRow);
}

void CrewRegisterEditor::ClearCrewTable() {
    sheet::Book& grid = *f1_;
    passOver([&] {
        // Only these data bands are cleared, through GridMaxRow; one failure skips the bands after
        // it.
        grid.ClearRange(1, gridcol::LastName, GridMaxRow, gridcol::SignOnDate, 3);
        grid.ClearRange(1, gridcol::RankOrder, GridMaxRow, gridcol::CrewId, 3);
        grid.ClearRange(1, gridcol::FromRegister, GridMaxRow, gridcol::FromRegister, 3);
    });
}

QString CrewRegisterEditor::memberKey(const sheet::Book& book, int row) const {
    // A member is keyed by the crew id, last name and first name texts of the row in the given
    // book.
    return StoredSignOns::Key(book.TextSRC(kSheet, row, gridcol::CrewId),
                              book.TextSRC(kSheet, row, gridcol::LastName),
                              book.TextSRC(kSheet, row, gridcol::FirstName));
}

bool CrewRegisterEditor::keepsStoredSignOn(int row) const {
    // True when the row's sign-on text is still the stored one that signOns_ keeps unread.
    return signOns_.keptUnread(memberKey(*f1_, row),
                               f1_->TextSRC(kSheet, row, gridcol::SignOnDate));
}

QString CrewRegisterEditor::SignOnTip(int row) const {
    // Rows outside the loaded members, and rows whose date was read, get no tip.
    if (row < 1 || row > GridCrewCount() || !keepsStoredSignOn(row))
        return QString();
    const QString text = f1_->TextSRC(kSheet, row, gridcol::SignOnDate);
    return QStringLiteral("Sign On Date kept as stored: ") + lib::Isolated(text) + u' ' +
           lib::EndSentence(KeptSignOnReason(text)) +
           QStringLiteral("\nUpdate and pick the Sign On Date to "
                          "replace it.");
}

void CrewRegisterEditor::markKeptSignOns() {
    // Each row through GridMaxRow is styled, each failure passed over on its own.
    for (int row = 1; row <= GridMaxRow; ++row)
        passOver([&] {
            StyleSignOnCell(*f1_, kSheet, row, gridcol::SignOnDate, keepsStoredSignOn(row), kBlue);
        });
}

void CrewRegisterEditor::LoadCrewTable() {
    using namespace shell;
    ClearCrewTable();
    // The register must be read into signOns_ before shownText is asked about any member below.
    signOns_.ReadRegister(CrewBook());
    sheet::Book& grid = *f1_;
    const sheet::Book& book = CrewBook();
    const int count = std::min(registerCount(), GridMaxRow);
    grid.SetRepaint(false);
    try {
        for (int i = 1; i <= count; ++i) {
            // Grid row i takes register row FirstCrewRow + i - 1, so the first member comes from
            // FirstCrewRow itself.
            const int r = i + crewreg::FirstCrewRow - 1;
            for (int col : {crewcol::LastName, crewcol::FirstName, crewcol::Rank,
                            crewcol::Nationality, crewcol::BookOrPassportNo}) {
                const QString text = book.TextSRC(crewreg::Sheet, r, col);
                // An empty register text is skipped, leaving the grid cell blank.
                if (!text.isEmpty())
                    grid.SetTextSRC(kSheet, i, col, text);
            }
            // The sign-on date is shown in this computer's form, whatever locale wrote it; a
            // text that names no date alone is shown as stored so that the write-back keeps it.
            const QString signOn = signOns_.shownText(
                StoredSignOns::Key(book.TextSRC(crewreg::Sheet, r, crewcol::CrewId),
                                   book.TextSRC(crewreg::Sheet, r, crewcol::LastName),
                                   book.TextSRC(crewreg::Sheet, r, crewcol::FirstName)));
            if (!signOn.isEmpty())
                grid.SetTextSRC(kSheet, i, gridcol::SignOnDate, signOn);
            // Watchkeeper is taken only as type 1; rank order and crew id key are taken as type 1
            // or -1.
            if (book.TypeSRC(crewreg::Sheet, r, crewcol::WatchKeeper) == 1)
                grid.SetNumberSRC(
                    kSheet, i, gridcol::WatchKeeper,
                    WholeNumber(book.NumberSRC(crewreg::Sheet, r, crewcol::WatchKeeper)));
            if (std::abs(book.TypeSRC(crewreg::Sheet, r, crewcol::RankOrder)) == 1)
                grid.SetNumberSRC(
                    kSheet, i, gridcol::RankOrder,
                    WholeNumber(book.NumberSRC(crewreg::Sheet, r, crewcol::RankOrder)));
            if (std::abs(book.TypeSRC(crewreg::Sheet, r, crewcol::CrewIdKey)) == 1)
                grid.SetNumberSRC(kSheet, i, gridcol::CrewIdKey,
                                  book.NumberSRC(crewreg::Sheet, r, crewcol::CrewIdKey));
            // Every loaded row is marked as coming from the register.
            grid.SetNumberSRC(kSheet, i, gridcol::FromRegister, 1);
            const QString crewId = book.TextSRC(crewreg::Sheet, r, crewcol::CrewId);
            if (!crewId.isEmpty())
                grid.SetTextSRC(kSheet, i, gridcol::CrewId, crewId);
        }
        const int n = GridCrewCount();
        if (n > 0) {
            // Sorting happens only when the count formula reports members.
            grid.SortRows(1, 1, n, gridcol::CrewId, true, gridcol::RankOrder, gridcol::CrewIdKey,
                          gridcol::RankOrder);
            // Sorting carries the formulas with the rows; each must point at its own row.
            for (int row = 1; row <= GridMaxRow; ++row)
                SetCrewRowFormulas(row);
        }
        MarkTypedData();
    } catch (const sheet::Error&) {
        // The rows copied so far stay.
    }
    // Runs whether or not the copy failed, so kept dates are marked on whatever rows were loaded,
    // and RegisterChanged is cleared either way.
    markKeptSignOns();
    grid.SetRepaint(true);
    RegisterChanged = 0;
}

void CrewRegisterEditor::ClearEditLine() {
    sheet::Book& line = *f2_;
    passOver([&] {
        // All clears and the box reset are one step, so a failure skips the rest; EditWatchKeeper
        // returns to 0 in every case.
        line.ClearRange(1, editcell::LastName, 1, editcell::SignOnDate, 3);
        line.ClearRange(1, editcell::RankOrder, 1, editcell::CrewId, 3);
        line.ClearRange(1, editcell::TimeStamp, 1, editcell::TimeStamp, 3);
        line.SetNumberSRC(kSheet, 1, editcell::CheckBox, 0);
    });
    EditWatchKeeper = 0;
}

void CrewRegisterEditor::ColorEditLine(bool editing) {
    sheet::Book& line = *f2_;
    // Editing uses the (255, 255, 128) fill with blue text; browsing uses a (242, 242, 242) fill
    // with grey text.
    const sheet::Bgr fill = editing ? sheet::bgr(255, 255, 128) : sheet::bgr(242, 242, 242);
    const sheet::Bgr text = editing ? kBlue : sheet::bgr(128, 128, 128);
    // Each column is made active in turn and formatted inside its own passOver.
    for (int c = 1; c <= editcell::CheckBox; ++c) {
        passOver([&] {
            line.SetActiveCell(1, c);
            switch (c) {
            case editcell::LastName:
            case editcell::FirstName:
            case editcell::Nationality:
            case editcell::BookOrPassportNo:
                line.SetPattern(1, fill, fill);
                line.SetFontColor(text);
                // Typed fields are unlocked only while editing.
                line.ProtectSelection(!editing, false);
                break;
            case editcell::Rank:
            case editcell::WatchDisplay:
                line.SetFontColor(text);
                // These unlock while editing, yet EditStartCellEdit still refuses typing into
                // them.
                line.ProtectSelection(!editing, false);
                break;
            case editcell::SignOnDate:
                line.SetFontColor(text);
                // Stays locked even while editing, because only the date picker writes the sign-on
                // date.
                line.ProtectSelection(true, false);
                break;
            case editcell::Status:
                line.SetFontColor(text);
                break;
            case editcell::CheckBox: {
                const sheet::Bgr grey = sheet::bgr(230, 230, 230);
                // The check box cell gets the same grey in both states.
                line.SetPattern(1, grey, grey);
                break;
            }
            default:
                break;
            }
        });
    }
    // The cursor ends on the first field when editing and is parked off the fields otherwise.
    passOver([&] { line.SetActiveCell(1, editing ? 1 : gridcol::ParkCol); });
}

bool CrewRegisterEditor::IsNewCrewMember() const {
    const QString name = shell::MakeCrewCalcFileName(f2_->TextSRC(kSheet, 1, editcell::LastName),
                                                     f2_->TextSRC(kSheet, 1, editcell::CrewId));
    // A record whose workbook name cannot be made, or whose workbook is not in the calcs folder,
    // counts as new.
    return name.isEmpty() || !lib::FileExists(shell::state().CalcPath + name);
}

} // namespace crew
