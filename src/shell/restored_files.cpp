#include "shell/restored_files.h"

#include "lib/messages.h"
#include "sheet/book.h"
#include "shell/crew_list.h"
#include "shell/crew_register.h"
#include "shell/holders.h"
#include "shell/program_state.h"
#include "shell/ranks_book.h"
#include "shell/ship_selection.h"
#include "shell/trap.h"

#include <QFileInfo>

namespace shell {

namespace {

bool readAgain(sheet::Book& book) {
    bool read = false;
    Quietly([&] {
        book.Read(book.Stamp().Path());
        read = true;
    });
    return read;
}

} // namespace

QStringList ReadReplacedFilesAgain() {
    ProgramState& s = state();
    QStringList kept;
    sheet::Book& work = WorkBook();
    if (work.Stamp().Replaced()) {
        if (s.CalcDirty == -1)
            kept << QFileInfo(work.Stamp().Path()).fileName();
        else
            readAgain(work);
    }
    // Read without a word: what cannot be read stays as held, its save refused, and the
    // register and ranks workbook are opened again with their boxes once the window closes.
    if (CrewBook().Stamp().Replaced() && readAgain(CrewBook())) {
        UpgradeCrewDataBook();
        LoadCrewList();
    }
    if (RanksBook().Stamp().Replaced() && readAgain(RanksBook()))
        ReadRanksHeader();
    TakeToolbarStateFile();
    return kept;
}

QString KeptChangesText(const QStringList& kept) {
    if (kept.isEmpty())
        return {};
    const QString& br = lib::kLineBreak;
    return br + br + kept.join(QStringLiteral(", ")) +
           QStringLiteral(" held changes not yet saved: they stay in the program, made on the "
                          "earlier file, and are not saved over the restored one. Load the crew "
                          "member again and answer No to save them to see the restored file.");
}

} // namespace shell
