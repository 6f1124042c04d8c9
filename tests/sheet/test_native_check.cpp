// The check of a workbook file that keeps none of its cells (a restore makes it of each archived
// workbook), and a look at some of them, refuse exactly what a reading refuses, with the same
// error, and count the same memory against the same budget.
#include "sample_books.h"

#include "sheet/book.h"
#include "sheet/error.h"
#include "sheet/io/native_reader.h"
#include "sheet/io/native_writer.h"
#include "sheet/values_read.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

using namespace sheet;

namespace {

struct Outcome {
    int error = 0; // 0: it reads
    QString message;
    qint64 charged = 0;
};

template <class Read> Outcome outcomeOf(Read&& read) {
    Outcome outcome;
    try {
        read();
    } catch (const Error& e) {
        outcome.error = e.number();
        outcome.message = e.message();
    }
    outcome.charged = lastNativeReadAccount().charged;
    return outcome;
}

struct Case {
    QString name;
    QByteArray bytes;
};

std::vector<Case> damagedFiles(const QByteArray& good) {
    std::vector<Case> cases;
    const qsizetype step = std::max<qsizetype>(1, good.size() / 200);
    for (qsizetype n = 0; n < good.size(); n += n < 64 ? 1 : step)
        cases.push_back({QStringLiteral("truncated to %1").arg(n), good.left(n)});
    cases.push_back({"a byte added", good + 'x'});
    for (qsizetype at : {qsizetype(0), qsizetype(8), qsizetype(12), qsizetype(16), qsizetype(20),
                         good.size() / 2, good.size() - 1}) {
        QByteArray flipped = good;
        flipped[at] = char(flipped[at] ^ 0x10);
        cases.push_back({QStringLiteral("byte %1 flipped").arg(at), flipped});
    }
    cases.push_back({"newer version", withHeader(good, 2, 2)});
    cases.push_back({"newer compatible version", withHeader(good, 2, 1)});
    cases.push_back({"version zero", withHeader(good, 0, 0)});
    cases.push_back({"text", QByteArray("Name;Rank\nAnna;Master\n")});
    for (qsizetype n = 20; n < good.size(); n += step)
        cases.push_back(
            {QStringLiteral("cut to %1, checksum fixed").arg(n), withHeader(good.left(n), 1, 1)});
    // Damage the checksum does not show: the structure itself must refuse it.
    QRandomGenerator random(56);
    for (int i = 0; i < 1500; ++i) {
        QByteArray bytes = good;
        const int changes = 1 + int(random.bounded(4));
        for (int k = 0; k < changes; ++k)
            bytes[20 + random.bounded(int(bytes.size() - 20))] = char(random.bounded(256));
        cases.push_back({QStringLiteral("random damage %1").arg(i), withHeader(bytes, 1, 1)});
    }
    return cases;
}

// A book whose formula far from the cells a look keeps does not parse, its checksum right.
QByteArray formulaThatDoesNotParse() {
    Book book;
    book.SetNumberSRC(1, 1, 1, 5);
    book.SetFormulaSRC(1, 60, 30, QStringLiteral("=SUM(A1:A2)"));
    QByteArray bytes = nativeWorkbookBytes(book);
    const QString good = QStringLiteral("A1:A2)");
    const QByteArray utf16(reinterpret_cast<const char*>(good.utf16()), good.size() * 2);
    const qsizetype at = bytes.indexOf(utf16);
    EXPECT_GE(at, 0);
    bytes[at + utf16.size() - 2] = '(';
    return withHeader(bytes, 2, 1);
}

TEST(NativeCheck, RefusesExactlyWhatAReadingRefuses) {
    Book everyFeature, small;
    fillEveryFeatureBook(everyFeature);
    fillSmallBook(small);
    std::vector<Case> cases{{"every feature", nativeWorkbookBytes(everyFeature)},
                            {"small", nativeWorkbookBytes(small)},
                            {"a formula that does not parse", formulaThatDoesNotParse()}};
    // The reader's fuzzing samples, the hostile ones among them (a formula bomb, a formula
    // nested too deep).
    const QDir samples(QStringLiteral(TARVOREST_SOURCE_DIR "/fuzz/corpus_reader"));
    for (const QString& name : samples.entryList(QDir::Files)) {
        QFile file(samples.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        cases.push_back({name, file.readAll()});
    }
    ASSERT_GE(cases.size(), 6u);
    for (Case& c : damagedFiles(cases.front().bytes))
        cases.push_back(std::move(c));

    int refused = 0, read = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const Outcome reading = outcomeOf([&c] {
            Book fresh;
            readNativeWorkbook(c.bytes, fresh);
        });
        const Outcome check = outcomeOf([&c] { checkNativeWorkbook(c.bytes); });
        EXPECT_EQ(check.error, reading.error);
        EXPECT_EQ(check.message, reading.message);
        EXPECT_EQ(check.charged, reading.charged);
        // A look at a few cells, with or without their formulas: a file is one thing to every
        // paper that reads it.
        for (const bool formulas : {false, true}) {
            const CellsToKeep few{
                .sheet = 1, .wholeRows = 2, .columns = {3}, .rowSpans = {}, .formulas = formulas};
            const Outcome look = outcomeOf([&c, &few] {
                Book fresh;
                readNativeValues(c.bytes, fresh, few);
            });
            EXPECT_EQ(look.error, reading.error) << formulas;
            EXPECT_EQ(look.message, reading.message) << formulas;
            EXPECT_EQ(look.charged, reading.charged) << formulas;
        }
        ++(reading.error ? refused : read);
    }
    // Both kinds are well represented.
    EXPECT_GT(refused, 500);
    EXPECT_GT(read, 50);
}

// A look at a file's values holds every kept cell a whole reading holds as a value, leaves
// each formula's cell empty and names the kept ones, refuses every other cell, and refuses a
// damaged file as a reading does.
TEST(NativeValues, HoldTheKeptValuesAndNameTheFormulas) {
    Book everyFeature;
    fillEveryFeatureBook(everyFeature);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("book.c01"));
    everyFeature.Write(path, kFileTypeOwn);
    Book whole;
    whole.Read(path);
    const struct {
        const char* name;
        CellsToKeep kept;
    } keeps[] = {
        {"every cell", {}},
        {"two rows of sheet 1 and two columns below them", {1, 2, {3, 5}}},
        {"one column of sheet 2", {2, 0, {2}}},
    };
    for (const auto& k : keeps) {
        SCOPED_TRACE(k.name);
        const ValuesRead look = ReadValues(path, whole.locale(), k.kept);
        ASSERT_EQ(look.book->NumSheets(), whole.NumSheets());
        int values = 0;
        std::vector<std::tuple<int, int, int>> formulas;
        for (int sheet = 1; sheet <= whole.NumSheets(); ++sheet)
            for (int row = 1; row <= 80; ++row)
                for (int col = 1; col <= 40; ++col) {
                    SCOPED_TRACE(testing::Message() << sheet << " " << row << " " << col);
                    if (!k.kept.keeps(sheet, row, col)) {
                        EXPECT_THROW(look.book->TypeSRC(sheet, row, col), CellNotRead);
                        continue;
                    }
                    if (!whole.FormulaSRC(sheet, row, col).isEmpty()) {
                        formulas.emplace_back(sheet, row, col);
                        EXPECT_EQ(look.book->TypeSRC(sheet, row, col), 0);
                        continue;
                    }
                    EXPECT_EQ(look.book->TypeSRC(sheet, row, col), whole.TypeSRC(sheet, row, col));
                    EXPECT_EQ(look.book->TextSRC(sheet, row, col), whole.TextSRC(sheet, row, col));
                    values += whole.TypeSRC(sheet, row, col) != 0;
                }
        EXPECT_GT(values, 0);
        std::vector<std::tuple<int, int, int>> named;
        for (const CellPos& at : look.formulas)
            named.emplace_back(at.sheet, at.row, at.col);
        std::sort(named.begin(), named.end());
        std::sort(formulas.begin(), formulas.end());
        EXPECT_EQ(named, formulas);
        EXPECT_TRUE(look.stamp.Unchanged());
    }

