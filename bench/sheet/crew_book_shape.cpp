/*
 * Fills sheet 1 with a book shaped like three years of daily records, without styling. Each month
 * takes a fixed block of 31 rows starting at monthRow, and the spare rows of shorter months stay
 * empty. Day rows get numbers, a date text, "X" marks and two formulas. Each block's first row
 * holds its sums, and rows 1 and 2 total them.
 */
#include "crew_book_shape.h"

#include "sheet/cell_ref.h"

#include <QDate>

namespace bench {

namespace {
QString col(int c) {
    return sheet::columnLetters(c);
}
} // namespace

void buildCrewBook(sheet::Book& b) {
    b.SetRepaint(false);
    // Month 35 starts at 11 + 31 * 35 = 1096, so its block ends at 1126, the last row the row-1
    // totals reach.
    for (int m = 0; m < 36; ++m) {
        const QDate first(2021 + m / 12, m % 12 + 1, 1);
        const int r0 = monthRow(m);
        b.SetNumberSRC(1, r0, 68, first.daysInMonth());
        for (int d = 0; d < first.daysInMonth(); ++d) {
            const int r = r0 + d;
            const QString rs = QString::number(r);
            b.SetNumberSRC(1, r, 1, d + 1);
            b.SetNumberSRC(1, r, 2, d % 6);
            b.SetNumberSRC(1, r, 3, d % 2);
            b.SetTextSRC(1, r, 4, first.addDays(d).toString("dd/MM/yyyy"));
            // Exactly 16 of columns 5-52 meet (c + d) % 3 == 0 on every row.
            for (int c = 5; c <= 52; ++c)
                if ((c + d) % 3 == 0)
                    b.SetTextSRC(1, r, c, "X");
            b.SetTextSRC(1, r, 55, "remark");
            for (int c = 56; c <= 65; ++c)
                b.SetNumberSRC(1, r, c, r - 6);
            for (int c = 73; c <= 78; ++c)
                if ((r + c) % 5 == 0)
                    b.SetNumberSRC(1, r, c, 1);
            for (int c = 92; c <= 102; ++c)
                b.SetNumberSRC(1, r, c, c - 90);
            // Columns 2 and 3 always hold numbers and column 72 stays empty, so column 53 gives 16
            // / 2 = 8 hours. Column 54 gives (48 - 16) / 2 = 16 hours.
            b.SetFormulaSRC(1, r, 53,
                            "=If(Count(B" + rs + ",C" + rs + ")>1,If(BT" + rs + ">0,0,If(Counta(E" +
                                rs + ":AZ" + rs + ")>0,CountA(E" + rs + ":AZ" + rs +
                                ")/2,\"\")),\"\")");
            b.SetFormulaSRC(1, r, 54,
                            "=If(Count(B" + rs + ",C" + rs + ")>1,IF(COUNTA(E" + rs + ":AZ" + rs +
                                ")>0,(48-Counta(E" + rs + ":AZ" + rs + "))/2,IF(COUNT(BT" + rs +
                                ")>0,24,\"\")),\"\")");
        }
        // Every sum spans all 31 rows of the block, so the empty rows after a short month add
        // nothing. The sums for columns 73-78 go to columns 85-90.
        const QString a = QString::number(r0), z = QString::number(r0 + 30);
        for (int c = 73; c <= 78; ++c) {
            const QString range = col(c) + a + ":" + col(c) + z;
            b.SetFormulaSRC(1, r0, c + 12, "=IF(COUNT(" + range + ")>0,SUM(" + range + "),\"\")");
        }
        b.SetFormulaSRC(1, r0, kWorkTotalCol, "=SUM(BA" + a + ":BA" + z + ")");
        b.SetFormulaSRC(1, r0, kRestTotalCol, "=SUM(BB" + a + ":BB" + z + ")");
    }
    for (int c = 85; c <= 90; ++c) {
        const QString range = col(c) + "11:" + col(c) + "1126";
        b.SetFormulaSRC(1, 1, c, "=If(Count(" + range + ")>0,SUM(" + range + "),\"\")");
    }
    b.SetFormulaSRC(1, 1, 84, "=If(Count(CG1:CM1)>0,SUM(CG1:CM1),\"\")");
    for (int c : {kWorkTotalCol, kRestTotalCol}) {
        const QString range = col(c) + "11:" + col(c) + "1126";
        b.SetFormulaSRC(1, 1, c, "=SUM(" + range + ")");
    }
    b.SetFormulaSRC(1, 2, kWorkTotalCol, "=CY1+CZ1");
    b.SetRepaint(true);
}

} // namespace bench
