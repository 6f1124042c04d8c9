#include "files/backup/restore_staging.h"

#include "sheet/atomic_file.h"
#include "sheet/book.h"
#include "sheet/error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace files {

RestoreFailure::RestoreFailure(const QString& message)
    : std::runtime_error(message.toStdString()) {}

RestoreStaging::RestoreStaging() = default;
RestoreStaging::~RestoreStaging() = default;

QString RestoreStaging::stagingFolder(const QString& folder) {
    auto found = folders_.find(folder);
    if (found == folders_.end()) {
        auto dir = std::make_unique<QTemporaryDir>(folder + QStringLiteral(".restore-XXXXXX"));
        if (!dir->isValid() || !QDir().mkpath(dir->path() + QStringLiteral("/old")))
            throw RestoreFailure(QStringLiteral("cannot write into %1").arg(folder));
        found = folders_.emplace(folder, std::move(dir)).first;
    }
    return found->second->path() + QLatin1Char('/');
}

void RestoreStaging::stage(const QString& folder, const QString& name, const QByteArray& bytes,
                           StagedKind kind) {
    const QString path = stagingFolder(folder) + name;
    try {
        sheet::writeFileAtomically(path, bytes);
    } catch (const sheet::Error&) {
        throw RestoreFailure(QStringLiteral("%1 cannot be written in %2").arg(name, folder));
    }
    if (kind == StagedKind::Workbook) {
        sheet::Book check;
        try {
            check.Read(path);
        } catch (const sheet::Error&) {
            throw RestoreFailure(QStringLiteral("%1 is not a readable workbook").arg(name));
        }
    }
    staged_.push_back({folder, name, path});
}

QStringList RestoreStaging::putInPlace() {
    std::vector<Placed> placed;
    QStringList names;
    for (const Staged& file : staged_) {
        const QString target = file.folder + file.name;
        const QFileInfo existing(target);
        Placed step{target, QString()};
        if (existing.exists() || existing.isSymLink()) {
            if (!existing.isFile() || existing.isSymLink()) {
                rollBack(placed);
                throw RestoreFailure(QStringLiteral("%1 is not a plain file").arg(target));
            }
            step.keptAside =
                QFileInfo(file.stagedPath).path() + QStringLiteral("/old/") + file.name;
            if (!QFile::rename(target, step.keptAside)) {
                rollBack(placed);
                throw RestoreFailure(QStringLiteral("%1 cannot be replaced").arg(target));
            }
        }
        if (!QFile::rename(file.stagedPath, target)) {
            if (!step.keptAside.isEmpty())
                QFile::rename(step.keptAside, target);
            rollBack(placed);
            throw RestoreFailure(QStringLiteral("%1 cannot be written").arg(target));
        }
        placed.push_back(step);
        names << file.name;
    }
    return names;
}

void RestoreStaging::rollBack(const std::vector<Placed>& placed) {
    for (auto step = placed.rbegin(); step != placed.rend(); ++step) {
        QFile::remove(step->target);
        if (!step->keptAside.isEmpty())
            QFile::rename(step->keptAside, step->target);
    }
}

} // namespace files
