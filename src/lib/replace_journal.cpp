#include "lib/replace_journal.h"

#include "lib/files.h"
#include "lib/paths.h"
#include "sheet/atomic_file.h"
#include "sheet/error.h"
#include "sheet/io/file_bytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace lib {
namespace {

const QString kJournalHeader = QStringLiteral("Tarvorest replace journal 1");
const QString kStagingPrefix = QStringLiteral(".restore-");
const QString kDonePrefix = QStringLiteral(".restored-");
// A journal names at most about a hundred files, each with three paths.
constexpr qint64 kJournalLimit = qint64(1) << 20;

const QRegularExpression& stagingNamePattern() {
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("\\.restore-[A-Za-z0-9]{6}")));
    return pattern;
}

const QRegularExpression& doneNamePattern() {
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("\\.restored-[A-Za-z0-9]{6}")));
    return pattern;
}

// What lies at path itself, a link not followed; false when nothing does.
bool entryAt(const QString& path, struct stat& st) {
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

bool isPlainFolder(const QString& path) {
    struct stat st {};
    return entryAt(path, st) && S_ISDIR(st.st_mode);
}

bool isRegularFile(const QString& path) {
    struct stat st {};
    return entryAt(path, st) && S_ISREG(st.st_mode);
}

// Nothing, or a plain folder: what a staging folder or its "old" folder may be.
bool nothingOrPlainFolder(const QString& path) {
    return !EntryPresent(path) || isPlainFolder(path);
}

// Nothing, or a regular file: what a file moved or removed by a recovery may be.
bool nothingOrRegularFile(const QString& path) {
    return !EntryPresent(path) || isRegularFile(path);
}

QString doneNameOf(const QString& stagingFolder) {
    const QString name = QFileInfo(stagingFolder).fileName();
    return QFileInfo(stagingFolder).path() + QLatin1Char('/') + kDonePrefix +
           name.mid(kStagingPrefix.size());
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
    QByteArray text;
    try {
        text = sheet::readPlainFile(path, kJournalLimit, sheet::LinkUse::Refuse,
                                    QStringLiteral("%1 is too large").arg(path));
    } catch (const sheet::Error&) {
        return false;
    }
    const QList<QByteArray> lines = text.split('\n');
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
    if (folderOf(file.stagingFolder) != folderOf(file.target) ||
        !IsStagingFolderName(fileNameOf(file.stagingFolder)))
        return false;
    // What the names lead to: only plain folders and regular files are moved or removed.
    return nothingOrPlainFolder(file.stagingFolder) &&
           nothingOrPlainFolder(file.stagingFolder + QStringLiteral("/old")) &&
           nothingOrPlainFolder(doneNameOf(file.stagingFolder)) &&
           nothingOrRegularFile(file.keptAsidePath()) && nothingOrRegularFile(file.target);
}

bool isNewInPlace(const ReplacedFile& file) {
    return !EntryPresent(file.stagedPath()) && EntryPresent(file.target);
}

bool putOldBack(const ReplacedFile& file, QStringList& notFound) {
    if (file.hadOld) {
        // The rename replaces a new file in one step; without a file aside the old one never
        // left its place.
        if (EntryPresent(file.keptAsidePath()))
            return std::rename(QFile::encodeName(file.keptAsidePath()).constData(),
                               QFile::encodeName(file.target).constData()) == 0;
        if (!EntryPresent(file.target))
            notFound << fileNameOf(file.shownPath);
        return true;
    }
    if (isNewInPlace(file))
        return QFile::remove(file.target);
    return true;
}

JournalRecovery failed(const QString& why) {
    return {JournalOutcome::Failed, why, {}};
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
    QByteArray name = QFile::encodeName(folder + kStagingPrefix + QStringLiteral("XXXXXX"));
    const QString cannot = QStringLiteral("Cannot write into %1").arg(folder);
    if (::mkdtemp(name.data()) == nullptr)
        throw sheet::systemError(errno, cannot);
    const QString path = QFile::decodeName(name);
    if (::mkdir(QFile::encodeName(path + QStringLiteral("/old")).constData(), 0700) != 0) {
        const int e = errno;
        ::rmdir(name.constData());
        throw sheet::systemError(e, cannot);
    }
    return path;
}

bool MarkStagingFolderDone(const QString& stagingFolder) {
    if (!isPlainFolder(stagingFolder))
        return !EntryPresent(stagingFolder);
    return std::rename(QFile::encodeName(stagingFolder).constData(),
                       QFile::encodeName(doneNameOf(stagingFolder)).constData()) == 0;
}

void RemoveStagingFolder(const QString& stagingFolder) {
    // A folder's own removal lists and removes what is inside it, links as links; the folder
    // itself must be no link, or the listing would be of the folder it leads to.
    for (const QString& path : {stagingFolder, doneNameOf(stagingFolder)}) {
        if (isPlainFolder(path))
            QDir(path).removeRecursively();
    }
}

qint64 ReplaceJournalLimit() {
    return kJournalLimit;
}

void WriteReplaceJournal(const QString& journalPath, const std::vector<ReplacedFile>& files) {
    QByteArray text = kJournalHeader.toUtf8() + '\n';
    for (const ReplacedFile& file : files)
        text += "F\t" + QByteArray(file.hadOld ? "1" : "0") + '\t' + encode(file.shownPath) + '\t' +
                encode(file.target) + '\t' + encode(file.stagingFolder) + '\n';
    text += "end\t" + QByteArray::number(qsizetype(files.size())) + '\n';
    // A journal too large to be read back would keep its restore from ever being undone.
    if (text.size() > kJournalLimit)
        throw sheet::Error(sheet::err::BadFile,
                           QStringLiteral("%1 would be too large").arg(journalPath));
    sheet::writeFileAtomically(journalPath, text);
}

JournalRecovery RecoverReplaceJournal(const QString& journalPath, const QStringList& folders) {
    if (!EntryPresent(journalPath))
        return {};
    std::vector<ReplacedFile> files;
    if (!readJournal(journalPath, files))
        return failed(QStringLiteral("%1 cannot be read").arg(journalPath));
    for (const ReplacedFile& file : files) {
        if (!isSound(file, folders))
            return failed(QStringLiteral("%1 names %2").arg(journalPath, file.shownPath));
    }
    const bool allNew = std::all_of(files.begin(), files.end(), isNewInPlace);
    QStringList notFound;
    if (!allNew) {
        for (auto file = files.rbegin(); file != files.rend(); ++file) {
            if (!putOldBack(*file, notFound))
                return failed(QStringLiteral("%1 cannot be put back").arg(file->shownPath));
        }
    } else {
        for (const ReplacedFile& file : files) {
            if (!MarkStagingFolderDone(file.stagingFolder))
                return failed(
                    QStringLiteral("%1 cannot be renamed").arg(fileNameOf(file.stagingFolder)));
        }
    }
    if (!QFile::remove(journalPath))
        return failed(QStringLiteral("%1 cannot be removed").arg(journalPath));
    // Without the journal the staging folders are mere leftovers: a break from here on loses
    // nothing.
    for (const ReplacedFile& file : files)
        RemoveStagingFolder(file.stagingFolder);
    if (allNew)
        return {JournalOutcome::Completed, QString(), {}};
    std::reverse(notFound.begin(), notFound.end());
    return {JournalOutcome::RolledBack, QString(), notFound};
}

Leftovers RemoveStagingLeftovers(const QStringList& folders, const QString& journalPath) {
    int before = sheet::removeLeftoverTemporaries(journalPath);
    if (EntryPresent(journalPath))
        return Leftovers::None;
    int after = 0;
    for (const QString& folder : folders) {
        before += sheet::removeLeftovers(folder, kStagingPrefix + QLatin1Char('*'),
                                         stagingNamePattern(), true);
        after +=
            sheet::removeLeftovers(folder, kDonePrefix + QLatin1Char('*'), doneNamePattern(), true);
    }
    if (after > 0)
        return Leftovers::AfterPlacing;
    return before > 0 ? Leftovers::BeforePlacing : Leftovers::None;
}

void RemoveArchiveLeftovers(const QString& folder) {
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral(".+\\.zip\\.[A-Za-z0-9]{6}")));
    sheet::removeLeftovers(folder, QStringLiteral("*.zip.*"), pattern, false);
}

} // namespace lib
