/*
 * Keeps the five hidden workbooks in one function-local static object, which is made on first use.
 * Every accessor returns a reference into that same object, so a reference taken early stays valid
 * for the whole run.
 */
#include "shell/holders.h"

#include "sheet/book.h"
#include "shell/ranks_book_template.h"

namespace shell {
namespace {

struct Holders {
    sheet::Book work, crew, ranks, ships, selection;
    // The ranks holder gets its built-in workbook when the object is made, and again on each
    // reset.
    Holders() { fillBuiltInRanks(); }
    void fillBuiltInRanks() { BuildDefaultRanksBook(ranks); }
};

Holders& holders() {
    static Holders instance;
    return instance;
}

} // namespace

sheet::Book& WorkBook() {
    return holders().work;
}
sheet::Book& CrewBook() {
    return holders().crew;
}
sheet::Book& RanksBook() {
    return holders().ranks;
}
sheet::Book& ShipsBook() {
    return holders().ships;
}
sheet::Book& SelectionBook() {
    return holders().selection;
}

void SyncHolderLocale() {
    Holders& h = holders();
    for (sheet::Book* book : {&h.work, &h.crew, &h.ranks, &h.ships, &h.selection})
        book->setLocale(sheet::Book::defaultLocale());
}

void resetHolders() {
    Holders& h = holders();
    for (sheet::Book* book : {&h.work, &h.crew, &h.ranks, &h.ships, &h.selection}) {
        // Only the content and the file name are cleared; the objects stay, so references to them
        // still hold.
        book->clearAll();
        book->SetFileName(QString());
    }
    h.fillBuiltInRanks();
    SyncHolderLocale();
}

} // namespace shell
