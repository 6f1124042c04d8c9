#include "shell/held_file_rename.h"

#include "sheet/book.h"
#include "sheet/file_guard.h"
#include "sheet/file_stamp.h"
#include "shell/holders.h"
#include "shell/program_state.h"

namespace shell {

void RenameHeldFile(const QString& from, const QString& to,
                    const std::function<void(const QString& renamed)>& rewrite) {
    sheet::FileStamp before;
    before.Take(from);
    sheet::renameFileGuarded(from, to);
    if (rewrite)
        rewrite(to);
    // Taken once the program is done with the file: its own rename and rewrite are not a
    // replacement behind a copy.
    sheet::FileStamp after;
    after.Take(to);
    for (sheet::Book* book :
         {&WorkBook(), &CrewBook(), &RanksBook(), &ShipsBook(), &SelectionBook()})
        book->FollowRename(before, after);
    ProgramState& s = state();
    if (before.Names(s.CalcFileName))
        s.CalcFileName = to;
}

} // namespace shell
