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

QStringList ReadReplacedFilesAgain() {
    ProgramState& s = state();
    QStringList kept;
    sheet::Book& work = WorkBook();
    if (work.Stamp().Replaced()) {
        const QString path = work.Stamp().Path();
        if (s.CalcDirty == -1)
            kept << QFileInfo(path).fileName();
        else
            Quietly([&] { work.Read(path); });
    }
    if (CrewBook().Stamp().Replaced()) {
        OpenCrewDataBook();
        LoadCrewList();
    }
    if (RanksBook().Stamp().Replaced()) {
        OpenRanksBook();
        ReadRanksHeader();
    }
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
