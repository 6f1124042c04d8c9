/*
 * Copies a report book already saved in the Excel folder to the user's Desktop as an Excel 97
 * file, making the Desktop folder path first. A sheet::Error thrown by either step is shown to the
 * user with the file name and the error's text.
 */
#include "reports/desktop_copy.h"

#include "lib/files.h"
#include "lib/messages.h"
#include "lib/notices.h"
#include "sheet/book.h"
#include "sheet/error.h"
#include "shell/program_state.h"

namespace reports {

void WriteDesktopCopy(const sheet::Book& book, const QString& name) {
    const QString& desktop = shell::state().DesktopPath;
    try {
        // A user without a Desktop folder gets one, as the export makes it.
        lib::MakeFolderPath(desktop);
        book.Write(desktop + name, sheet::kFileTypeExcel97);
    } catch (const sheet::Error& error) {
        const QString& br = lib::kLineBreak;
        lib::ShowMessage(QStringLiteral("Desktop Copy Failed !!") + br + name + br +
                         QStringLiteral("is saved in the Excel folder,") + br +
                         QStringLiteral("but could not be copied to the Desktop") + br +
                         error.message());
    }
}

} // namespace reports
