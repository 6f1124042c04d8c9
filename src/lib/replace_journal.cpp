#include "lib/replace_journal.h"

#include "lib/paths.h"
#include "sheet/atomic_file.h"
#include "sheet/error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <sys/stat.h>

namespace lib {
namespace {

const QString kJournalHeader = QStringLiteral("Tarvorest replace journal 1");
const QString kStagingPrefix = QStringLiteral(".restore-");

const QRegularExpression& stagingNamePattern() {
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("\\.restore-[A-Za-z0-9]{6}")));
    return pattern;
}

// Any directory entry, a link that points nowhere included.
bool present(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

QString fileNameOf(const QString& path) {
    return QFileInfo(path).fileName();
}

QString folderOf(const QString& path) {
    return QFileInfo(path).path();
}

// Paths are written percent-encoded, so that no name can break a line or a field.
QByteArray encode(const QString& text) {
    return QUrl::toPercentEncoding(text);
}

QString decode(const QByteArray& field) {
    return QString::fromUtf8(QByteArray::fromPercentEncoding(field));
}

bool readJournal(const QString& path, std::vector<ReplacedFile>& files) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QList<QByteArray> lines = file.readAll().split('\n');
    // Header, one line a file, the closing count, and the empty text after the last break.
    if (lines.size() < 3 || QString::fromUtf8(lines.front()) != kJournalHeader ||
        !lines.back().isEmpty())
        return false;
    for (qsizetype i = 1; i + 2 < lines.size(); ++i) {
        const QList<QByteArray> fields = lines[i].split('\t');
        if (fields.size() != 5 || fields[0] != "F" || (fields[1] != "0" && fields[1] != "1"))
            return false;
        files.push_back(
            {decode(fields[2]), decode(fields[3]), decode(fields[4]), fields[1] == "1"});
    }
    return lines[lines.size() - 2] == "end\t" + QByteArray::number(qsizetype(files.size()));
}

// A journal may only move files of the given folders, and only through staging folders beside
// them; anything else is not this program's journal.
bool isSound(const ReplacedFile& file, const QStringList& folders) {
    if (!folders.contains(folderOf(file.shownPath) + QLatin1Char('/')) ||
        !IsPlainFileName(fileNameOf(file.shownPath)))
        return false;
    try {
        if (sheet::linkTargetOf(file.shownPath) != file.target)
            return false;
    } catch (const sheet::Error&) {
        return false;
    }
    return folderOf(file.stagingFolder) == folderOf(file.target) &&
           IsStagingFolderName(fileNameOf(file.stagingFolder));
}

bool isNewInPlace(const ReplacedFile& file) {
    return !present(file.stagedPath()) && present(file.target);
}

bool putOldBack(const ReplacedFile& file) {
    if (file.hadOld) {
        // The rename replaces a new file in one step; without a file aside the old one never
        // left its place.
        if (present(file.keptAsidePath()))
            return std::rename(QFile::encodeName(file.keptAsidePath()).constData(),
                               QFile::encodeName(file.target).constData()) == 0;
        return true;
    }
    if (isNewInPlace(file))
        return QFile::remove(file.target);
    return true;
}

JournalRecovery failed(const QString& why) {
    return {JournalOutcome::Failed, why};
}

} // namespace

QString ReplacedFile::stagedPath() const {
    return stagingFolder + QLatin1Char('/') + fileNameOf(target);
}

QString ReplacedFile::keptAsidePath() const {
    return stagingFolder + QStringLiteral("/old/") + fileNameOf(target);
}

bool IsStagingFolderName(const QString& name) {
    return stagingNamePattern().match(name).hasMatch();
}

QString MakeStagingFolder(const QString& folder) {
    QTemporaryDir dir(folder + kStagingPrefix + QStringLiteral("XXXXXX"));
    if (!dir.isValid() || !IsStagingFolderName(fileNameOf(dir.path())) ||
        !QDir().mkdir(dir.path() + QStringLiteral("/old")))
        return QString();
    dir.setAutoRemove(false);
    return dir.path();
}

void WriteReplaceJournal(const QString& journalPath, const std::vector<ReplacedFile>& files) {
    QByteArray text = kJournalHeader.toUtf8() + '\n';
    for (const ReplacedFile& file : files)
        text += "F\t" + QByteArray(file.hadOld ? "1" : "0") + '\t' + encode(file.shownPath) + '\t' +
                encode(file.target) + '\t' + encode(file.stagingFolder) + '\n';
    text += "end\t" + QByteArray::number(qsizetype(files.size())) + '\n';
    sheet::writeFileAtomically(journalPath, text);
}

JournalRecovery RecoverReplaceJournal(const QString& journalPath, const QStringList& folders) {
    if (!present(journalPath))
        return {};
    std::vector<ReplacedFile> files;
    if (!readJournal(journalPath, files))
        return failed(QStringLiteral("%1 cannot be read").arg(journalPath));
    for (const ReplacedFile& file : files) {
        if (!isSound(file, folders))
            return failed(QStringLiteral("%1 names %2").arg(journalPath, file.shownPath));
    }
    const bool allNew = std::all_of(files.begin(), files.end(), isNewInPlace);
    if (!allNew) {
        for (auto file = files.rbegin(); file != files.rend(); ++file) {
            if (!putOldBack(*file))
                return failed(QStringLiteral("%1 cannot be put back").arg(file->shownPath));
        }
    }
    if (!QFile::remove(journalPath))
        return failed(QStringLiteral("%1 cannot be removed").arg(journalPath));
    // Without the journal the staging folders are mere leftovers: a break from here on loses
    // nothing.
    for (const ReplacedFile& file : files) {
        if (present(file.stagingFolder))
            QDir(file.stagingFolder).removeRecursively();
    }
    return {allNew ? JournalOutcome::Completed : JournalOutcome::RolledBack, QString()};
}

void RemoveStagingLeftovers(const QStringList& folders, const QString& journalPath) {
    sheet::removeLeftoverTemporaries(journalPath);
    if (present(journalPath))
        return;
    for (const QString& folder : folders)
        sheet::removeLeftovers(folder, kStagingPrefix + QLatin1Char('*'), stagingNamePattern(),
                               true);
}

void RemoveArchiveLeftovers(const QString& folder) {
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral(".+\\.zip\\.[A-Za-z0-9]{6}")));
    sheet::removeLeftovers(folder, QStringLiteral("*.zip.*"), pattern, false);
}

} // namespace lib
