#include "shell/ship_selection.h"

#include "lib/files.h"
#include "sheet/atomic_file.h"
#include "sheet/book.h"
#include "sheet/error.h"
#include "sheet/file_stamp.h"
#include "sheet/io/file_bytes.h"
#include "sheet/sheet_data.h"
#include "shell/holders.h"
#include "shell/program_state.h"
#include "shell/trap.h"

#include <QRegularExpression>

#include <cmath>

namespace shell {
namespace {

// The colour file the program wrote last, or took as it found it: its next save is refused
// over a file replaced since.
sheet::FileStamp& toolbarStateStamp() {
    static sheet::FileStamp stamp;
    return stamp;
}

QString toolbarStatePath() {
    return state().CalcPath + QString::fromUtf16(kToolbarColorFile);
}

QString selectionPath() {
    return state().CalcPath + state().SettingsFileName;
}

// A ship number must name a row of the ship list; a department is 0 or 1.
bool validShip(double n) {
    return std::isfinite(n) && n == std::floor(n) && n >= 1 && n <= sheet::kMaxRows - 2;
}

bool validDept(double n) {
    return n == 0 || n == 1;
}

} // namespace

bool HoldsToolbarState(const QString& path) {
    // Two whole numbers, each on a line of its own: a few bytes; anything longer is not one.
    constexpr qint64 kLongest = 64;
    static const QRegularExpression format(
        QRegularExpression::anchoredPattern(QStringLiteral("-?[0-9]{1,10}\r\n-?[0-9]{1,10}\r\n")));
    try {
        const QByteArray bytes =
            sheet::readPlainFile(path, kLongest, sheet::LinkUse::Follow, QString());
        return format.match(QString::fromLatin1(bytes)).hasMatch();
    } catch (const sheet::Error&) {
        return false;
    }
}

void LoadShipDeptSelection() {
    const QString path = selectionPath();
    // Something that stands there but cannot be read is reported by the read, not written over.
    if (lib::NothingAt(path)) {
        SaveLastShipDept();
        return;
    }
    sheet::Book& book = SelectionBook();
    const StepOutcome read = TrapStep([&] {
        book.Read(path);
        book.SetFileName(path);
    });
    if (read == StepOutcome::Left)
        return;
    ProgramState& s = state();
    if (std::abs(book.TypeSRC(1, 1, 1)) != 1) {
        s.CurShipNo = 1;
        s.SelDept = s.CurDept = 0;
        return;
    }
    const double ship = std::floor(book.NumberSRC(1, 1, 1) + 0.5);
    const double dept = std::floor(book.NumberSRC(1, 2, 1) + 0.5);
    if (!validShip(ship) || !validDept(dept)) {
        s.CurShipNo = 1;
        s.SelDept = s.CurDept = 0;
        return;
    }
    s.CurShipNo = int(ship);
    s.SelDept = s.CurDept = int(dept);
}

void SaveLastShipDept() {
    const QString path = selectionPath();
    sheet::Book& book = SelectionBook();
    const ProgramState& s = state();
    if (TrapStep([&] { book.SetNumberSRC(1, 1, 1, s.CurShipNo); }) == StepOutcome::Left)
        return;
    if (TrapStep([&] { book.SetNumberSRC(1, 2, 1, s.SelDept); }) == StepOutcome::Left)
        return;
    TrapStep([&] { book.Write(path, sheet::kFileTypeOwn); });
}

void SaveToolbarState() {
    const ProgramState& s = state();
    const QString path = toolbarStatePath();
    const QByteArray contents =
        QByteArray::number(s.ToolbarColor) + "\r\n" + QByteArray::number(s.CurDept) + "\r\n";
    TrapStep([&] {
        sheet::checkSaveAllowed(path);
        toolbarStateStamp().CheckBeforeSave(path);
        sheet::writeFileAtomically(path, contents);
        toolbarStateStamp().Take(path);
    });
}

void TakeToolbarStateFile() {
    const QString path = toolbarStatePath();
    sheet::FileStamp& stamp = toolbarStateStamp();
    // Taken before it is read: a file replaced meanwhile is then taken as replaced since.
    stamp.Take(path);
    if (!lib::NothingAt(path) && !HoldsToolbarState(path))
        stamp.Clear();
}

} // namespace shell
