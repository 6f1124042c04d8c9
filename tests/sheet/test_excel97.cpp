/*
 * Writes books to Excel 97 files and reads them back through the fixture, whose writeAndCheck,
 * sheetOf and xlsCell give each file as JSON describing what xlrd reports. The tests cover values
 * of every kind, formulas written as results, texts in many scripts and lengths, cut texts,
 * several sheets with their views, and a 50000-cell sheet. They also check that failed writes
 * raise mapped error numbers and leave an existing file untouched. xlsCell takes the book's
 * 1-based address, while raw cell entries count from 0, as the +1 in the big-sheet test shows.
 */
#include "excel97_fixture.h"

#include "sheet/atomic_file.h"
#include "sheet/error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>

using sheet::Book;
using sheet::Value;

namespace {

// What xlrd should report for a value the book holds.
void expectCell(const QJsonObject& sheet, int row, int col, const Value& v, const char* what) {
    // How each kind must come back. An empty value may be missing or blank. A number must be
    // exact, and text equal. A boolean compares its stored 0 or 1, and an error compares against
    // the fixed code the map gives its kind.
    const QJsonArray cell = xlsCell(sheet, row, col);
    switch (v.kind) {
    case sheet::ValueKind::Empty:
        // An absent cell and a blank cell both read as empty, so either passes.
        EXPECT_TRUE(cell.isEmpty() || cell[0].toInt() == kXlBlank) << what;
        return;
    case sheet::ValueKind::Number:
        ASSERT_FALSE(cell.isEmpty()) << what;
        EXPECT_EQ(cell[0].toInt(), kXlNumber) << what;
        EXPECT_EQ(cell[1].toDouble(), v.number) << what;
        return;
    case sheet::ValueKind::Text:
        ASSERT_FALSE(cell.isEmpty()) << what;
        EXPECT_EQ(cell[0].toInt(), kXlText) << what;
        EXPECT_EQ(cell[1].toString(), v.text) << what;
        return;
    case sheet::ValueKind::Boolean:
        ASSERT_FALSE(cell.isEmpty()) << what;
        EXPECT_EQ(cell[0].toInt(), kXlBoolean) << what;
        EXPECT_EQ(cell[1].toInt(), int(v.number)) << what;
        return;
    case sheet::ValueKind::Error: {
        ASSERT_FALSE(cell.isEmpty()) << what;
        EXPECT_EQ(cell[0].toInt(), kXlError) << what;
        const std::map<sheet::ErrorCode, int> codes = {
            {sheet::ErrorCode::Null, 0x00},  {sheet::ErrorCode::Div0, 0x07},
            {sheet::ErrorCode::Value, 0x0F}, {sheet::ErrorCode::Ref, 0x17},
            {sheet::ErrorCode::Name, 0x1D},  {sheet::ErrorCode::Num, 0x24},
            {sheet::ErrorCode::NA, 0x2A}};
        EXPECT_EQ(cell[1].toInt(), codes.at(v.error)) << what;
        return;
    }
    }
}

TEST_F(Excel97Test, EmptyBookIsOneEmptySheetInTheSmallBlockStream) {
    Book book;
    const QJsonObject file = writeAndCheck(book);
    ASSERT_EQ(file["sheets"].toArray().size(), 1);
    const QJsonObject s = sheetOf(file, 1);
    EXPECT_EQ(s["name"].toString(), "Sheet1");
    EXPECT_EQ(s["nrows"].toInt(), 0);
    EXPECT_TRUE(s["shown"].toBool());
    EXPECT_EQ(s["active_cell"].toArray(), (QJsonArray{0, 0}));
    EXPECT_EQ(file["codepage"].toInt(), 1200);
    EXPECT_TRUE(file["container"].toObject()["mini_stream"].toBool());
    EXPECT_TRUE(file["names"].toArray().isEmpty());
}

// Numbers include zero, negatives, fractions, extremes, and 536870911 and 536870912, which lie on
// either side of 2 to the 29th. All must come back exactly equal.
TEST_F(Excel97Test, ValuesKeepTheirTypes) {
    Book book;
    const std::vector<Value> values = {
        Value::fromNumber(0),         Value::fromNumber(42),
        Value::fromNumber(-7),        Value::fromNumber(0.5),
        Value::fromNumber(12.25),     Value::fromNumber(3.14159),
        Value::fromNumber(0.1),       Value::fromNumber(1e300),
        Value::fromNumber(-2.5e-12),  Value::fromNumber(536870911),
        Value::fromNumber(536870912), Value::fromNumber(-123456789012.0),
        Value::fromNumber(19.99),     Value::fromText("plain"),
        Value::fromText("  spaced "), Value::fromBool(true),
        Value::fromBool(false),
    };
    for (int i = 0; i < int(values.size()); ++i) {
        book.setValue(1, 1, i + 1, values[i]); // one row: runs of adjacent numbers
        book.setValue(1, i + 2, 1, values[i]); // one column: every cell on its own
    }
    const std::vector<sheet::ErrorCode> errors = {sheet::ErrorCode::Null,  sheet::ErrorCode::Div0,
                                                  sheet::ErrorCode::Value, sheet::ErrorCode::Ref,
                                                  sheet::ErrorCode::Name,  sheet::ErrorCode::Num,
                                                  sheet::ErrorCode::NA};
    // Every error kind goes in row 30, one per column.
    for (int i = 0; i < int(errors.size()); ++i)
        book.setValue(1, 30, i + 1, Value::fromError(errors[i]));
    // Formulas are written as their current results.
    book.SetNumberSRC(1, 40, 1, 2);
    // A40 holds 2, so these formulas give 6, "crew 2", a division-by-zero error and true, which
    // are the results checked below.
    book.SetFormulaSRC(1, 40, 2, "=A40*3");
    book.SetFormulaSRC(1, 40, 3, "=\"crew \"&A40");
    book.SetFormulaSRC(1, 40, 4, "=A40/0");
    book.SetFormulaSRC(1, 40, 5, "=A40>1");

    const QJsonObject file = writeAndCheck(book);
    const QJsonObject s = sheetOf(file, 1);
    // Each value is checked in both its row copy and its column copy.
    for (int i = 0; i < int(values.size()); ++i) {
        const std::string what = "value " + std::to_string(i);
        expectCell(s, 1, i + 1, values[i], what.c_str());
        expectCell(s, i + 2, 1, values[i], what.c_str());
    }
    for (int i = 0; i < int(errors.size()); ++i)
        expectCell(s, 30, i + 1, Value::fromError(errors[i]), "error");
    expectCell(s, 40, 2, Value::fromNumber(6), "number formula");
    expectCell(s, 40, 3, Value::fromText("crew 2"), "text formula");
    expectCell(s, 40, 4, Value::fromError(sheet::ErrorCode::Div0), "error formula");
    expectCell(s, 40, 5, Value::fromBool(true), "logical formula");
}

// The texts run from accented Latin through Cyrillic, Greek, Japanese and Hebrew to an emoji
// taking two UTF-16 units and the tab and newline control characters.
TEST_F(Excel97Test, TextsInEveryScriptRoundTrip) {
    const QStringList texts = {
        QString::fromUtf8("café crème brûlée"),     QString::fromUtf8("Ærø Ångström ÿ"),
        QString::fromUtf8("Привет, мир"),           QString::fromUtf8("Καλημέρα"),
        QString::fromUtf8("日本語のテキスト"),      QString::fromUtf8("שלום"),
        QString::fromUtf8("emoji \U0001F6A2 ship"), QString::fromUtf8("mixed é and Ж"),
        QStringLiteral("tab\tand\nnewline"),
    };
    Book book;
    for (int i = 0; i < texts.size(); ++i) {
        book.SetTextSRC(1, i + 1, 1, texts[i]);
        book.SetTextSRC(1, i + 1, 2, texts[i]); // the same text twice: one shared string
    }
    const QJsonObject s = sheetOf(writeAndCheck(book), 1);
    for (int i = 0; i < texts.size(); ++i) {
        expectCell(s, i + 1, 1, Value::fromText(texts[i]), "text");
        expectCell(s, i + 1, 2, Value::fromText(texts[i]), "text again");
    }
}

TEST_F(Excel97Test, SharedStringsLongerThanOneRecordAreContinued) {
    Book book;
    // Many short texts, Latin and Cyrillic, so that strings of both widths meet the record
    // boundaries at every offset; then long texts that span several records by themselves.
    QStringList texts;
    // i % 3 picks the pattern: 0 gives "Name i", 1 gives a Cyrillic name, and 2 gives "é" plus i
    // repeated i % 7 + 1 times. For example, i = 5 gives "é5" six times.
    for (int i = 0; i < 3000; ++i)
        texts << (i % 3 == 0   ? QStringLiteral("Name %1").arg(i)
                  : i % 3 == 1 ? QString::fromUtf8("Имя %1").arg(i)
                               : QString::fromUtf8("é%1").arg(i).repeated(i % 7 + 1));
    // Three long texts follow: 20000 Latin letters, 9000 Cyrillic letters, and 6000 pairs that mix
    // both widths within one string.
    texts << QString(20000, u'x') << QString::fromUtf8("Ж").repeated(9000)
          << QString::fromUtf8("aЖ").repeated(6000);
    for (int i = 0; i < texts.size(); ++i)
        book.SetTextSRC(1, i + 1, 1, texts[i]);
    const QJsonObject file = writeAndCheck(book);
    const QJsonObject s = sheetOf(file, 1);
    // ASSERT rather than EXPECT, so a short sheet stops the test before the loop reads rows that
    // are not there.
    ASSERT_EQ(s["nrows"].toInt(), texts.size());
    for (int i = 0; i < texts.size(); ++i)
        ASSERT_EQ(xlsCell(s, i + 1, 1)[1].toString(), texts[i]) << "row " << i + 1;
    // With this much text, the workbook no longer fits the small-block stream.
    EXPECT_FALSE(file["container"].toObject()["mini_stream"].toBool());
}

// A cell holds at most 32767 characters, so a 40000-character text comes back as its first 32767.
TEST_F(Excel97Test, TextLongerThanACellHoldsIsCut) {
    Book book;
    book.SetTextSRC(1, 1, 1, QString(40000, u'a'));
    const QJsonObject s = sheetOf(writeAndCheck(book), 1);
    EXPECT_EQ(xlsCell(s, 1, 1)[1].toString(), QString(32767, u'a'));
}

// Each sheet gets its own name, text, top row, left column and active cell while it is the current
// sheet. The final SetSheet(3) makes sheet 3 the only one shown and selected, and the selection
// set there replaces its active cell.
TEST_F(Excel97Test, FourSheetsWithNamesPositionsAndTheActiveSheet) {
    Book book;
    book.SetNumSheets(4);
    const QStringList names = {"Cover", "Deck", QString::fromUtf8("Машина"), "Summary"};
    for (int i = 1; i <= 4; ++i) {
        book.SetSheetName(i, names[i - 1]);
        book.SetSheet(i);
        book.SetTextSRC(i, 1, 1, names[i - 1]);
        book.SetTopRow(i * 10);
        book.SetLeftCol(i + 1);
        book.SetActiveCell(i * 10 + 2, i + 3);
    }
    book.SetSheet(3);
    book.SetSelection(5, 2, 8, 4);

    const QJsonObject file = writeAndCheck(book);
    ASSERT_EQ(file["sheets"].toArray().size(), 4);
    for (int i = 1; i <= 4; ++i) {
        const QJsonObject s = sheetOf(file, i);
        EXPECT_EQ(s["name"].toString(), names[i - 1]);
        EXPECT_EQ(xlsCell(s, 1, 1)[1].toString(), names[i - 1]);
        EXPECT_EQ(s["shown"].toBool(), i == 3) << i;
        EXPECT_EQ(s["selected"].toBool(), i == 3) << i;
        // The JSON counts from 0. Top row i*10 reads as i*10 - 1, left column i + 1 as i, and
        // active cell (i*10 + 2, i + 3) as (i*10 + 1, i + 2), so for i = 2 that is (21, 4).
        EXPECT_EQ(s["top_row"].toInt(), i * 10 - 1);
        EXPECT_EQ(s["left_col"].toInt(), i);
        if (i != 3) {
            EXPECT_EQ(s["active_cell"].toArray(), (QJsonArray{i * 10 + 1, i + 2}));
        }
    }
    // Selecting rows 5 to 8 and columns 2 to 4 reads as [4, 7, 1, 3], with the active cell at its
    // top-left corner, (4, 1).
    EXPECT_EQ(sheetOf(file, 3)["active_cell"].toArray(), (QJsonArray{4, 1}));
    EXPECT_EQ(sheetOf(file, 3)["selection"].toArray(), (QJsonArray{4, 7, 1, 3}));
}

// 500 rows by 100 columns, with repaint off first. Column c % 10 picks the content: 0 is text, 5
// adds .125, 7 is a third, and any other is an integer. For example, row 3, column 7 holds 3007 /
// 3.0. Texts use k % 977, so many of them repeat.
TEST_F(Excel97Test, FiftyThousandCellsInTheBigBlockStream) {
    Book book;
    book.SetRepaint(false);
    for (int r = 1; r <= 500; ++r)
        for (int c = 1; c <= 100; ++c) {
            const int k = r * 1000 + c;
            if (c % 10 == 0)
                book.SetTextSRC(1, r, c, QStringLiteral("t%1").arg(k % 977));
            else if (c % 10 == 5)
                book.SetNumberSRC(1, r, c, k + 0.125);
            else if (c % 10 == 7)
                book.SetNumberSRC(1, r, c, k / 3.0); // needs a full 8-byte number
            else
                book.SetNumberSRC(1, r, c, k);
        }
    const QJsonObject file = writeAndCheck(book);
    EXPECT_FALSE(file["container"].toObject()["mini_stream"].toBool());
    const QJsonObject s = sheetOf(file, 1);
    EXPECT_EQ(s["nrows"].toInt(), 500);
    EXPECT_EQ(s["ncols"].toInt(), 100);
    const QJsonArray cells = s["cells"].toArray();
    ASSERT_EQ(cells.size(), 50000);
    for (const auto& v : cells) {
        const QJsonArray c = v.toArray();
        // Raw cell entries count from 0 and the book from 1, and index 3 holds the value.
        const int row = c[0].toInt() + 1, col = c[1].toInt() + 1;
        const Value expected = book.value(1, row, col);
        if (expected.isText())
            ASSERT_EQ(c[3].toString(), expected.text) << row << "," << col;
        else
            ASSERT_EQ(c[3].toDouble(), expected.number) << row << "," << col;
    }
}

// A missing folder must raise PathNotFound. A write forced to fail after 100 bytes must raise
// DiskFull, keep the old file's bytes and leave no second file. A normal write afterwards replaces
// the file.
TEST_F(Excel97Test, FailedWritesRaiseTheMappedNumberAndKeepTheOldFile) {
    Book book;
    book.SetTextSRC(1, 1, 1, "new");

    try {
        sheet::writeExcel97(book, pathOf("missing/book.xls"));
        FAIL() << "no error for a missing folder";
    } catch (const sheet::Error& e) {
        EXPECT_EQ(e.number(), sheet::err::PathNotFound);
    }

    const QString path = pathOf("old.xls");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old contents");
    }
    sheet::setWriteFailureAfterBytesForTests(100);
    try {
        sheet::writeExcel97(book, path);
        ADD_FAILURE() << "no error for a full disk";
    } catch (const sheet::Error& e) {
        EXPECT_EQ(e.number(), sheet::err::DiskFull);
    }
    // -1 lifts the forced failure, which the successful write below relies on.
    sheet::setWriteFailureAfterBytesForTests(-1);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("old contents"));
    // Hidden files are counted too, so nothing the failed write made is left beside old.xls.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);

    // A successful write replaces it.
    sheet::writeExcel97(book, path);
    EXPECT_EQ(xlsCell(sheetOf(checkXls(path), 1), 1, 1)[1].toString(), "new");
}

// A folder already at the target path must raise PathFileAccess.
TEST_F(Excel97Test, AFolderInTheWayIsAnAccessError) {
    QDir(dir_.path()).mkdir("taken.xls");
    try {
        sheet::writeExcel97(Book{}, pathOf("taken.xls"));
        FAIL() << "no error";
    } catch (const sheet::Error& e) {
        EXPECT_EQ(e.number(), sheet::err::PathFileAccess);
    }
}

} // namespace
