/*
 * Lays out and fills the monthly errors table, with one row per day of the month taken from a
 * crew-workbook grid. BuildErrorsTableTemplate writes the fixed part: the labels, the headings,
 * the per-day mark formulas and the work-row and verdict formulas. FillErrorsTable copies grid
 * values into the visible columns 2-6 and the raw columns 22-36, and writes period, exception and
 * OPA 90 marks as text. The template's formulas then turn the raw values into N/C marks and a
 * verdict, which ErrorsTableVerdict reads back. SetUpErrorsGrid only limits the view and places
 * the cursor.
 */
#include "workhours/errors_table/errors_table_sheet.h"

#include "lib/notices.h"
#include "lib/sheet_view.h"
#include "sheet/book.h"
#include "sheet/cell_ref.h"
#include "workhours/book_calendar.h"
#include "workhours/book_layout.h"
#include "workhours/cell_access.h"
#include "workhours/rest_periods.h"

#include <QStringList>

#include <array>
#include <utility>

namespace workhours::errtable {

namespace {

// Colours are BGR values: red sits in the low byte and blue is shifted up 16 bits.
constexpr sheet::Bgr kRed = 255;
constexpr sheet::Bgr kBlue = 255 << 16;
constexpr sheet::Bgr kDarkBlue = 128 << 16;
constexpr sheet::Bgr kBlack = 0;

// Cell(28, 12) gives "AB12", the A1 reference the formulas are built from.
QString Cell(int col, int row) {
    return sheet::columnLetters(col) + QString::number(row);
}

void Put(sheet::Book& book, int row, int col, const QString& text) {
    book.SetTextSRC(1, row, col, text);
}

// Works on the selection, which it sets first and leaves in place.
void Format(sheet::Book& book, int r1, int c1, int r2, int c2, double points, bool bold,
            bool italic, sheet::Bgr colour) {
    book.SetSelection(r1, c1, r2, c2);
    book.SetFontName(QStringLiteral("Arial"));
    book.SetFontSize(points);
    book.SetFontBold(bold);
    book.SetFontItalic(italic);
    book.SetFontColor(colour);
}

// Headings of columns A-T in rows 8-11.
const std::array<std::array<const char*, 4>, 20> kHeadings = {{
    {"", "D", "A", "Y"},
    {"", "DATE", "", ""},
    {"WORK", "in", "24-hour", "Period"},
    {"REST", "in", "24-hour", "Period"},
    {"", "in any", "24-hour", "Period"},
    {"", "in any", "7 Day", "Period"},
    {"in", "24-hour", "REST", "< 6 Hrs"},
    {"Total", "period of", "REST", "< 10 Hrs"},
    {"Total", "period of", "WORK", "> 14 Hrs"},
    {"24-hour", "Total period", "of REST", "< 10 Hrs"},
    {"7-Days", "Total period", "of REST", "< 77 Hrs"},
    {"BACK", "24-hour", "of REST", "< 6 Hrs"},
    {"Total", "Number", "of", "periods"},
    {"1st", "cons/tive", "period", "< 6 Hrs"},
    {"2nd", "cons/tive", "period", "< 4 Hrs"},
    {"3rd", "cons/tive", "period", " Hrs"},
    {"Total", "Period", "Hours", "=>10Hrs"},
    {"", "APPLIED", "for", " 24 Hrs"},
    {"", "", "", "7 Days"},
    {"Total", "Rest", "Hours", "=>36Hrs"},
}};

// Written into row 11 from column 22 on, one label per entry, so the 15 entries fill columns
// 22-36.
const QStringList kRawLabels = {
    QStringLiteral("Rest<6"),    QStringLiteral("Rest<10"),    QStringLiteral("Wrk>14"),
    QStringLiteral("any 24H"),   QStringLiteral("Rest<77"),    QStringLiteral("Bk 24H"),
    QStringLiteral("Mx Period"), QStringLiteral("1st Period"), QStringLiteral("2 Period"),
    QStringLiteral("3 Period"),  QStringLiteral("ERR"),        QStringLiteral("Comm"),
    QStringLiteral("24H"),       QStringLiteral("7D"),         QStringLiteral("OPA 90"),
};

// "N/C" in a mark column when the raw flag column holds a number.
QString FlagMark(int rawCol, int row, const QString& mark = QStringLiteral("N/C")) {
    // FlagMark(22, 12) gives =IF(COUNT(V12)>0,"N/C",""), so only a number in the raw flag cell
    // marks the day, and text does not.
    return QStringLiteral("=IF(COUNT(%1)>0,\"%2\",\"\")").arg(Cell(rawCol, row), mark);
}

void WriteDayFormulas(sheet::Book& book, int t) {
    // These raw columns are filled by FillErrorsTable from grid columns 95, 97, 98, 100 and 92.
    const QString AB = Cell(28, t), AC = Cell(29, t), AD = Cell(30, t), AF = Cell(32, t),
                  AH = Cell(34, t);
    // Columns 7-12 mark raw columns 22-27, which hold the grid's flags 73-78.
    book.SetFormulaSRC(1, t, 7, FlagMark(22, t));
    book.SetFormulaSRC(1, t, 8, FlagMark(23, t));
    book.SetFormulaSRC(
        1, t, 9,
        FlagMark(24, t, t == kLastDayRow ? QStringLiteral("ERROR") : QStringLiteral("N/C")));
    book.SetFormulaSRC(1, t, 10, FlagMark(25, t));
    // The 7-day flag is set only under the limit in force, the exception's included.
    book.SetFormulaSRC(1, t, 11, FlagMark(26, t));
    book.SetFormulaSRC(1, t, 12, FlagMark(27, t));
    // Three periods are the division a 24-hour exception allows: their number is no fault then.
    book.SetFormulaSRC(1, t, 13,
                       QStringLiteral("=IF(COUNT(%1)>0,IF(AND(%1>2,%2>0,NOT(%3>0)),ROUND(%1,0)&"
                                      "\" N/C\",%1),\"\")")
                           .arg(AB, AF, AH));
    // A period is marked only on a day that breaks the rest-period rule (a lawful 24-hour
    // exception does not).
    book.SetFormulaSRC(
        1, t, 15,
        QStringLiteral("=IF(COUNT(%1)>0,IF(%2<4,IF(COUNT(%3)>0,\"N/C\",\"\"),%2),\"\")")
            .arg(AC, AD, AF));
    // Column 17 is OK when the day has one or more periods and its longest is 24. Otherwise it is
    // N/C when AF holds a value above 0, else OK. For example, AB=2, AC=8, AF=1 gives N/C.
    book.SetFormulaSRC(
        1, t, 17,
        QStringLiteral("=IF(AND(COUNT(%1)>0,COUNT(%2)>0),IF(%1>=1,IF(%2=24,\"OK\",IF(%3>0,"
                       "\"N/C\",\"OK\")),\"\"),\"\")")
            .arg(AB, AC, AF));
}

} // namespace

void BuildErrorsTableTemplate(sheet::Book& book) {
    // The whole area up to column 37 starts as 7-point black Arial, and the Format calls below
    // override parts of it.
    Format(book, 1, 1, kWorkRow, 37, 7, false, false, kBlack);
    Put(book, 2, 2, QStringLiteral("SEAFARERS NAME: "));
    Put(book, 2, 11, QStringLiteral("RANK : "));
    Put(book, 3, 2, QStringLiteral("FIRST NAME : "));
    Put(book, 3, 12, QStringLiteral("WATCHKEEPER : "));
    Format(book, 2, 2, 3, 2, 7, false, false, kDarkBlue);
    Format(book, 2, 11, 2, 11, 7, false, false, kDarkBlue);
    Format(book, 3, 12, 3, 12, 7, false, false, kDarkBlue);
    // The labels stand against their values and reach left into the empty cells before them.
    for (const auto& [row, col] :
         {std::pair{2, 2}, std::pair{3, 2}, std::pair{2, 11}, std::pair{3, 12}}) {
        book.SetSelection(row, col, row, col);
        book.SetHAlign(int(sheet::HAlign::Right));
    }
    Format(book, 2, 3, 3, 3, 8, true, false, kRed);
    Format(book, 2, 12, 2, 12, 7, false, false, kRed);
    Format(book, 3, 13, 3, 13, 7, false, false, kRed);
    Put(book, 5, 3, QStringLiteral("H O U R S"));
    Put(book, 5, 7, QStringLiteral("E  R  R  O  R  S"));
    Put(book, 5, 18, QStringLiteral("EXCEPTIONS"));
    Put(book, 5, 20, QStringLiteral("OPA 90"));
    Put(book, 7, 7, QStringLiteral("CURRENT DAY"));
    Put(book, 7, 10, QStringLiteral("IN ANY"));
    Put(book, 7, 13, QStringLiteral("REST"));
    Format(book, 5, 1, 7, 20, 7, true, false, kDarkBlue);
    // An empty heading string leaves its cell untouched.
    for (int c = 1; c <= 20; ++c)
        for (int i = 0; i < 4; ++i)
            if (*kHeadings[c - 1][i])
                Put(book, 8 + i, c, QString::fromLatin1(kHeadings[c - 1][i]));
    Format(book, 8, 1, 11, 20, 7, true, false, kDarkBlue);
    book.SetSelection(8, 1, 11, 20);
    book.SetHAlign(3);
    // Row 9 of the raw columns holds each column's own number, e.g. 22 in V9.
    for (int c = 22; c <= 36; ++c)
        book.SetNumberSRC(1, 9, c, c);
    Put(book, 10, 22, QStringLiteral("ERRORS"));
    for (int i = 0; i < kRawLabels.size(); ++i)
        Put(book, 11, 22 + i, kRawLabels[i]);

    // Day d goes to table row 11 + d, so days 1-31 fill rows 12-42, the range that the work-row
    // flag formula counts.
    for (int d = 1; d <= 31; ++d) {
        const int t = 11 + d;
        book.SetNumberSRC(1, t, 1, d);
        WriteDayFormulas(book, t);
    }
    Format(book, kFirstDayRow, 2, kLastDayRow, 2, 7, false, false, kBlue);
    Format(book, kFirstDayRow, 7, kLastDayRow, 12, 7, false, false, kRed);
    Format(book, kFirstDayRow, 13, kLastDayRow, 17, 7, false, false, kBlue);
    Format(book, kFirstDayRow, 20, kLastDayRow, 20, 7, false, false, kBlue);
    book.SetSelection(kFirstDayRow, 3, kLastDayRow, 6);
    book.SetNumberFormat(QStringLiteral("0.0"));
    book.SetSelection(kFirstDayRow, 1, kLastDayRow, 20);
    book.SetHAlign(3);

    const QString days = Cell(2, kFirstDayRow) + QLatin1Char(':') + Cell(2, kLastDayRow);
    const QString hours = Cell(4, kFirstDayRow) + QLatin1Char(':') + Cell(6, kLastDayRow);
    // Column A of the work row is 1 when any day's date cell is filled, and column B is 1 when any
    // hours cell holds a number. Column W is 1 when any raw flag, nonconforming-periods value or
    // AK cell holds a number.
    book.SetFormulaSRC(1, kWorkRow, 1, QStringLiteral("=IF(COUNTA(%1)>0,1,\"\")").arg(days));
    book.SetFormulaSRC(1, kWorkRow, 2, QStringLiteral("=IF(COUNT(%1)>0,1,\"\")").arg(hours));
    book.SetFormulaSRC(
        1, kWorkRow, 23,
        // An exception applied within its limits is no error: only flags and marks count.
        QStringLiteral("=IF(COUNT(V12:AA42)+COUNT(AF12:AF42)+COUNT(AK12:AK42)>0,1,\"\")"));
    // Chains those results: blank without dates, a no-data message without hours, otherwise errors
    // found or not according to W. The verdict row shows this in column B.
    book.SetFormulaSRC(1, kWorkRow, 5,
                       QStringLiteral("=IF(A46=\"\",\"\",IF(B46=\"\",\"NO AVAILABLE WORK/REST "
                                      "DATA !!\",IF(W46=\"\",\"NO ERRORS FOUND !!\",\"ERRORS "
                                      "FOUND !!\")))"));
    book.SetFormulaSRC(1, kVerdictRow, 2, QStringLiteral("=E46"));
    Format(book, kVerdictRow, 2, kVerdictRow, 2, 9, true, true, kRed);
    Put(book, kVerdictRow, 17, QStringLiteral("N/C = Non-Conformance"));
    Format(book, kVerdictRow, 17, kVerdictRow, 17, 8, false, false, kRed);

    // Columns A-U fit the window's width, each as wide as its longest heading line.
    // The WORK column is a little wider than its neighbours: its "24-hour" has an empty cell
    // on its left only, and a centred text spreads into it.
    const std::array<double, 20> widths = {4,   8.5, 5.5, 5, 5, 5, 5,   6, 6,   7.5,
                                           7.5, 5.5, 5,   6, 6, 6, 5.5, 6, 4.5, 5.5};
    // Each width is multiplied by 256 before it is set, e.g. 8.5 becomes 2176.
    for (int c = 1; c <= 20; ++c)
        book.SetColumnWidthOf(c, int(widths[c - 1] * 256));
    // Column 21, the last column SetUpErrorsGrid lets the view reach, is set narrow here and again
    // there.
    book.SetColumnWidthOf(21, 60);
}

void SetUpErrorsGrid(sheet::Book& book) {
    lib::SetupSheetView(book, 1);
    // The view is limited to rows 2 up to the verdict row and to columns 1-21, so the raw columns
    // from 22 on lie outside it.
    book.SetMinRow(2);
    book.SetMaxRow(kVerdictRow);
    book.SetMinCol(1);
    book.SetMaxCol(21);
    book.SetViewScale(100);
    book.SetTopRow(1);
    book.SetColumnWidthOf(21, 60);
    book.SetSelection(kFirstDayRow, 2, kFirstDayRow, 2);
    book.SetActiveCell(kFirstDayRow, 2);
}

namespace {

QString OneDecimal(double v) {
    return lib::FormatDecimals(v, 1);
}

} // namespace

void FillErrorsTable(sheet::Book& book, const sheet::Book& grid, const sheet::Book& header,
                     int monthBaseRow, int opa90Mode) {
    // Clears columns 2-6, 14, 16 and 20 up to the OPA 90 breach column in the day rows with mode
    // 3. The mark formulas in columns 7-13 and 17 are not in these ranges.
    book.ClearRange(kFirstDayRow, 2, kLastDayRow, 6, 3);
    book.ClearRange(kFirstDayRow, 14, kLastDayRow, 14, 3);
    book.ClearRange(kFirstDayRow, 16, kLastDayRow, 16, 3);
    book.ClearRange(kFirstDayRow, 20, kLastDayRow, kOpa90BreachCol, 3);
    // Name and first name go beside the labels in rows 2 and 3. Rank and watchkeeper come from the
    // header's column 55 in rows 1 and 2.
    book.SetTextSRC(1, 2, 3, header.TextSRC(1, 1, 5));
    book.SetTextSRC(1, 3, 3, header.TextSRC(1, 1, 29));
    book.SetTextSRC(1, 2, 12, header.TextSRC(1, 1, 55));
    book.SetTextSRC(1, 3, 13, header.TextSRC(1, 2, 55));

    // Maps each grid column to its table column: hours go to 3-6, flags 73-78 to 22-27, periods
    // 95-100 to 28-32, exceptions 92-93 to 34-35 and OPA 90 rest 102 to 36. 97 and 98 must come
    // before 99, because their values are read back from columns 29 and 30.
    static constexpr std::array<std::pair<int, int>, 19> kPairs = {{
        {4, 2},   {53, 3},   {54, 4},  {56, 5},  {57, 6},   {73, 22}, {74, 23},
        {75, 24}, {76, 25},  {77, 26}, {78, 27}, {95, 28},  {97, 29}, {98, 30},
        {99, 31}, {100, 32}, {92, 34}, {93, 35}, {102, 36},
    }};
    for (int d = 1; d <= kRowsPerMonth; ++d) {
        const int s = monthBaseRow + d;
        const int t = 11 + d;
        // Month days that fall outside the grid's day rows get no date and no values.
        if (s < workhours::kFirstDayRow || s > workhours::kLastDayRow)
            continue;
        // The date is written before the record check, so an unrecorded day still shows its date.
        book.SetTextSRC(1, t, 2, DayRowDateText(grid, s));
        // A day worked round the clock is recorded too: its rest of 0 is a breach to show.
        if (!IsRecordedDay(grid, s))
            continue;
        // Periods are marked only on a day that breaks the rest-period rule in force: a 24-hour
        // exception within its limits lifts the marks with the day's mark, and on an excepted
        // day the marks follow the exception's division.
        const bool periodsBreak = NumberAt(grid, s, col::PeriodsNonConform) > 0;
        const bool exception24h = NumberAt(grid, s, col::Exc24Flag) > 0;
        const double third = double(float(NumberAt(grid, s, col::PeriodThird)));
        const auto marks = [&](double p1, double p2, double p3) {
            return MarkedPeriods(p1, p2, p3, periodsBreak, exception24h);
        };
        const auto marked = [&](double v, bool shortOfRule) {
            return shortOfRule ? OneDecimal(v) + QStringLiteral(" N/C") : OneDecimal(v);
        };
        for (const auto& [source, target] : kPairs) {
            if (source == col::DayDate)
                continue;
            // Kinds 2 and -2 are copied as text. Kinds 1 and -1 count as numbers, and so does 0
            // for source 97. Any other kind leaves the target unwritten.
            const int kind = grid.TypeSRC(1, s, source);
            const bool number = kind == 1 || kind == -1 || (source == 97 && kind == 0);
            if (kind == 2 || kind == -2) {
                book.SetTextSRC(1, t, target, grid.TextSRC(1, s, source));
                continue;
            }
            if (!number)
                continue;
            const double v = double(float(NumberAt(grid, s, source)));
            book.SetNumberSRC(1, t, target, v);
            // This day's 1st and 2nd periods, as just written to columns 29 and 30 earlier in this
            // same loop.
            const double p1 = NumberAt(book, t, 29);
            const double p2 = NumberAt(book, t, 30);
            switch (source) {
            case 97:
                book.SetTextSRC(1, t, 14, marked(v, marks(v, 0, 0).longest));
                break;
            case 98:
                // A single period of 24 hours or a value of 0 gives no mark. Otherwise a period
                // short of its rule shows as, e.g., "3.5 N/C".
                if (p1 == 24 || v == 0)
                    book.SetTextSRC(1, t, 15, QString());
                else
                    book.SetTextSRC(1, t, 15, marked(v, marks(p1, v, third).second));
                break;
            case 99:
                if (p1 == 24 || v == 0)
                    book.SetTextSRC(1, t, 16, QString());
                else
                    book.SetTextSRC(1, t, 16, marked(v, marks(p1, p2, v).third));
                break;
            case 92:
                if (v > 0)
                    book.SetTextSRC(1, t, 18, QStringLiteral("X"));
                break;
            case 93:
                if (v > 0)
                    book.SetTextSRC(1, t, 19, QStringLiteral("X"));
                break;
            case 102:
                // With no OPA 90 mode, columns 20 and the breach column stay as cleared. With one,
                // 30 hours shows "30.0 N/C" and puts a 1 in the breach column.
                if (opa90Mode > 0) {
                    book.SetTextSRC(1, t, 20,
                                    v >= 36 ? QStringLiteral("OK")
                                            : OneDecimal(v) + QStringLiteral(" N/C"));
                    // An OPA 90 breach is an error of the month while the mode is chosen.
                    if (v < 36)
                        book.SetNumberSRC(1, t, kOpa90BreachCol, 1);
                }
                break;
            default:
                break;
            }
        }
    }
    book.SetActiveCell(kFirstDayRow, 2);
}

QString ErrorsTableVerdict(const sheet::Book& book) {
    // This cell holds the template's =E46 formula, so it stays empty unless
    // BuildErrorsTableTemplate has run on this book.
    return book.TextSRC(1, kVerdictRow, 2);
}

} // namespace workhours::errtable
