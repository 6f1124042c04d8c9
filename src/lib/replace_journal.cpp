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

// Version 1 named every file by its whole path; version 2 names those inside the journal's
// folder relative to it.
const QByteArray kOldJournalHeader = "Tarvorest replace journal 1";
const QByteArray kJournalHeader = "Tarvorest replace journal 2";
const QString kStagingPrefix = QStringLiteral(".restore-");
const QString kDonePrefix = QStringLiteral(".restored-");
// A line names three paths, percent-encoded (up to three bytes a byte): a relative path is a
// folder's name and a file name of at most 255 bytes; this leaves room for a link's end named
// by a whole path of several hundred characters too.
constexpr qint64 kLineRoom = 3 * 3 * (255 + 32) + 16;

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

// The folder a journal's relative paths start from: its own, as it stands now.
QString journalBase(const QString& journalPath) {
    return QDir::cleanPath(QFileInfo(journalPath).absolutePath()) + QLatin1Char('/');
}

QString relativeToBase(const QString& path, const QString& base) {
    const QString clean = QDir::cleanPath(path);
    return clean.startsWith(base) ? clean.mid(base.size()) : clean;
}

} // namespace

bool ReadReplaceJournal(const QString& path, qint64 limit, std::vector<ReplacedFile>& files) {
    QByteArray text;
    try {
        text = sheet::readPlainFile(path, limit, sheet::LinkUse::Refuse,
                                    QStringLiteral("%1 is too large").arg(path));
    } catch (const sheet::Error&) {
        return false;
    }
    const QList<QByteArray> lines = text.split('\n');
    // Header, one line a file, the closing count, and the empty text after the last break.
    if (lines.size() < 3 || !lines.back().isEmpty())
        return false;
    const bool relative = lines.front() == kJournalHeader;
    if (!relative && lines.front() != kOldJournalHeader)
        return false;
    const QString base = journalBase(path);
    // An older journal's paths are whole; a newer one's are whole only outside its folder.
    const auto resolve = [&](const QByteArray& field, QString& into) {
        into = decode(field);
        if (QDir::isAbsolutePath(into))
            return true;
        into = base + into;
        return relative;
    };
    for (qsizetype i = 1; i + 2 < lines.size(); ++i) {
        const QList<QByteArray> fields = lines[i].split('\t');
        if (fields.size() != 5 || fields[0] != "F" || (fields[1] != "0" && fields[1] != "1"))
            return false;
        ReplacedFile file;
        file.hadOld = fields[1] == "1";
        if (!resolve(fields[2], file.shownPath) || !resolve(fields[3], file.target) ||
            !resolve(fields[4], file.stagingFolder))
            return false;
        files.push_back(file);
    }
    return lines[lines.size() - 2] == "end\t" + QByteArray::number(qsizetype(files.size()));
}

