// Small crafted files that ask for much: a book read from them is refused before it takes more
// memory than the reader's budget for the file's size, or than the stack can hold.
#include "sample_books.h"

#include "sheet/book.h"
#include "sheet/error.h"
#include "sheet/formula/formula.h"
#include "sheet/io/byte_reader.h"
#include "sheet/io/byte_writer.h"
#include "sheet/io/crc32.h"
#include "sheet/io/native_format.h"
#include "sheet/io/native_reader.h"
#include "sheet/io/native_writer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <functional>
#include <pthread.h>
#include <vector>

using namespace sheet;

namespace {

struct Section {
    quint8 tag;
    QByteArray contents;
};

std::vector<Section> sectionsOf(const QByteArray& file) {
    std::vector<Section> sections;
    ByteReader r(file.constData() + native::kHeaderSize, file.size() - native::kHeaderSize);
    while (!r.atEnd()) {
        const quint8 tag = r.u8();
        const auto length = qsizetype(r.varUInt());
        const qsizetype at = file.size() - r.remaining();
        r.skip(length);
        sections.push_back({tag, file.mid(at, length)});
    }
    return sections;
}

// A file of the component's format around the given sections, its checksum right.
QByteArray fileOf(const std::vector<Section>& sections) {
    ByteWriter w;
    w.bytes(native::kMagic, sizeof native::kMagic);
    w.u16(native::kVersion);
    w.u16(native::kMinReaderVersion);
    w.u32(0);
    w.u32(0);
    for (const Section& s : sections) {
        w.u8(s.tag);
        w.varUInt(quint64(s.contents.size()));
        w.bytes(s.contents.constData(), s.contents.size());
    }
    QByteArray bytes = w.take();
    qToLittleEndian(quint32(bytes.size() - native::kHeaderSize),
                    bytes.data() + native::kLengthOffset);
    quint32 crc = crc32(bytes.constData() + native::kVersionOffset,
                        native::kCrcOffset - native::kVersionOffset);
    crc = crc32(bytes.constData() + native::kHeaderSize, bytes.size() - native::kHeaderSize, crc);
    qToLittleEndian(crc, bytes.data() + native::kCrcOffset);
    return bytes;
}

// A one-sheet book whose string table and cells are written by the caller: strings gets the
// table's contents, cells the cell rows of sheet 1 (without the closing 0).
QByteArray craftedBook(const std::function<void(ByteWriter&)>& strings,
                       const std::function<void(ByteWriter&)>& cells) {
    std::vector<Section> sections = sectionsOf(nativeWorkbookBytes(Book()));
    for (Section& s : sections) {
        ByteWriter w;
        if (s.tag == native::StringsSection) {
            strings(w);
            s.contents = w.take();
        } else if (s.tag == native::SheetSection) {
            // An empty sheet ends with the 0 that closes its rows.
            w.bytes(s.contents.constData(), s.contents.size() - 1);
            cells(w);
            w.varUInt(0);
            s.contents = w.take();
        }
    }
    return fileOf(sections);
}

// Rows of formula cells that all use string 0.
void formulaRows(ByteWriter& w, int rows, int width) {
    for (int r = 0; r < rows; ++r) {
        w.varUInt(1);
        w.varUInt(quint64(width));
        for (int c = 0; c < width; ++c) {
            w.varUInt(1);
            w.u8(native::CellFormula);
            w.varUInt(0);
        }
    }
}

// One formula of 2,500 references, about 7,550 characters long: 25 bracketed sums of 100.
QString longFormula() {
    QStringList groups;
    for (int g = 0; g < 25; ++g) {
        QStringList refs;
        for (int i = 0; i < 100; ++i)
            refs << QStringLiteral("%1%2").arg(QChar(u'A' + (g + i) % 26)).arg(i % 9 + 1);
        groups << u'(' + refs.join(u'+') + u')';
    }
    return u'=' + groups.join(u'+');
}

// Signs inside brackets inside signs, each level too shallow to be refused on its own.
QString deepFormula() {
    QString text = QStringLiteral("=");
    for (int i = 0; i < 219; ++i)
        text += u'(' + QString(33, u'+');
    return text + u'1' + QString(219, u')');
}

// A book whose cells, rows of the given width, all hold the one formula of its string table.
QByteArray formulaBook(const QString& formula, int rows, int width) {
    return craftedBook(
        [&formula](ByteWriter& w) {
            w.varUInt(1);
            w.string(formula);
        },
        [rows, width](ByteWriter& w) { formulaRows(w, rows, width); });
}

class HostileFiles : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

TEST_F(HostileFiles, AreRefusedWithinTheReadersBudget) {
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* why;   // what the error says
        qint64 maxCharged; // memory the reading may have counted before it stopped
    };
    const Case cases[] = {
        // 6,000 cells of three bytes each share one formula of 2,500 references: read whole
        // they would take some 2.5 GB.
        {"formula bomb", formulaBook(longFormula(), 60, 100), "too large", qint64(40) << 20},
        // 48 MiB of empty strings: their slots alone would take 1.2 GB.
        {"empty-string table",
         craftedBook(
             [](ByteWriter& w) {
                 const quint64 n = quint64(48) << 20;
                 w.varUInt(n);
                 w.bytes(QByteArray(qsizetype(n), '\0').constData(), qsizetype(n));
             },
             [](ByteWriter&) {}),
         "too large", qint64(1) << 20},
        // A megabyte of such cells is refused once the first of them has been parsed.
        {"formula bomb of 1 MiB", formulaBook(longFormula(), 1360, 256), "too large",
         qint64(40) << 20},
        // 390 KB of rows of 256 cells that each set only the last, 400 MB read whole: the
        // budget is a small multiple of the file's size (50 MB), and the reading stops there.
        {"wide rows",
         craftedBook([](ByteWriter& w) { w.varUInt(0); },
                     [](ByteWriter& w) {
                         for (int row = 0; row < 65535; ++row) {
                             w.varUInt(1);
                             w.varUInt(256);
                             w.varUInt(256);
                             w.u8(native::CellBlank);
                         }
                     }),
         "too large", qint64(50) << 20},
        // Nesting that once overflowed the stack while the formula was parsed.
        {"deep formula", formulaBook(deepFormula(), 1, 1), "bad formula", qint64(1) << 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile file(path("hostile.vts"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(c.bytes), c.bytes.size());
        file.close();
        Book book, reference;
        fillSmallBook(book);
        fillSmallBook(reference);
        try {
            book.Read(path("hostile.vts"));
            ADD_FAILURE() << "read";
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), err::BadFile) << e.what();
            EXPECT_TRUE(e.message().contains(QLatin1String(c.why))) << e.what();
        }
        expectSameBook(reference, book);
        EXPECT_LE(lastNativeReadAccount().charged, c.maxCharged);
    }
}

