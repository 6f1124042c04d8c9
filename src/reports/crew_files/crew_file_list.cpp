#include "reports/crew_files/crew_file_list.h"

#include "lib/dates.h"
#include "lib/error_reporter.h"
#include "lib/files.h"
#include "lib/messages.h"
#include "lib/notices.h"
#include "lib/numbers.h"
#include "reports/month_records.h"
#include "reports/unread_crew_files.h"
#include "sheet/book.h"
#include "sheet/error.h"
#include "sheet/values_read.h"
#include "shell/crew_register_layout.h"
#include "shell/file_names.h"
#include "shell/holders.h"
#include "shell/program_state.h"
#include "shell/register_sign_on.h"
#include "workhours/book_layout.h"

#include <QCursor>
#include <QDir>
#include <QGuiApplication>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

namespace reports {

namespace {

constexpr int kRegisterCountRow = 1, kRegisterCountCol = 15;
constexpr int kRegisterFirstRow = 3;
constexpr int kRegisterLastNameCol = 1, kRegisterCrewIdCol = 11;

// A header cell as the list holds it.
struct ListValue {
    int type = 0; // 0 empty, 1 number, 2 text
    double number = 0;
    QString text;
};

// A header number that does not fit the list's whole numbers.
struct OutOfRange {
    QString what;
};

ListValue headerValue(const sheet::Book& book, int row, int col, double low, double high,
                      const char* what) {
    ListValue v;
    const int type = book.TypeSRC(1, row, col);
    if (type == 1 || type == -1) {
        // Whole numbers are rounded as the list's integer cells take them: half to even.
        const double whole = std::nearbyint(book.NumberSRC(1, row, col));
        if (!std::isfinite(whole) || whole < low || whole > high)
            throw OutOfRange{QString::fromLatin1(what)};
        v.type = 1;
        v.number = whole;
    } else if (type == 2 || type == -2) {
        v.type = 2;
        v.text = book.TextSRC(1, row, col);
    }
    return v;
}

struct CrewHeader {
    ListValue lastName, firstName, rank, firstYear, crewId, watchkeeper, rankOrder;
};

CrewHeader readHeader(const sheet::Book& book) {
    using namespace workhours::hdr;
    constexpr double s16lo = -32768, s16hi = 32767;
    constexpr double s32lo = -2147483648.0, s32hi = 2147483647.0;
    CrewHeader h;
    h.lastName = headerValue(book, LastNameRow, LastNameCol, s16lo, s16hi, "last name");
    h.firstName = headerValue(book, FirstNameRow, FirstNameCol, s16lo, s16hi, "first name");
    h.rank = headerValue(book, RankRow, RankCol, s16lo, s16hi, "rank");
    h.firstYear = headerValue(book, 1, workhours::col::BookFirstYear, s16lo, s16hi, "first year");
    h.crewId = headerValue(book, CrewIdRow, CrewIdCol, s32lo, s32hi, "crew id");
    h.watchkeeper = headerValue(book, WatchkeeperRow, WatchkeeperCol, s16lo, s16hi, "watchkeeper");
    h.rankOrder = headerValue(book, RankOrderRow, RankOrderCol, s16lo, s16hi, "rank order");
    return h;
}

void putValue(sheet::Book& list, int row, int col, const ListValue& v) {
    if (col <= 0)
        return;
    if (v.type == 1)
        list.SetNumberSRC(1, row, col, v.number);
    else if (v.type == 2)
        list.SetTextSRC(1, row, col, v.text);
    else
        list.SetTextSRC(1, row, col, QString());
}

void writeRow(sheet::Book& list, int row, const CrewListColumns& c, const QString& title,
              const CrewHeader& h, WorkbookPlace place, const QString& unreadReason) {
    list.SetTextSRC(1, row, c.title, title);
    if (c.unreadReason > 0)
        list.SetTextSRC(1, row, c.unreadReason, unreadReason);
    if (c.place > 0)
        list.SetNumberSRC(1, row, c.place, int(place));
    putValue(list, row, c.lastName, h.lastName);
    putValue(list, row, c.firstName, h.firstName);
    putValue(list, row, c.rank, h.rank);
    putValue(list, row, c.firstYear, h.firstYear);
    putValue(list, row, c.crewId, h.crewId);
    putValue(list, row, c.rankOrder, h.rankOrder);
    putValue(list, row, c.watchkeeper, h.watchkeeper);
}

void tellUnreadable(const QString& name, const QString& reason, NamedCrewFiles* named) {
    if (named && !named->nameOnce(name))
        return;
    const QString& br = lib::kLineBreak;
    lib::ShowMessage(QStringLiteral("Crew file [ ") + name + QStringLiteral(" ] can not be read") +
                     br + reason + br +
                     QStringLiteral("The reports list him with his records as not read."));
}

bool sameLocale(const sheet::LocaleRecord& a, const sheet::LocaleRecord& b) {
    return a.listSeparator == b.listSeparator && a.decimalSeparator == b.decimalSeparator &&
           a.dateOrder == b.dateOrder && a.dateSeparator == b.dateSeparator;
}

} // namespace

struct KeptCrewFiles::File {
    QString stamp; // the file as it stood before it was read (FileStamp::IdentityText)
    sheet::LocaleRecord locale;
    CrewHeader header;
    RecordedDays days;
    std::optional<MonthFigures> figures;
};

KeptCrewFiles::KeptCrewFiles() = default;
KeptCrewFiles::~KeptCrewFiles() = default;

MonthFigures MonthFigures::Of(const sheet::Book& book, int month) {
    using namespace workhours;
    MonthFigures figures;
    figures.month_ = month;
    figures.firstYear_ = book.NumberSRC(kSheet, 1, col::BookFirstYear);
    for (int y = 0; y < kBookYears; ++y) {
        const int row = MonthBlockRow(y, month);
        std::vector<Figure>& cells = figures.rows_[size_t(y)];
        // Every column a crew workbook's month row may hold.
        cells.resize(size_t(sheet::kMaxCols));
        for (int c = 1; c <= int(cells.size()); ++c)
            cells[size_t(c - 1)] = {book.TypeSRC(kSheet, row, c), book.NumberSRC(kSheet, row, c)};
    }
    return figures;
}

int MonthFigures::type(int yearIndex, int col) const {
    const std::vector<Figure>& cells = rows_[size_t(std::clamp(yearIndex, 0, 2))];
    return col >= 1 && col <= int(cells.size()) ? cells[size_t(col - 1)].type : 0;
}

double MonthFigures::number(int yearIndex, int col) const {
    const std::vector<Figure>& cells = rows_[size_t(std::clamp(yearIndex, 0, 2))];
    return col >= 1 && col <= int(cells.size()) ? cells[size_t(col - 1)].number : 0;
}

namespace {

// What kept holds of the file name as it stands now (stamp) for a reading in locale; null when
// it must be read.
const KeptCrewFiles::File* keptFile(const KeptCrewFiles* kept, const QString& name,
                                    const QString& stamp, const sheet::LocaleRecord& locale) {
    if (!kept)
        return nullptr;
    const auto it = kept->files.constFind(name);
    if (it == kept->files.constEnd() || (*it)->stamp != stamp || !sameLocale((*it)->locale, locale))
        return nullptr;
    return it->get();
}

enum class ReadOutcome { Read, Skipped, Stop };

} // namespace

std::optional<KeptCrewFiles::Month> KeptCrewFiles::monthOf(const QString& name,
                                                           const QString& stamp,
                                                           const sheet::LocaleRecord& locale,
                                                           int month) const {
    const File* file = keptFile(this, name, stamp, locale);
    if (!file)
        return std::nullopt;
    const MonthFigures* figures =
        file->figures && file->figures->month() == month ? &*file->figures : nullptr;
    return Month{&file->days, figures};
}

namespace {

// One crew workbook as the list reads it: a look at the cells given (the list's, or the month's
// when a summary keeps its figures; a whole reading is left to the Start that lays him out), or
// the whole book when a formula in a cell it reads (a file the program did not write so) leaves
// that value unknown.
class CrewFileLook {
public:
    CrewFileLook(sheet::Book& reader, const sheet::CellsToKeep& cells)
        : reader_(reader), cells_(cells) {}
    // Throws sheet::Error as Book::Read does.
    void read(const QString& path) {
        sheet::ValuesRead look = sheet::ReadValues(path, reader_.locale(), cells_);
        if (look.knowsEveryKeptCell()) {
            look_ = std::move(look);
            book_ = look_.book.get();
            return;
        }
        look_ = {};
        reader_.Read(path);
        reader_.SetFileName(path);
        book_ = &reader_;
    }
    const sheet::Book& book() const { return *book_; }
    // The file as it stood before it was read.
    QString stampText() const {
        return book_ == &reader_ ? reader_.Stamp().IdentityText() : look_.stamp.IdentityText();
    }

private:
    sheet::Book& reader_;
    const sheet::CellsToKeep& cells_;
    sheet::ValuesRead look_;
    const sheet::Book* book_ = nullptr;
};

// Reads one listed file and its header; a failure is named to the user, and its reason, in
// short words, is left in why.
ReadOutcome readCrewFile(CrewFileLook& file, const QString& path, const QString& name,
                         CrewHeader& header, QString& why, NamedCrewFiles* named) {
    for (;;) {
        try {
            file.read(path);
            header = readHeader(file.book());
            return ReadOutcome::Read;
        } catch (const OutOfRange& e) {
            why = QStringLiteral("Its ") + e.what + QStringLiteral(" is not a valid number");
            tellUnreadable(name, why + QLatin1Char('.'), named);
            return ReadOutcome::Skipped;
        } catch (const sheet::Error& e) {
            const int action = lib::ReportErrorAbout(e.number(), QStringLiteral("Crew file [ ") +
                                                                     name + QStringLiteral(" ]"));
            if (action == lib::kErrRetry)
                continue;
            why = ShortReadFailure(path, e);
            if (action == lib::kErrNoClass) {
                tellUnreadable(name, e.message(), named);
                return ReadOutcome::Skipped;
            }
            if (action == lib::kErrIgnore) {
                // The box named it; the reports list it without a further word.
                if (named)
                    named->nameOnce(name);
                return ReadOutcome::Skipped;
            }
            return ReadOutcome::Stop;
        }
    }
}

// A calc file's title: its name up to the first ".".
QString titleOf(const QString& name) {
    const int dot = int(name.indexOf(QLatin1Char('.')));
    return dot < 0 ? name : name.left(dot);
}

// The register's crew rows, first to last (none when last < first).
struct RegisterRows {
    int first = kRegisterFirstRow, last = kRegisterFirstRow - 1;
};
RegisterRows registerRows(const sheet::Book& reg) {
    const double count = reg.NumberSRC(1, kRegisterCountRow, kRegisterCountCol);
    if (!(count >= 1))
        return {};
    return {kRegisterFirstRow,
            int(std::min(count + kRegisterFirstRow - 1, double(sheet::kMaxRows)))};
}

QString registerCalcFileName(const sheet::Book& reg, int row) {
    return shell::MakeCrewCalcFileName(reg.TextSRC(1, row, kRegisterLastNameCol),
                                       reg.TextSRC(1, row, kRegisterCrewIdCol));
}

// The register row whose calc file name is fileName, or 0.
int RegisterRowOf(const QString& fileName) {
    const sheet::Book& reg = shell::CrewBook();
    const RegisterRows rows = registerRows(reg);
    for (int r = rows.first; r <= rows.last; ++r) {
        const QString name = registerCalcFileName(reg, r);
        if (!name.isEmpty() && name == fileName)
            return r;
    }
    return 0;
}

// The register's rows with the calc file name each makes, in register order: a build looks
// them up once.
struct RegisterFile {
    int row = 0;
    QString name; // empty when none can be made
};
std::vector<RegisterFile> registerFiles() {
    const sheet::Book& reg = shell::CrewBook();
    const RegisterRows rows = registerRows(reg);
    std::vector<RegisterFile> files;
    for (int r = rows.first; r <= rows.last; ++r)
        files.push_back({r, registerCalcFileName(reg, r)});
    return files;
}

// The header of a crew member whose workbook could not be read, from his register row: the
// reports still name him, in his place in the rank order.
CrewHeader RegisterHeader(int row) {
    using namespace shell::crewcol;
    const sheet::Book& reg = shell::CrewBook();
    auto text = [&](int col) { return ListValue{2, 0, reg.TextSRC(1, row, col)}; };
    auto number = [&](double value) { return ListValue{1, std::nearbyint(value), {}}; };
    CrewHeader h;
    h.lastName = text(LastName);
    h.firstName = text(FirstName);
    h.rank = text(Rank);
    // As the saved workbooks keep it: text.
    h.crewId = text(CrewId);
    h.watchkeeper = number(reg.NumberSRC(1, row, WatchKeeper));
    h.rankOrder = number(reg.NumberSRC(1, row, RankOrder));
    return h;
}

// Every crew member of the register whose calc file is not among the files seen: listed from
// the register, with no workbook (or something else in its place) as his reason.
template <class Standing, class NoteLeft, class NextRow>
void listCrewWithoutFiles(sheet::Book& list, const CrewListColumns& columns, const QString& key,
                          const std::vector<RegisterFile>& crew, QSet<QString>& seen,
                          const Standing& standing, const NoteLeft& noteLeft,
                          const NextRow& nextRow, CrewListResult& result) {
    const QString& folder = shell::state().CalcPath;
    for (const auto& [r, name] : crew) {
        const QString title = titleOf(name);
        if (name.isEmpty() || !title.contains(key) || seen.contains(name))
            continue;
        seen.insert(name);
        // Without a workbook and taken to have left, or not signed on yet, he has no place on
        // the month's papers; something else in the workbook's place is named once signed on.
        // One taken to have left is named as when his workbook holds no day.
        const WorkbookPlace place = PlaceWithoutWorkbook(folder + name);
        if (const CrewMonth month = standing(r, place, QString(), folder + name);
            !month.laidOut()) {
            if (month.kind == CrewMonthKind::LeftShip)
                noteLeft(RegisterHeader(r), month);
            continue;
        }
        if (!nextRow())
            continue;
        writeRow(list, columns.firstRow + result.listed - 1, columns, title, RegisterHeader(r),
                 place, {});
    }
}

QString stampText(const QString& path) {
    sheet::FileStamp stamp;
    stamp.Take(path);
    return stamp.IdentityText();
}

class WaitPointer {
public:
    void on() {
        if (!on_ && qGuiApp) {
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
            on_ = true;
        }
    }
    ~WaitPointer() {
        if (on_)
            QGuiApplication::restoreOverrideCursor();
    }

private:
    bool on_ = false;
};

} // namespace

const sheet::CellsToKeep& CellsTheListReads() {
    using namespace workhours;
    static const sheet::CellsToKeep cells{
        .sheet = kSheet, .wholeRows = hdr::CrewIdRow, .columns = {col::RestHrs, col::YearMark}};
    return cells;
}

const sheet::CellsToKeep& CellsTheMonthReads(int month) {
    // One set a month, made once: a look's book refers to its cells as long as it lives.
    static const std::array<sheet::CellsToKeep, 12> cells = [] {
        std::array<sheet::CellsToKeep, 12> months;
        for (int m = 1; m <= 12; ++m) {
            sheet::CellsToKeep& kept = months[size_t(m - 1)];
            kept = CellsTheListReads();
            for (int year = 0; year < workhours::kBookYears; ++year) {
                const int first = workhours::MonthBlockRow(year, m);
                kept.rowSpans.emplace_back(first, first + workhours::kRowsPerMonth - 1);
            }
            kept.formulas = true;
        }
        return months;
    }();
    return cells[size_t(std::clamp(month, 1, 12) - 1)];
}

void WalkReadingLooksFirst(const sheet::CellsToKeep* cells, int month, UnreadCrewFiles& unread,
                           const std::function<void(const sheet::CellsToKeep* cells)>& walk) {
    try {
        walk(cells ? cells : &CellsTheMonthReads(month));
    } catch (const sheet::CellNotRead&) {
        unread = UnreadCrewFiles();
        walk(nullptr);
    }
}

QStringList ListCalcFiles(const QString& folder, const QString& calcFileExt) {
    if (folder.isEmpty() || calcFileExt.isEmpty())
        return {};
    QDir dir(folder);
    return dir.entryList({QStringLiteral("*.") + calcFileExt}, QDir::Files | QDir::Hidden,
                         QDir::Name | QDir::IgnoreCase);
}

bool IsListedCrewFile(const QString& fileName) {
    return RegisterRowOf(fileName) > 0;
}

std::optional<QDate> RegisterSignOnOf(const QString& fileName) {
    const int row = RegisterRowOf(fileName);
    if (row == 0)
        return std::nullopt;
    return shell::RegisterSignOnDate(shell::CrewBook(), row);
}

CrewListColumns DepartmentListColumns() {
    CrewListColumns c;
    // Beyond the rows the count covers a crew member would be listed and never reported.
    c.maxRows = kListRoom;
    return c;
}

CrewListColumns SummaryListColumns(int firstRow) {
    CrewListColumns c;
    c.firstRow = firstRow;
    c.lastName = 2;
    c.firstName = 3;
    c.rank = 4;
    c.firstYear = 20;
    c.crewId = 24;
    c.watchkeeper = 0;
    c.rankOrder = 25;
    c.title = 17;
    c.unreadReason = 18; // R
    c.place = 19;        // S
    c.sortLastCol = 25;
    return c;
}

float ProgressStep(int n) {
    if (n <= 0)
        return 10;
    const float step = lib::RoundSingle(100.0f / float(n), 3);
    return step > 0.999f ? step : 10.0f;
}

int ProgressAt(float step, int i) {
    return int(std::nearbyint(double(step) * i));
}

UnreadCrewFiles::LeftCrew LeftCrewOf(const QString& name, const CrewMonth& month) {
    const std::optional<QDate>& last = month.lastRecordedDay;
    return {name, last ? lib::FormatDMY(last->day(), last->month(), last->year()) : QString()};
}

CrewListResult OneCrewMemberList(const QString& name, const CrewMonth& month) {
    CrewListResult result;
    if (month.laidOut())
        result.listed = 1;
    else if (month.kind == CrewMonthKind::LeftShip)
        result.left.append(LeftCrewOf(name, month));
    return result;
}

CrewListResult BuildCrewList(const QStringList& files, sheet::Book& reader, sheet::Book& list,
                             const CrewListColumns& columns,
                             const std::function<void(int percent)>& showProgress,
                             const CrewListScope& scope) {
    auto progress = [&](int p) {
        if (showProgress)
            showProgress(p);
    };
    CrewListResult result;
    const QString key =
        shell::state().CurDept > 0 ? QStringLiteral("_Eng_") : QStringLiteral("_Dk_");
    const int n = int(files.size());
    list.SetSheet(1);
    list.SetSheetSelected(1, true);
    const float step = ProgressStep(n);
    WaitPointer wait;
    const QDate aboardBy = scope.monthEnd.value_or(QDate());
    const bool forMonth = aboardBy.isValid();
    // The month's standing of a crew member listed without his workbook read.
    auto standingWithoutBook = [&](int registerRow, WorkbookPlace place, const QString& why,
                                   const QString& path) {
        if (!forMonth) {
            CrewMonth unread;
            unread.kind = CrewMonthKind::Unread;
            unread.reason = why;
            return unread;
        }
        return ClassifyListedWithoutBook(place, why, path,
                                         shell::RegisterSignOnDate(shell::CrewBook(), registerRow),
                                         aboardBy.year(), aboardBy.month());
    };
    auto noteLeft = [&](const CrewHeader& h, const CrewMonth& m) {
        QString name = h.lastName.text;
        if (!h.firstName.text.isEmpty())
            name += QLatin1Char(' ') + h.firstName.text;
        result.left.append(LeftCrewOf(name, m));
    };
    // A row for the next crew member; false when the report has no room left for it.
    auto nextRow = [&] {
        ++result.listed;
        return columns.maxRows <= 0 || result.listed <= columns.maxRows;
    };
    const std::vector<RegisterFile> crew = registerFiles();
    // A name two rows make stands for the first of them.
    QHash<QString, int> rowOfName;
    for (const RegisterFile& f : crew)
        if (!f.name.isEmpty() && !rowOfName.contains(f.name))
            rowOfName.insert(f.name, f.row);
    // The files taken: their register rows (0: not taken).
    std::vector<int> rowOfFile(size_t(n), 0);
    for (int i = 0; i < n; ++i)
        if (titleOf(files[i]).contains(key))
            rowOfFile[size_t(i)] = rowOfName.value(files[i], 0);
    const bool keepFigures = scope.keepMonthFigures && scope.kept && forMonth;
    CrewFileLook file(reader,
                      keepFigures ? CellsTheMonthReads(aboardBy.month()) : CellsTheListReads());
    // Each file as the build found it, stamped before it was looked at or read.
    QStringList found(n);
    QSet<QString> seen;
    for (int i = 0; i < n && !result.stopped; ++i) {
        const QString& name = files[i];
        const QString title = titleOf(name);
        const int registerRow = rowOfFile[size_t(i)];
        const QString path = shell::state().CalcPath + name;
        found[i] = stampText(path);
        if (registerRow == 0)
            continue;
        seen.insert(name);
        const int p = ProgressAt(step, i);
        wait.on();
        if (p < 100)
            progress(p);
        // Found unreadable by an earlier build of this window: not asked about again.
        const QString known = scope.named ? scope.named->unreadReason(name) : QString();
        CrewHeader header;
        QString why = known;
        WorkbookPlace place = WorkbookPlace::Workbook;
        CrewMonth crewMonth;
        if (known.isEmpty() && !lib::FileExists(path) && !lib::IsRegularFile(path)) {
            // Gone since the window listed the folder, or never a file: nothing to ask about.
            place = PlaceWithoutWorkbook(path);
            crewMonth = standingWithoutBook(registerRow, place, {}, path);
        } else if (!known.isEmpty()) {
            place = WorkbookPlace::Unreadable;
            crewMonth = standingWithoutBook(registerRow, place, known, path);
        } else if (const KeptCrewFiles::File* kept =
                       keptFile(scope.kept, name, found[i], reader.locale())) {
            // Unchanged since a build of this window read it: nothing to read again.
            header = kept->header;
            if (forMonth)
                crewMonth = ClassifyCrewMonth(
                    kept->days, shell::RegisterSignOnDate(shell::CrewBook(), registerRow),
                    aboardBy.year(), aboardBy.month());
        } else {
            const ReadOutcome read = readCrewFile(file, path, name, header, why, scope.named);
            if (read == ReadOutcome::Read) {
                found[i] = file.stampText();
                if (scope.kept) {
                    std::optional<MonthFigures> figures;
                    if (keepFigures)
                        figures = MonthFigures::Of(file.book(), aboardBy.month());
                    scope.kept->files.insert(
                        name, std::make_shared<const KeptCrewFiles::File>(KeptCrewFiles::File{
                                  found[i], reader.locale(), header, RecordedDays::Of(file.book()),
                                  std::move(figures)}));
                }
            }
            if (read == ReadOutcome::Stop) {
                result.stopped = true;
                result.stoppedAt = name;
                break;
            }
            if (read == ReadOutcome::Skipped) {
                // Listed all the same: a paper must not pass over a crew member it could not
                // read.
                if (scope.named)
                    scope.named->keepUnreadReason(name, why);
                place = WorkbookPlace::Unreadable;
                crewMonth = standingWithoutBook(registerRow, place, why, path);
            } else if (forMonth) {
                crewMonth =
                    ClassifyCrewMonth(scope.kept ? scope.kept->files.value(name)->days
                                                 : RecordedDays::Of(file.book()),
                                      shell::RegisterSignOnDate(shell::CrewBook(), registerRow),
                                      aboardBy.year(), aboardBy.month());
            }
        }
        if (!crewMonth.laidOut()) {
            if (crewMonth.kind == CrewMonthKind::LeftShip)
                noteLeft(place == WorkbookPlace::Workbook ? header : RegisterHeader(registerRow),
                         crewMonth);
            continue;
        }
        if (!nextRow())
            continue;
        writeRow(list, columns.firstRow + result.listed - 1, columns, title,
                 place == WorkbookPlace::Workbook ? header : RegisterHeader(registerRow), place,
                 why);
    }
    if (!result.stopped)
        listCrewWithoutFiles(list, columns, key, crew, seen, standingWithoutBook, noteLeft, nextRow,
                             result);
    list.SetTopRow(1);
    list.SetActiveCell(1, 2);
    if (const int rows = result.written(columns); rows > 0) {
        const int first = columns.firstRow;
        list.SortRows(first, 1, first + rows - 1, columns.sortLastCol, true, columns.rankOrder,
                      columns.crewId, columns.crewId);
    }
    if (!result.stopped)
        result.stamp = CrewListStampAsFound(files, found, aboardBy);
    progress(100);
    return result;
}

QString CrewListStamp(const QStringList& files, const QDate& monthEnd) {
    QStringList found;
    for (const QString& name : files)
        found << stampText(shell::state().CalcPath + name);
    return CrewListStampAsFound(files, found, monthEnd);
}

QString CrewListStampAsFound(const QStringList& files, const QStringList& found,
                             const QDate& monthEnd) {
    QString stamp = monthEnd.toString(Qt::ISODate);
    for (int i = 0; i < int(files.size()); ++i)
        stamp += QLatin1Char('|') + files[i] + QLatin1Char(':') + found[i];
    return stamp;
}

void TellCrewListIncomplete(const QString& fileName) {
    const QString& br = lib::kLineBreak;
    lib::ShowMessage(QStringLiteral("The crew list is not complete !!") + br +
                     QStringLiteral("It stopped at Crew file [ ") + fileName +
                     QStringLiteral(" ]") + br + br +
                     QStringLiteral("Close this window and open it again to list every crew "
                                    "member") +
                     br + QStringLiteral("Therefore Start is N/A"));
}

QString CrewListIncompleteLine(const QString& fileName) {
    return QStringLiteral("The crew list is not complete !!   It stopped at Crew file [ ") +
           fileName + QStringLiteral(" ]");
}

QDate MonthEnd(int year, int month) {
    const QDate first(year, month, 1);
    return first.isValid() ? first.addDays(first.daysInMonth() - 1) : QDate();
}

void PrepareDepartmentList(sheet::Book& list) {
    list.SetFormulaSRC(1, kListCountRow, kListCountCol,
                       QStringLiteral("=IF(COUNTA(B1:B100)>0,COUNTA(B1:B100),\"\")"));
}

int ListedCrewCount(const sheet::Book& list) {
    const double n = list.NumberSRC(1, kListCountRow, kListCountCol);
    return std::isfinite(n) && n > 0 ? int(n) : 0;
}

} // namespace reports