namespace {

// A journal may only move files of the given folders, and only through staging folders beside
// them; anything else is not this program's journal.
bool isSound(const ReplacedFile& file, const QStringList& folders) {
    const QString folder = QDir::cleanPath(folderOf(file.shownPath)) + QLatin1Char('/');
    const bool listed = std::any_of(folders.begin(), folders.end(), [&](const QString& f) {
        return QDir::cleanPath(f) + QLatin1Char('/') == folder;
    });
    if (!listed || !IsPlainFileName(fileNameOf(file.shownPath)))
        return false;
    try {
        if (QDir::cleanPath(sheet::linkTargetOf(file.shownPath)) != QDir::cleanPath(file.target))
            return false;
    } catch (const sheet::Error&) {
        return false;
    }
    if (folderOf(file.stagingFolder) != folderOf(file.target) ||
        !IsStagingFolderName(fileNameOf(file.stagingFolder)))
        return false;
    // What the names lead to: only plain folders and regular files are moved or removed.
    return NothingOrPlainFolder(file.stagingFolder) &&
           NothingOrPlainFolder(file.stagingFolder + QStringLiteral("/old")) &&
           NothingOrPlainFolder(doneNameOf(file.stagingFolder)) &&
           NothingOrRegularFile(file.keptAsidePath()) && NothingOrRegularFile(file.target);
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

// Puts every old file back (undo) or marks the new ones done, then removes the journal and
// the staging folders. Every file must have been found sound.
JournalRecovery settle(const QString& journalPath, const std::vector<ReplacedFile>& files,
                       bool undo) {
    QStringList notFound;
    if (undo) {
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
    if (!undo)
        return {JournalOutcome::Completed, QString(), {}};
    std::reverse(notFound.begin(), notFound.end());
    return {JournalOutcome::RolledBack, QString(), notFound};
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

bool IsDoneStagingFolderName(const QString& name) {
    return doneNamePattern().match(name).hasMatch();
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
    if (!IsPlainFolder(stagingFolder))
        return !EntryPresent(stagingFolder);
    return std::rename(QFile::encodeName(stagingFolder).constData(),
                       QFile::encodeName(doneNameOf(stagingFolder)).constData()) == 0;
}

QString DoneStagingFolderOf(const QString& stagingFolder) {
    return doneNameOf(stagingFolder);
}

void RemoveStagingFolder(const QString& stagingFolder) {
    // A folder's own removal lists and removes what is inside it, links as links; the folder
    // itself must be no link, or the listing would be of the folder it leads to.
    for (const QString& path : {stagingFolder, doneNameOf(stagingFolder)}) {
        if (IsPlainFolder(path))
            QDir(path).removeRecursively();
    }
}

qint64 ReplaceJournalLimit(int files) {
    return qint64(std::max(files, 1)) * kLineRoom + 64;
}

void WriteReplaceJournal(const QString& journalPath, const std::vector<ReplacedFile>& files,
                         qint64 limit) {
    const QString base = journalBase(journalPath);
    const auto field = [&](const QString& path) { return encode(relativeToBase(path, base)); };
    QByteArray text = kJournalHeader + '\n';
    for (const ReplacedFile& file : files)
        text += "F\t" + QByteArray(file.hadOld ? "1" : "0") + '\t' + field(file.shownPath) + '\t' +
                field(file.target) + '\t' + field(file.stagingFolder) + '\n';
    text += "end\t" + QByteArray::number(qsizetype(files.size())) + '\n';
    // A journal too large to be read back would keep its restore from ever being undone.
    if (text.size() > limit)
        throw sheet::Error(sheet::err::BadFile,
                           QStringLiteral("%1 would be too large").arg(journalPath));
    sheet::writeFileAtomically(journalPath, text);
}

JournalRecovery RecoverReplaceJournal(const QString& journalPath, const QStringList& folders,
                                      qint64 limit) {
    if (!EntryPresent(journalPath))
        return {};
    std::vector<ReplacedFile> files;
    if (!ReadReplaceJournal(journalPath, limit, files))
        return failed(QStringLiteral("%1 cannot be read").arg(journalPath));
    for (const ReplacedFile& file : files) {
        if (!isSound(file, folders))
            return failed(QStringLiteral("%1 names %2").arg(journalPath, file.shownPath));
    }
    return settle(journalPath, files, !std::all_of(files.begin(), files.end(), isNewInPlace));
}

QStringList LinkedFolders(const QStringList& folders) {
    QStringList clean;
    for (const QString& folder : folders)
        clean << QDir::cleanPath(folder) + QLatin1Char('/');
    QStringList linked;
    for (const QString& folder : folders) {
        const QFileInfoList entries = QDir(folder).entryInfoList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QFileInfo& entry : entries) {
            if (!entry.isSymLink())
                continue;
            QString end;
            try {
                end = sheet::linkTargetOf(entry.filePath());
            } catch (const sheet::Error&) {
                continue;
            }
            const QString to = QDir::cleanPath(folderOf(end)) + QLatin1Char('/');
            if (!clean.contains(to) && !linked.contains(to) && IsPlainFolder(folderOf(end)))
                linked << to;
        }
    }
    return linked;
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

} // namespace lib
