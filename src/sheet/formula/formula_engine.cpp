/*
 * Turns formula text into parsed formulas and back, and keeps every formula cell's value in step
 * with the cells it reads. Parsing and printing go to the parser and printer, using the book
 * locale's separators when local syntax is asked for. A dependency tracker maps each cell to the
 * formulas that read it, so that a change marks every reader dirty, directly or through other
 * formulas. Dirty cells are recomputed on demand in evaluate(). The tracker may be dropped and is
 * then rebuilt from the book on first need. The book calls formulaSet after storing a formula,
 * formulaRemoving before taking one away, and valueChanged after a plain value changes.
 */
#include "sheet/formula_engine.h"

#include "sheet/book.h"
#include "sheet/error.h"
#include "sheet/formula/dependency_tracker.h"
#include "sheet/formula/evaluator.h"
#include "sheet/formula/formula.h"
#include "sheet/formula/parser.h"
#include "sheet/formula/printer.h"
#include "sheet/formula/ref_adjust.h"

namespace sheet {

// A circular reference evaluates to this error in every cell of the circle.
constexpr ErrorCode kCircularError = ErrorCode::Value;

// Private state behind d; the book is borrowed from the constructor and must outlive the engine.
struct FormulaEngine::Impl {
    Book* book = nullptr;
    DependencyTracker tracker;
    // The tracker is built on first need after a whole book is replaced: a book read only for
    // its values (a report walking a hundred crew workbooks) never needs it.
    bool trackerStale = false;
    // Scratch list for markDependents, kept as a member so that its capacity is reused from one
    // call to the next.
    std::vector<CellKey> work;
    // Number of sheets when the tracker was last built or cleared; sheetsChanged compares against
    // it to decide whether to reset.
    int sheetCount = 0;

    // Without local syntax the defaults apply (',' between arguments, '.' in numbers); with it,
    // the book locale's separators apply, so one Formula reads and prints either way.
    FormulaSyntax syntax(bool local) const {
        if (!local)
            return {};
        return {book->locale().listSeparator, book->locale().decimalSeparator};
    }

    // A key whose sheet is outside 1..NumSheets, such as one left over from a deleted sheet, gives
    // null rather than indexing a missing sheet.
    Cell* find(CellKey k) const {
        const int s = keySheet(k);
        if (s < 1 || s > book->NumSheets())
            return nullptr;
        return book->sheetData(s).find(keyRow(k), keyCol(k));
    }

    // Walks each sheet's rows up to usedRowCount and the cells stored in each row, calling visit
    // with 1-based sheet, row and column for each cell that holds a formula.
    template <class Visit> void forEachFormula(Visit&& visit) {
        for (int s = 1; s <= book->NumSheets(); ++s) {
            SheetData& data = book->sheetData(s);
            for (int r = 1; r <= data.usedRowCount(); ++r) {
                auto& row = data.rows[size_t(r - 1)];
                for (int c = 1; c <= int(row.size()); ++c)
                    if (row[size_t(c - 1)].formula)
                        visit(s, r, c, row[size_t(c - 1)]);
            }
        }
    }

    // Marks every formula that reads the cell, directly or through other formulas, out of
    // date. A formula already out of date has had its readers marked when it became so.
    void markDependents(int sheet, int row, int col) {
        // A stale tracker is empty, so it must be rebuilt before any dependents are asked for.
        ensureTracker();
        work.clear();
        // Depth-first walk with an explicit list. The cell passed in is not marked here; only its
        // readers are.
        tracker.forEachDependent(sheet, row, col, [this](CellKey k) { work.push_back(k); });
        while (!work.empty()) {
            const CellKey k = work.back();
            work.pop_back();
            Cell* cell = find(k);
            // Stopping at cells already dirty also ends the walk on circles: with A1 reading B1
            // and B1 reading A1, the second visit to either finds it dirty.
            if (!cell || !cell->formula || cell->dirty)
                continue;
            cell->dirty = true;
            tracker.forEachDependent(keySheet(k), keyRow(k), keyCol(k),
                                     [this](CellKey d) { work.push_back(d); });
        }
    }

    // Rebuilds from scratch by adding every formula in the book, which is needed after references
    // have been rewritten in place.
    void rebuild() {
        tracker.clear();
        forEachFormula([this](int s, int r, int c, Cell& cell) {
            tracker.add(cellKey(s, r, c), *cell.formula);
        });
        sheetCount = book->NumSheets();
        trackerStale = false;
    }

