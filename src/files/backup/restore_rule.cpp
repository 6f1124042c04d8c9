/*
 * Decides where each archive entry of a restore goes and whether a workbook reads as one.
 * RestoreTargetOf sends entry names to the data or calcs folder or gives a skip reason.
 * WorkbookRefusal reads a file whole and hands its bytes to WorkbookBytesRefusal.
 * ListDeptCalcEntries lists an archive's department workbook names.
 */
#include "files/backup/restore_rule.h"

#include "files/backup/zip_archive.h"
#include "files/dept_files.h"
#include "lib/paths.h"
#include "sheet/error.h"
#include "sheet/io/file_bytes.h"
#include "sheet/io/native_reader.h"

#include <new>

namespace files {
namespace {

bool hasControlCharacters(const QString& name) {
    for (const QChar c : name) {
        // Rejects C0 controls (below U+0020) and DEL (U+007F), for example a name holding a tab or
        // a newline.
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return true;
    }
    return false;
}

} // namespace

EntryTarget RestoreTargetOf(const DeptFiles& dept, const QString& name) {
    EntryTarget target;
    // Checked before any comparison with the department's names, so a name that fails never gets a
    // folder.
    if (!lib::IsPlainFileName(name) || hasControlCharacters(name)) {
        target.skipReason = QStringLiteral("not a plain file name");
        return target;
    }
    // The crew register and the ranks workbook are matched before the crew workbook rule, so each
    // exact name goes to its own folder first.
    if (name == dept.crewFileName) {
        target.folder = dept.dataPath;
    } else if (name == dept.crewRanksFileName) {
        target.folder = dept.calcPath;
    } else if (name == QString::fromUtf16(kToolbarColorFileName)) {
        target.folder = dept.calcPath;
        // Only the colour file is staged as text; every other taken entry is checked as a
        // workbook.
        target.kind = StagedKind::Text;
    } else if (IsDeptCalcFile(name, dept.deptCode, dept.calcFileExt)) {
        target.folder = dept.calcPath;
    } else {
        target.skipReason = QStringLiteral("not a file of this ship and department");
    }
    return target;
}

QString WorkbookRefusal(const QString& path, const QString& name) {
    QByteArray bytes;
    try {
        bytes = sheet::readWholeFile(path);
    } catch (const sheet::Error&) {
        return QStringLiteral("%1 is not a readable workbook").arg(name);
    } catch (const std::bad_alloc&) {
        return QStringLiteral("%1 is not a readable workbook").arg(name);
    }
    return WorkbookBytesRefusal(bytes, name);
}

QString WorkbookBytesRefusal(const QByteArray& bytes, const QString& name) {
    try {
        sheet::checkNativeWorkbook(bytes);
    } catch (const sheet::Error&) {
        return QStringLiteral("%1 is not a readable workbook").arg(name);
    } catch (const std::bad_alloc&) {
        return QStringLiteral("%1 is not a readable workbook").arg(name);
    }
    return {};
}

QStringList ListDeptCalcEntries(const DeptFiles& dept, const QString& archivePath) {
    QStringList names;
    try {
        ZipReader reader(archivePath);
        for (int i = 0; i < reader.entryCount(); ++i) {
            const QString name = reader.entryName(i);
            if (IsDeptCalcFile(name, dept.deptCode, dept.calcFileExt))
                names << name;
        }
    } catch (const ZipFailure&) {
        names.clear();
    }
    return names;
}

} // namespace files