// The same long formula in a few cells is a real book: it reads, and its cost is counted.
TEST_F(HostileFiles, LongFormulasWithinTheBudgetRead) {
    const QByteArray bytes = formulaBook(longFormula(), 2, 5);
    QFile file(path("long.vts"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    Book book;
    ASSERT_NO_THROW(book.Read(path("long.vts")));
    EXPECT_EQ(book.FormulaSRC(1, 2, 5), longFormula());
    // Each formula's references are counted, with what the engine keeps to track them.
    EXPECT_GT(lastNativeReadAccount().charged, 10 * 2500 * qint64(sizeof(FormulaRef)));
    EXPECT_LE(lastNativeReadAccount().charged, lastNativeReadAccount().budget);
}

TEST(HostileFormulas, DeepNestingIsRefusedWhenTyped) {
    Book book;
    book.SetNumberSRC(1, 1, 1, 7);
    for (const QString& text : {deepFormula(), QStringLiteral("=") + QString(150, u'(') +
                                                   QString(60, u'-') + u'1' + QString(150, u')')}) {
        try {
            book.SetFormulaSRC(1, 1, 1, text);
            ADD_FAILURE() << "accepted";
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), err::BadFormula);
        }
        EXPECT_EQ(book.NumberSRC(1, 1, 1), 7);
    }
    // Just within the limit, brackets and signs together, it reads and prints back.
    const QString deepest =
        QStringLiteral("=") + QString(120, u'(') + QString(78, u'-') + u'1' + QString(120, u')');
    book.SetFormulaSRC(1, 1, 1, deepest);
    EXPECT_EQ(book.NumberSRC(1, 1, 1), 1);
    EXPECT_EQ(book.FormulaSRC(1, 1, 1), deepest);
}

// The deepest formulas allowed, read from a file, evaluated and printed back, fit in the stack
// of a thread of 1 MiB, an eighth of what a thread gets here by default, in every build.
TEST(HostileFormulas, DeepestAllowedFormulasFitASmallThreadStack) {
    QTemporaryDir dir;
    const QString bracketsAndSigns =
        QStringLiteral("=") + QString(120, u'(') + QString(78, u'-') + u'1' + QString(120, u')');
    QString calls = QStringLiteral("1");
    for (int i = 0; i < 198; ++i)
        calls = QStringLiteral("SUM(") + calls + u')';
    calls.prepend(u'=');
    for (const QString& text : {bracketsAndSigns, calls}) {
        const QString file = dir.filePath(QStringLiteral("deep.vts"));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(formulaBook(text, 1, 1));
        out.close();
        struct Run {
            QString file;
            double value = 0;
            QString printed;
            bool failed = false;
        } run{file, 0, {}, false};
        pthread_attr_t attributes;
        pthread_attr_init(&attributes);
        pthread_attr_setstacksize(&attributes, 1024 * 1024);
        pthread_t thread;
        const auto body = [](void* argument) -> void* {
            auto* r = static_cast<Run*>(argument);
            try {
                Book book;
                book.Read(r->file);
                r->value = book.NumberSRC(1, 1, 1);
                r->printed = book.FormulaSRC(1, 1, 1);
            } catch (const Error&) {
                r->failed = true;
            }
            return nullptr;
        };
        ASSERT_EQ(pthread_create(&thread, &attributes, body, &run), 0);
        pthread_join(thread, nullptr);
        pthread_attr_destroy(&attributes);
        EXPECT_FALSE(run.failed);
        EXPECT_EQ(run.value, 1);
        EXPECT_EQ(run.printed, text);
    }
}