    void ensureTracker() {
        if (trackerStale)
            rebuild();
    }

    // The changed cells are marked first, so that one changed cell met as a reader of another is
    // skipped there; its own readers are still reached through its own markDependents call.
    void markChanged(const std::vector<CellKey>& changed) {
        for (CellKey k : changed)
            if (Cell* cell = find(k))
                cell->dirty = true;
        for (CellKey k : changed)
            markDependents(keySheet(k), keyRow(k), keyCol(k));
    }
};

// The tracker starts empty and not stale, so formulas enter it through formulaSet, or through a
// rebuild after reset or forgetDependencies.
FormulaEngine::FormulaEngine(Book& book) : d(std::make_unique<Impl>()) {
    d->book = &book;
}
FormulaEngine::~FormulaEngine() = default;

// The row and column parameters are not used. sheet is the sheet of unqualified references, and
// sheet names are resolved against the book; bad text throws from the parser.
std::unique_ptr<Formula> FormulaEngine::parse(const QString& text, bool local, int sheet, int,
                                              int) const {
    ParseContext context;
    context.syntax = d->syntax(local);
    context.sheet = sheet;
    const Book* book = d->book;
    context.sheetByName = [book](const QString& name) { return book->sheetNumber(name); };
    return parseFormula(text, context);
}

// A sheet number outside the book prints with an empty name.
QString FormulaEngine::text(const Formula& formula, bool local, int, int, int) const {
    const Book* book = d->book;
    return printFormula(formula, d->syntax(local), [book](int s) {
        return s >= 1 && s <= book->NumSheets() ? book->SheetName(s) : QString();
    });
}

// The copy drops the evaluation flags so that it does not start out in progress or circular, and
// its relative rows are shifted by rowDelta to follow its new position.
std::unique_ptr<Formula> FormulaEngine::copied(const Formula& formula, int rowDelta) const {
    auto copy = std::make_unique<Formula>(formula);
    copy->inProgress = false;
    copy->cyclic = false;
    shiftRelativeRows(*copy, rowDelta);
    return copy;
}

void FormulaEngine::formulaSet(int sheet, int row, int col) {
    Cell& cell = d->book->cellForWrite(sheet, row, col);
    cell.dirty = true;
    // A tracker built now finds the new formula in its cell already.
    if (d->trackerStale)
        d->rebuild();
    else
        d->tracker.add(cellKey(sheet, row, col), *cell.formula);
    d->markDependents(sheet, row, col);
}

// Must come before the formula leaves the cell: tracker.remove needs the formula to know which
// cells it read.
void FormulaEngine::formulaRemoving(int sheet, int row, int col) {
    // A stale tracker is built later from the cells as they are then, without this formula.
    if (d->trackerStale)
        return;
    const Cell* cell = d->book->sheetData(sheet).find(row, col);
    if (cell && cell->formula)
        d->tracker.remove(cellKey(sheet, row, col), *cell->formula);
}

// The cell itself needs no marking; only the formulas that read it become out of date.
void FormulaEngine::valueChanged(int sheet, int row, int col) {
    d->markDependents(sheet, row, col);
}

// Evaluates with an explicit stack rather than by recursion, so that a chain of thousands of
// formulas each reading the one before cannot exhaust the call stack.
void FormulaEngine::evaluate(int sheet, int row, int col) {
    // The top entry is run; if it read out-of-date cells, they are pushed above it and it is run
    // again once they are done. inProgress flags the formulas on the stack, which is how the
    // evaluator detects a read that closes a circle.
    Evaluator evaluator(*d->book);
    std::vector<CellKey> stack{cellKey(sheet, row, col)};
    auto stackCell = [this](CellKey k) { return d->find(k); };
    while (!stack.empty()) {
        const CellKey k = stack.back();
        Cell* cell = stackCell(k);
        // Entries already computed, for example a cell pushed twice as pending, are simply
        // dropped.
        if (!cell || !cell->formula || !cell->dirty) {
            stack.pop_back();
            continue;
        }
        Formula& f = *cell->formula;
        f.inProgress = true;
        Value v = evaluator.run(f);
        // Trace: the stack holds A1 and then B1, and B1 reads A1, which is in progress. The hit is
        // A1, and the walk down from the top flags B1 and then A1 as cyclic, stopping at A1.
        for (const CellPos& hit : evaluator.cycleHits()) {
            // Every formula on the stack from the one read again up to this one is in the circle.
            const CellKey hk = cellKey(hit.sheet, hit.row, hit.col);
            for (size_t i = stack.size(); i-- > 0;) {
                Cell* c = stackCell(stack[i]);
                if (c && c->formula && c->formula->inProgress)
                    c->formula->cyclic = true;
                if (stack[i] == hk)
                    break;
            }
        }
        // A circular formula does not wait for the cells it reads; it resolves at once to the
        // circular error.
        if (!evaluator.pending().empty() && !f.cyclic) {
            for (const CellPos& p : evaluator.pending())
                stack.push_back(cellKey(p.sheet, p.row, p.col));
            continue;
        }
        // Every member of the circle gets the error: A1 in the example above is run again after B1
        // and finds its own flag set.
        if (f.cyclic)
            v = Value::fromError(kCircularError);
        // The flags are cleared so that the next evaluation of this formula starts afresh.
        f.inProgress = false;
        f.cyclic = false;
        cell->setValue(std::move(v));
        cell->dirty = false;
        stack.pop_back();
    }
}

// Only a change in the number of sheets triggers a reset.
void FormulaEngine::sheetsChanged() {
    if (d->book->NumSheets() != d->sheetCount)
        reset();
}

// Everything is recomputed on demand afterwards, since every formula becomes dirty and its circle
// flags are cleared.
void FormulaEngine::reset() {
    forgetDependencies();
    d->forEachFormula([](int, int, int, Cell& cell) {
        cell.dirty = true;
        cell.formula->inProgress = false;
        cell.formula->cyclic = false;
    });
}

// The tracker is rebuilt lazily on the next markDependents or formulaSet.
void FormulaEngine::forgetDependencies() {
    d->tracker.clear();
    d->sheetCount = d->book->NumSheets();
    d->trackerStale = true;
}

// Marking every formula first makes evaluate compute what a formula reads before the formula
// itself; the second pass skips cells already computed as inputs of earlier ones.
void FormulaEngine::recalcAll() {
    d->forEachFormula([](int, int, int, Cell& cell) { cell.dirty = true; });
    d->forEachFormula([this](int s, int r, int c, Cell& cell) {
        if (cell.dirty)
            evaluate(s, r, c);
    });
}

// The parameters come columns first, but CellBlock takes rows first. Only formulas whose
// references were rewritten are collected, and the whole tracker is rebuilt because what they read
// has changed.
void FormulaEngine::rowsDeleted(int sheet, int c1, int c2, int r1, int r2) {
    const CellBlock deleted{sheet, r1, c1, r2, c2};
    std::vector<CellKey> changed;
    d->forEachFormula([&](int s, int r, int c, Cell& cell) {
        if (adjustForDeletedRows(*cell.formula, deleted))
            changed.push_back(cellKey(s, r, c));
    });
    d->rebuild();
    d->markChanged(changed);
}

// oldRowOf[r - r1] is the row the content now at r came from, so the shift is the new row minus
// the old: content that moved from row 8 to row 5 shifts by -3. Every moved formula, and every
// formula reading the block, then becomes dirty.
void FormulaEngine::rowsSorted(int sheet, int c1, int c2, int r1, int r2,
                               const std::vector<int>& oldRowOf) {
    SheetData& data = d->book->sheetData(sheet);
    for (int r = r1; r <= r2 && r <= data.usedRowCount(); ++r) {
        auto& row = data.rows[size_t(r - 1)];
        for (int c = c1; c <= c2 && c <= int(row.size()); ++c)
            if (row[size_t(c - 1)].formula)
                shiftRelativeRows(*row[size_t(c - 1)].formula, r - oldRowOf[size_t(r - r1)]);
    }
    const CellBlock block{sheet, r1, c1, r2, c2};
    std::vector<CellKey> changed;
    d->forEachFormula([&](int s, int r, int c, Cell& cell) {
        const bool moved = s == sheet && r >= r1 && r <= r2 && c >= c1 && c <= c2;
        if (moved || readsBlock(*cell.formula, block))
            changed.push_back(cellKey(s, r, c));
    });
    d->rebuild();
    d->markChanged(changed);
}

} // namespace sheet
