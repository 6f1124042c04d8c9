/*
 * Writes, reads, removes and classifies the marker an interrupted restore leaves in the data
 * folder. The marker is UTF-8 text with a heading line and key=value lines; values are
 * percent-encoded on writing, and reading decodes them only when the encoding line is present,
 * then accepts the marker only if every field has its expected shape. MarkerPlaceAt and
 * NotAFileKind use lstat, so they judge the entry itself and never where a link leads.
 */
#include "shell/restore_marker.h"

#include "lib/files.h"
#include "lib/paths.h"
#include "sheet/atomic_file.h"
#include "sheet/error.h"
#include "sheet/file_guard.h"
#include "sheet/io/file_bytes.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace shell {
namespace {

const QString kZipFolder = QStringLiteral("ZipFiles/");
// Bound on the marker's size; a larger file is treated as no marker.
constexpr qint64 kMarkerLimit = 64 * 1024;

// The lines of the file, each a key, "=" and a value; the first tells a person what it is.
const QString kHeading = QStringLiteral(
    "A restore of crew files was under way. The program finishes it at its next start.");
// Says that the values are written with "%" and two hex digits for "%" and control characters;
// markers written without it hold the values as they are.
const QString kEncodingLine = QStringLiteral("encoding=percent");

bool isArchiveName(const QString& relative) {
    return relative.startsWith(kZipFolder) && lib::IsPlainFileName(relative.mid(kZipFolder.size()));
}

QString encoded(const QString& value) {
    QString out;
    for (const QChar c : value) {
        // Control characters, DEL and % itself become % with two upper-case hex digits: a line
        // break gives %0A and % gives %25, so no value can split a line.
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c == QLatin1Char('%'))
            out += QStringLiteral("%%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
        else
            out += c;
    }
    return out;
}

std::optional<QString> decoded(const QString& value) {
    QString out;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] != QLatin1Char('%')) {
            out += value[i];
            continue;
        }
        bool ok = false;
        const uint code = value.mid(i + 1, 2).toUInt(&ok, 16);
        // A % must be followed by two hex digits within the value: a trailing %4 is rejected.
        if (!ok || i + 2 >= value.size())
            return std::nullopt;
        out += QChar(char16_t(code));
        i += 2;
    }
    return out;
}

} // namespace

void WriteRestoreMarker(const QString& path, const RestoreMarker& marker) {
    QString text = kHeading + QLatin1Char('\n') + kEncodingLine + QLatin1Char('\n');
    const auto line = [&text](const char* key, const QString& value) {
        text += QLatin1String(key) + QLatin1Char('=') + encoded(value) + QLatin1Char('\n');
    };
    line("archive", marker.archive);
    line("before", marker.before);
    line("department", marker.deptCode);
    line("extension", marker.calcFileExt);
    line("ranks", marker.crewRanksFileName);
    line("register", marker.crewFileName);
    // A failed sync of the folder is thrown as a system error with errno even though the file has
    // been written.
    sheet::writeFileAtomically(path, text.toUtf8());
    if (!lib::SyncFolder(QFileInfo(path).path()))
        throw sheet::systemError(errno, QStringLiteral("Cannot write %1").arg(path));
}

std::optional<RestoreMarker> ReadRestoreMarker(const QString& path, QString* why) {
    // Only the file itself, never where a link in its place leads.
    if (!lib::IsRegularFile(path) || QFileInfo(path).size() > kMarkerLimit)
        return std::nullopt;
    QByteArray bytes;
    try {
        bytes = sheet::readPlainFile(path, kMarkerLimit, sheet::LinkUse::Refuse,
                                     QStringLiteral("%1 is too large").arg(path));
    } catch (const sheet::Error& error) {
        if (why)
            *why = error.message();
        return std::nullopt;
    }
    const QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    // The encoding line may stand anywhere; markers without it have their values taken as they
    // are.
    const bool percent = lines.contains(kEncodingLine);
    RestoreMarker marker;
    for (const QString& line : lines) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        const QString key = line.left(eq);
        // The value is everything after the first =, so a value may itself hold =; a later line
        // with the same key replaces an earlier one.
        const std::optional<QString> value =
            percent ? decoded(line.mid(eq + 1)) : std::optional(line.mid(eq + 1));
        // One bad escape rejects the whole marker, even on a line whose key is not known.
        if (!value)
            return std::nullopt;
        if (key == QLatin1String("archive"))
            marker.archive = *value;
        else if (key == QLatin1String("before"))
            marker.before = *value;
        else if (key == QLatin1String("department"))
            marker.deptCode = *value;
        else if (key == QLatin1String("extension"))
            marker.calcFileExt = *value;
        else if (key == QLatin1String("ranks"))
            marker.crewRanksFileName = *value;
        else if (key == QLatin1String("register"))
            marker.crewFileName = *value;
    }
    // Every field must have its expected shape: archives under ZipFiles/, one of the two
    // departments and plain file names, with before allowed to be empty.
    const bool sound =
        isArchiveName(marker.archive) &&
        (marker.before.isEmpty() || isArchiveName(marker.before)) &&
        (marker.deptCode == QLatin1String("Dk") || marker.deptCode == QLatin1String("Eng")) &&
        lib::IsPlainFileName(marker.calcFileExt) &&
        lib::IsPlainFileName(marker.crewRanksFileName) && lib::IsPlainFileName(marker.crewFileName);
    if (!sound)
        return std::nullopt;
    return marker;
}

bool RemoveRestoreMarker(const QString& path) {
    if (lib::EntryPresent(path)) {
        // Only the program's own marker, a regular file; whatever else stands there is the
        // user's.
        if (!lib::IsRegularFile(path))
            return false;
        try {
            sheet::removeFileGuarded(path);
        } catch (const sheet::Error& error) {
            // An entry gone between the check and the removal counts as removed.
            if (error.number() != sheet::err::FileNotFound)
                return false;
        }
    }
    // Also reached when nothing stood there, so the result is then that of the folder sync alone.
    return lib::SyncFolder(QFileInfo(path).path());
}

MarkerPlace MarkerPlaceAt(const QString& path) {
    struct stat st {};
    // A failure of lstat other than absence counts as NotAFile.
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return errno == ENOENT ? MarkerPlace::Nothing : MarkerPlace::NotAFile;
    if (!S_ISREG(st.st_mode))
        return MarkerPlace::NotAFile;
    if (st.st_size == 0)
        return MarkerPlace::Empty;
    return ReadRestoreMarker(path) ? MarkerPlace::Marker : MarkerPlace::Unreadable;
}

QString NotAFileKind(const QString& path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return QStringLiteral("not a regular file");
    if (S_ISLNK(st.st_mode))
        return QStringLiteral("a link");
    if (S_ISDIR(st.st_mode))
        return QStringLiteral("a folder");
    if (S_ISFIFO(st.st_mode))
        return QStringLiteral("a named pipe");
    if (S_ISSOCK(st.st_mode))
        return QStringLiteral("a socket");
    // What remains after the other kinds, such as a character or block device.
    return QStringLiteral("a device");
}

} // namespace shell
