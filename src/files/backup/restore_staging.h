#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

class QTemporaryDir;

namespace files {

// A restore step that failed; what() names the file and the reason.
class RestoreFailure : public std::runtime_error {
public:
    explicit RestoreFailure(const QString& message);
};

enum class StagedKind { Workbook, Text };

// Files of a restore, first written into a hidden folder beside each target folder and checked
// there, then put in place together: each old file is moved aside before its new one goes in,
// and when any file cannot be placed every file placed so far is taken out again and the old
// ones put back. The hidden folders go when the staging ends.
class RestoreStaging {
public:
    RestoreStaging();
    ~RestoreStaging();
    RestoreStaging(const RestoreStaging&) = delete;
    RestoreStaging& operator=(const RestoreStaging&) = delete;

    // Writes the file beside folder (which ends in "/"); a workbook must read back as one.
    // Throws RestoreFailure.
    void stage(const QString& folder, const QString& name, const QByteArray& bytes,
               StagedKind kind);
    // Moves every staged file into its folder, in staging order; returns their names. Throws
    // RestoreFailure after putting the old files back.
    QStringList putInPlace();

private:
    struct Staged {
        QString folder, name, stagedPath;
    };
    struct Placed {
        QString target, keptAside; // keptAside empty when there was no old file
    };
    QString stagingFolder(const QString& folder);
    void rollBack(const std::vector<Placed>& placed);

    std::map<QString, std::unique_ptr<QTemporaryDir>> folders_;
    std::vector<Staged> staged_;
};

} // namespace files