    // Damaged: the same error as a reading.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.seek(file.size() / 2);
    file.write("garbage");
    file.close();
    const Outcome reading = outcomeOf([&] { Book().Read(path); });
    EXPECT_NE(reading.error, 0);
    for (const auto& k : keeps) {
        const Outcome looking = outcomeOf([&] { ReadValues(path, whole.locale(), k.kept); });
        EXPECT_EQ(looking.error, reading.error);
        EXPECT_EQ(looking.message, reading.message);
    }
}

// A look that keeps its cells' formulas works them out as a whole reading does when every cell
// they read is kept (and after a kept value changes); one that reads a cell left out, or a
// formula left unread, makes the look unknowing: its caller reads the file whole.
TEST(NativeValues, AFormulaIsKnownOnlyWhenEveryCellItReadsIsKept) {
    Book source;
    for (int row = 1; row <= 10; ++row)
        source.SetNumberSRC(1, row, 1, row);
    source.SetFormulaSRC(1, 1, 2, QStringLiteral("=SUM(A1:A5)"));
    source.SetFormulaSRC(1, 2, 2, QStringLiteral("=B1*2"));
    source.SetFormulaSRC(1, 6, 2, QStringLiteral("=SUM(A1:A10)"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("book.c01"));
    source.Write(path, kFileTypeOwn);

    const CellsToKeep rowsOneToFive{
        .sheet = 1, .wholeRows = 0, .columns = {}, .rowSpans = {{1, 5}}, .formulas = true};
    ValuesRead look = ReadValues(path, source.locale(), rowsOneToFive);
    ASSERT_TRUE(look.knowsEveryKeptCell());
    EXPECT_EQ(look.formulasRead.size(), 2u);
    EXPECT_EQ(look.book->NumberSRC(1, 2, 2), 30);
    EXPECT_EQ(look.book->FormulaSRC(1, 1, 2), "=SUM(A1:A5)");
    EXPECT_THROW(look.book->NumberSRC(1, 6, 2), CellNotRead);
    look.book->SetNumberSRC(1, 1, 1, 101);
    EXPECT_EQ(look.book->NumberSRC(1, 1, 2), 115);
    EXPECT_EQ(look.book->NumberSRC(1, 2, 2), 230);

    const struct {
        const char* name;
        CellsToKeep kept;
    } unknowing[] = {
        {"a kept total over rows left out",
         {.sheet = 1, .wholeRows = 0, .columns = {2}, .rowSpans = {{1, 5}}, .formulas = true}},
        {"a formula reading a column left out",
         {.sheet = 1, .wholeRows = 0, .columns = {2}, .rowSpans = {}, .formulas = true}},
        {"formulas not read", {.sheet = 1, .wholeRows = 0, .columns = {}, .rowSpans = {{1, 5}}}},
    };
    for (const auto& k : unknowing) {
        SCOPED_TRACE(k.name);
        EXPECT_FALSE(ReadValues(path, source.locale(), k.kept).knowsEveryKeptCell());
    }
}

} // namespace
