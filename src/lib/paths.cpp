#include "lib/paths.h"

#include <QStandardPaths>

namespace lib {

namespace {

int lastSeparator(const QString& path) {
    return int(std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\')));
}

// Position of the first "." of the file name starting at nameStart, a dot at its start not
// counted; -1 when there is none.
int extensionDot(const QString& path, int nameStart) {
    return int(path.indexOf(u'.', nameStart + 1));
}

} // namespace

QString FolderOfPath(const QString& path) {
    const int sep = lastSeparator(path);
    return sep < 0 ? path : path.left(sep + 1);
}

QString ChangeFileExt(const QString& path, const QString& ext) {
    if (path.isEmpty())
        return path;
    const int nameStart = lastSeparator(path) + 1;
    if (nameStart >= path.size())
        return path;
    const int dot = extensionDot(path, nameStart);
    if (dot < 0)
        return path;
    return path.left(dot) + u'.' + ext;
}

QString FileTitleOf(const QString& path) {
    const QString name = path.mid(lastSeparator(path) + 1);
    const int dot = int(name.indexOf(u'.'));
    return dot < 0 ? name : name.left(dot);
}

QString FileExtOf(const QString& path) {
    const int nameStart = lastSeparator(path) + 1;
    const int dot = extensionDot(path, nameStart);
    return dot < 0 ? QString() : path.mid(dot + 1);
}

bool IsPlainFileName(const QString& name) {
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (QChar c : name)
        if (c == u'/' || c == u'\\' || c == QChar(u'\0'))
            return false;
    return true;
}

QString MakeCrewCalcFileName(const QString& lastName, const QString& crewId,
                             const QString& deptShort, const QString& calcFileExt) {
    if (lastName.isEmpty())
        return {};
    QString name = lastName;
    for (QChar c : {u'.', u'/', u'\\', u','})
        name.replace(c, u' ');
    if (name.size() > 10) {
        // Never keep half of a character written as two code units.
        const int cut = name[9].isHighSurrogate() ? 9 : 10;
        name.truncate(cut);
    }
    const QString fileName = name + u'_' + deptShort + u'_' + crewId + u'.' + calcFileExt;
    // The crew id and the codes come from files: a separator in them must not lead elsewhere.
    if (!IsPlainFileName(fileName))
        return {};
    return fileName;
}

bool IsCrewCalcFileName(const QString& name, const QString& deptShort, const QString& calcFileExt) {
    const QString ending = u'.' + calcFileExt;
    if (calcFileExt.isEmpty() || deptShort.isEmpty() || !name.endsWith(ending))
        return false;
    // A crew id is made as ten digits (a present-day key times 100000).
    constexpr int kCrewIdLength = 10;
    const QString stem = name.chopped(ending.size());
    const QString crewId = stem.right(kCrewIdLength);
    const QString deptMark = u'_' + deptShort + u'_';
    if (stem.size() <= kCrewIdLength + deptMark.size() ||
        !stem.chopped(kCrewIdLength).endsWith(deptMark))
        return false;
    for (const QChar c : crewId) {
        if (c < u'0' || c > u'9')
            return false;
    }
    // Rebuilding the name proves the last-name part is one the builder makes: 1 to 10
    // characters, none of those it blanks out; none a file name list cannot show either.
    const QString lastName = stem.chopped(kCrewIdLength + deptMark.size());
    for (const QChar c : lastName) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    }
    return MakeCrewCalcFileName(lastName, crewId, deptShort, calcFileExt) == name;
}

QString UserDesktopFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

} // namespace lib
