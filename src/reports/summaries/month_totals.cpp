#include "reports/summaries/month_totals.h"

#include "lib/error_reporter.h"
#include "lib/files.h"
#include "lib/messages.h"
#include "lib/notices.h"
#include "reports/crew_files/crew_file_list.h"
#include "reports/department_list.h"
#include "reports/month_records.h"
#include "reports/unread_crew_files.h"
#include "sheet/book.h"
#include "sheet/book_read_ahead.h"
#include "sheet/error.h"
#include "sheet/file_stamp.h"
#include "shell/program_state.h"
#include "shell/whole_number.h"
#include "workhours/book_layout.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

#include <QStringList>

#include <cmath>

namespace reports {

namespace {

using namespace workhours;

// The first row of a month in a book whose first year is first; 0 outside the book.
int monthRow(int first, int year, int month) {
    const long long row =
        kFirstDayRow + 1LL * kRowsPerYear * (year - first) + 1LL * kRowsPerMonth * (month - 1);
    return row < kFirstDayRow || row > kLastDayRow ? 0 : int(row);
}

enum class Read { Ok, Skip, Leave };

// Reads a crew workbook; a row skipped gets the reason in why.
Read readBook(sheet::Book& reader, const QString& path, const std::function<void()>& beforeBox,
              QString& why) {
    for (;;) {
        try {
            reader.Read(path);
            reader.SetFileName(path);
            return Read::Ok;
        } catch (const sheet::Error& e) {
            beforeBox();
            const int action = lib::ReportErrorAbout(e.number(), QStringLiteral("Crew file [ ") +
                                                                     path + QStringLiteral(" ]"));
            if (action == lib::kErrRetry)
                continue;
            why = ShortReadFailure(path, e);
            if (action == lib::kErrIgnore)
                return Read::Skip;
            if (action == lib::kErrNoClass) {
                // A damaged workbook: named now, and its row says so; the others still count.
                lib::ShowMessage(QStringLiteral("Crew file [ ") + path +
                                 QStringLiteral(" ] can not be read") + lib::kLineBreak +
                                 e.message());
                return Read::Skip;
            }
            return Read::Leave;
        }
    }
}

void markNotRead(sheet::Book& report, int row, const MonthTotalsJob& job, const CrewMonth& m) {
    if (m.kind == CrewMonthKind::LeftShip) {
        // One taken to have left: the mark and his last recorded day in one text, running over
        // the empty counts beside it, so that neither cuts the other.
        report.SetTextSRC(1, row, job.resultCol, kNoRecords + QStringLiteral(" - ") + m.reason);
        report.SetTextSRC(1, row, job.reasonCol, QString());
        AlignReasonCells(report, row, row, job.resultCol, true);
        return;
    }
    const bool noRecords = m.kind != CrewMonthKind::Unread;
    report.SetTextSRC(1, row, job.resultCol, noRecords ? kNoRecords : kNotRead);
    // "NO RECORDS" needs the room beside it to stand whole; it says what the papers need.
    report.SetTextSRC(1, row, job.reasonCol, noRecords ? QString() : m.reason);
    AlignReasonCells(report, row, row, job.reasonCol, true);
}

QString crewMembers(int n) {
    return n == 1 ? QStringLiteral("1 crew member")
                  : QString::number(n) + QStringLiteral(" crew members");
}

} // namespace

QString DaysAboardNote(const QString& name, const std::vector<DayRun>& gaps) {
    return name + QStringLiteral(" - ") + DaysWithoutRecordsLine(gaps);
}

QString NotVerifiedLine(const UnreadCrewFiles::Counts& c) {
    QStringList parts;
    if (c.notRead > 0)
        parts << QStringLiteral("RECORDS NOT READ");
    if (c.withoutRecords > 0)
        parts << QStringLiteral("NO RECORDS FOR THE MONTH");
    if (c.withGaps > 0)
        parts << QStringLiteral("DAYS ABOARD WITHOUT RECORDS");
    if (parts.isEmpty())
        return {};
    return parts.join(QStringLiteral(" / ")) + QStringLiteral("  -  NOT VERIFIED !!");
}

QString NotVerifiedCrewText(const UnreadCrewFiles::Counts& c) {
    const int n = c.notRead + c.withoutRecords + c.withGaps;
    if (n <= 0)
        return {};
    return QStringLiteral("( ") + crewMembers(n) + QStringLiteral(" not verified )");
}

double RoundTotal(double hours) {
    return std::nearbyint(hours);
}

CollectEnd CollectMonthTotals(sheet::Book& report, sheet::Book& reader, const MonthTotalsJob& job,
                              int year, int month, const std::function<void(int)>& showProgress,
                              UnreadCrewFiles::Counts* counts, QStringList* gapNotes) {
    UnreadCrewFiles::Counts seen;
    if (counts)
        *counts = seen;
    const int n = job.crewRows;
    if (n <= 0)
        return CollectEnd::Stopped;
    QCoreApplication::processEvents();
    const int firstOfRowOne =
        shell::WholeNumber(report.NumberSRC(1, job.firstRow, job.firstYearCol));
    if (kFirstDayRow + kRowsPerYear * (year - firstOfRowOne) < 0)
        return CollectEnd::Stopped;
    report.SetSheet(1);
    // The totals stand centred; a row of one taken to have left aligns its own text.
    AlignReasonCells(report, job.firstRow, job.firstRow + n - 1, job.resultCol, false);
    const shell::ProgramState& s = shell::state();
    const float step = ProgressStep(n);
    bool waiting = false;
    auto wait = [&] {
        if (!waiting && qGuiApp) {
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
            waiting = true;
        }
    };
    auto normal = [&] {
        if (waiting)
            QGuiApplication::restoreOverrideCursor();
        waiting = false;
    };
    auto pathOf = [&](int row) {
        return s.CalcPath + report.TextSRC(1, row, job.titleCol) + QStringLiteral(".") +
               s.CalcFileExt;
    };
    // Reading the workbooks is most of the walk: they are read ahead while it works.
    QStringList toRead;
    auto listedPlace = [&](int row) {
        return job.placeCol > 0 ? crewlist::ListedPlace(report, row, job.placeCol)
                                : WorkbookPlace::Workbook;
    };
    // What the window's crew list read for this month of files unchanged since: not read again.
    std::vector<std::optional<KeptCrewFiles::Month>> kept(size_t(n) + 1);
    auto fileNameOf = [&](int row) {
        return report.TextSRC(1, row, job.titleCol) + QStringLiteral(".") + s.CalcFileExt;
    };
    for (int j = 1; j <= n; ++j) {
        const int row = job.firstRow + j - 1;
        if (listedPlace(row) != WorkbookPlace::Workbook)
            continue;
        if (job.kept) {
            sheet::FileStamp stamp;
            stamp.Take(pathOf(row));
            kept[size_t(j)] =
                job.kept->monthOf(fileNameOf(row), stamp.IdentityText(), reader.locale(), month);
            if (kept[size_t(j)] && !kept[size_t(j)]->figures)
                kept[size_t(j)].reset();
        }
        if (!kept[size_t(j)])
            toRead.append(pathOf(row));
    }
    const qsizetype notesBefore = gapNotes ? gapNotes->size() : 0;
    CollectEnd end = CollectEnd::Done;
    // Each workbook is read as a look at the month's cells (its totals worked out from the
    // month's rows); should the walk ask for a cell the looks left out, it runs again over whole
    // readings, every row written afresh.
    const auto walk = [&](const sheet::CellsToKeep* cells) {
        seen = {};
        if (counts)
            *counts = seen;
        if (gapNotes)
            gapNotes->resize(notesBefore);
        end = CollectEnd::Done;
        const sheet::BookReadAhead readAhead(reader, toRead, cells);
        for (int j = 1; j <= n; ++j) {
            const int row = job.firstRow + j - 1;
            const QString path = pathOf(row);
            const int p = ProgressAt(step, j);
            if (p < 100 && showProgress)
                showProgress(p);
            wait();
            const QString fileName = fileNameOf(row);
            const std::optional<QDate> signOn = RegisterSignOnOf(fileName);
            // The reason the crew list could not read the workbook, if it could not.
            QString why = job.unreadCol > 0 ? report.TextSRC(1, row, job.unreadCol) : QString();
            Read read = Read::Skip;
            CrewMonth crewMonth;
            const WorkbookPlace listed = listedPlace(row);
            const MonthFigures* figures = nullptr;
            if (const auto& keptMonth = kept[size_t(j)]) {
                read = Read::Ok;
                crewMonth = ClassifyCrewMonth(*keptMonth->days, signOn, year, month);
                figures = keptMonth->figures;
            } else if (listed == WorkbookPlace::Workbook &&
                       (lib::FileExists(path) || lib::IsRegularFile(path))) {
                // A folder or a device in the workbook's place is never opened.
                read = readBook(reader, path, normal, why);
                if (read == Read::Ok)
                    crewMonth = ClassifyCrewMonth(&reader, WorkbookPlace::Workbook, {}, signOn,
                                                  year, month);
                else if (read == Read::Skip)
                    crewMonth = ClassifyCrewMonth(nullptr, WorkbookPlace::Unreadable, why, signOn,
                                                  year, month);
            } else {
                crewMonth = ClassifyListedWithoutBook(listed, why, path, signOn, year, month);
            }
            if (read == Read::Ok && !crewMonth.recorded())
                read = Read::Skip;
            if (read == Read::Skip) {
                // A row left empty would read as a member without a breach.
                markNotRead(report, row, job, crewMonth);
                switch (crewMonth.kind) {
                case CrewMonthKind::LeftShip:
                    ++seen.left;
                    break;
                case CrewMonthKind::Unread:
                    ++seen.notRead;
                    break;
                default:
                    ++seen.withoutRecords;
                    break;
                }
                if (counts)
                    *counts = seen;
                continue;
            }
            if (read == Read::Leave) {
                end = CollectEnd::Left;
                break;
            }
            if (crewMonth.kind == CrewMonthKind::RecordedWithGaps) {
                ++seen.withGaps;
                if (counts)
                    *counts = seen;
                if (gapNotes) {
                    QString name = report.TextSRC(1, row, job.lastNameCol);
                    if (const QString first = report.TextSRC(1, row, job.firstNameCol);
                        !first.isEmpty())
                        name += QLatin1Char(' ') + first;
                    gapNotes->append(DaysAboardNote(name, crewMonth.gaps));
                }
            }
            std::optional<MonthFigures> figuresRead;
            if (!figures)
                figures = &figuresRead.emplace(MonthFigures::Of(reader, month));
            const int first = shell::WholeNumber(figures->firstYear());
            const int y = year - first; // the year's place in his book, where monthRow finds it
            if (monthRow(first, year, month) == 0 || !(figures->number(y, col::MonthHasData) > 0)) {
                report.SetTextSRC(1, row, job.resultCol, kNoData);
                ++seen.noData;
                if (counts)
                    *counts = seen;
                continue;
            }
            for (const auto& [from, to] : job.columns) {
                const int type = figures->type(y, from);
                if (type != 1 && type != -1)
                    continue;
                const double total = RoundTotal(figures->number(y, from));
                if (total > 0)
                    report.SetNumberSRC(1, row, to, total);
            }
            if (crewMonth.kind == CrewMonthKind::RecordedWithGaps)
                for (const int c : job.notVerifiedCols)
                    if (report.TypeSRC(1, row, c) == 0)
                        report.SetTextSRC(1, row, c, kCountNotVerified);
        }
    };
    try {
        walk(&CellsTheMonthReads(month));
    } catch (const sheet::CellNotRead&) {
        walk(nullptr);
    }
    normal();
    return end;
}

} // namespace reports