// The rows to repeat on each printed page come in a section of their own after the sheets;
// a file without it (as every older file) has none, and one out of place or out of range is
// damage.
TEST_F(HostileFiles, PrintTitlesSectionIsCheckedWhereItStands) {
    Book source;
    source.SetNumSheets(3);
    source.SetSheet(3);
    source.SetPrintTitleRows(4, 7);
    const std::vector<Section> written = sectionsOf(nativeWorkbookBytes(source));
    ASSERT_EQ(written.back().tag, native::PrintTitlesSection);
    const auto titles = [](std::initializer_list<int> numbers) {
        ByteWriter w;
        for (int n : numbers)
            w.varUInt(quint64(n));
        return Section{native::PrintTitlesSection, w.take()};
    };
    std::vector<Section> withoutTitles = written;
    withoutTitles.pop_back();
    std::vector<Section> beforeSheets = withoutTitles;
    beforeSheets.insert(beforeSheets.begin() + 3, written.back());
    std::vector<Section> twice = written;
    twice.push_back(written.back());
    const auto with = [&](const Section& last) {
        std::vector<Section> s = withoutTitles;
        s.push_back(last);
        return s;
    };
    struct Case {
        const char* name;
        std::vector<Section> sections;
        int first, last; // the third sheet's rows read back; -1: refused
    };
    const Case cases[] = {
        {"as written", written, 4, 7},
        {"no section, as an older file", withoutTitles, 0, 0},
        {"two sheets listed", with(titles({2, 2, 1, 2, 1, 9, 9})), 9, 9},
        {"before the sheets", beforeSheets, -1, -1},
        {"twice", twice, -1, -1},
        {"a sheet past the last", with(titles({1, 4, 1, 2})), -1, -1},
        {"the same sheet twice", with(titles({2, 3, 1, 2, 0, 1, 2})), -1, -1},
        {"last row before the first", with(titles({1, 3, 7, 4})), -1, -1},
        {"row 0", with(titles({1, 3, 0, 4})), -1, -1},
        {"a row past the sheet", with(titles({1, 3, 1, 65537})), -1, -1},
        {"more sheets than the bytes hold", with(titles({200, 3, 1, 2})), -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile file(path("titles.vts"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(fileOf(c.sections));
        file.close();
        Book book, reference;
        fillSmallBook(book);
        fillSmallBook(reference);
        if (c.first < 0) {
            try {
                book.Read(path("titles.vts"));
                ADD_FAILURE() << "read";
            } catch (const Error& e) {
                EXPECT_EQ(e.number(), err::BadFile) << e.what();
            }
            expectSameBook(reference, book);
            continue;
        }
        ASSERT_NO_THROW(book.Read(path("titles.vts")));
        EXPECT_EQ(book.sheetData(3).page.titleFirstRow, c.first);
        EXPECT_EQ(book.sheetData(3).page.titleLastRow, c.last);
        EXPECT_FALSE(book.sheetData(1).page.hasTitleRows());
    }
}

// The committed samples of the reader's fuzzing corpus that are hostile keep being refused.
TEST(HostileSamples, CommittedFilesAreRefused) {
    const QString folder = QStringLiteral(TARVOREST_SOURCE_DIR "/fuzz/corpus_reader");
    const struct {
        const char* name;
        QByteArray (*bytes)();
    } samples[] = {
        {"hostile-deep-formula.vts", [] { return formulaBook(deepFormula(), 1, 1); }},
        {"hostile-formula-bomb.vts", [] { return formulaBook(longFormula(), 60, 100); }},
    };
    for (const auto& s : samples) {
        SCOPED_TRACE(s.name);
        const QString file = folder + u'/' + QLatin1String(s.name);
        if (qEnvironmentVariableIsSet("TARVOREST_WRITE_SEEDS")) {
            QFile out(file);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(s.bytes());
        }
        Book book;
        try {
            book.Read(file);
            ADD_FAILURE() << "read";
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), err::BadFile) << e.what();
        }
    }
}

} // namespace
