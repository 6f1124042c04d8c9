// Feeds arbitrary bytes, as a backup archive, to the archive reader, the restore's rule for
// entry names and the listing of department entries. Whatever the bytes: nothing crashes,
// every entry the rule takes is one plain name for one of the department's two folders, no
// entry read holds more than the limit, and the listing names exactly the reader's department
// entries.
#include "files/backup/restore_rule.h"
#include "files/backup/zip_archive.h"
#include "files/dept_files.h"
#include "lib/paths.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

constexpr qint64 kEntryLimit = 1 << 20;

const QString& archivePath() {
    static QTemporaryDir folder;
    static const QString path =
        folder.filePath(QStringLiteral("TARVO_Backup FilesDk-01_MAY_2026_1200.zip"));
    return path;
}

const files::DeptFiles& dept() {
    static const files::DeptFiles d{QStringLiteral("/nowhere/Calcs/"),
                                    QStringLiteral("/nowhere/Data/"),
                                    QStringLiteral("Dk"),
                                    QStringLiteral("c01"),
                                    QStringLiteral("CrewRanksDk.v01"),
                                    QStringLiteral("TarvoCrewDk.vts")};
    return d;
}

void check(bool holds) {
    if (!holds)
        std::abort();
}

bool plainName(const QString& name) {
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    }
    return lib::IsPlainFileName(name);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        QFile file(archivePath());
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    bool opened = false;
    QStringList deptEntries;
    try {
        const files::ZipReader reader(archivePath());
        opened = true;
        for (int i = 0; i < reader.entryCount(); ++i) {
            const QString name = reader.entryName(i);
            if (files::IsDeptCalcFile(name, dept().deptCode, dept().calcFileExt))
                deptEntries << name;
            const files::EntryTarget target = files::RestoreTargetOf(dept(), name);
            if (!target.skipReason.isEmpty())
                continue;
            check(plainName(name));
            check(target.folder == dept().calcPath || target.folder == dept().dataPath);
            try {
                check(reader.readEntry(i, kEntryLimit).size() <= kEntryLimit);
            } catch (const files::ZipFailure&) {
            }
        }
    } catch (const files::ZipDuplicateEntry& twice) {
        check(!twice.name.isEmpty());
    } catch (const files::ZipFailure&) {
    }
    const QStringList listed = files::ListDeptCalcEntries(dept(), archivePath());
    check(opened ? listed == deptEntries : listed.isEmpty());
    return 0;
}
