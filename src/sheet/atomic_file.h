#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace sheet {

// Writes a whole file to a temporary file in the same folder, then renames it over the old
// one, so that a failure at any point leaves the old file as it was. Throws sheet::Error with
// the mapped operating-system number. A save changes only the contents: the old file's
// permission bits are kept, a symbolic link is written through to its target (the link stays),
// and a file without write permission is refused with 70. Temporary files left behind by
// earlier interrupted saves of the same file are removed.
void writeFileAtomically(const QString& path, const QByteArray& contents);

// For writers that produce the file themselves (libgsf): fill is given a temporary path in
// the target's folder and must write the complete file there; it is then renamed into place.
void writeFileAtomically(const QString& path, const std::function<void(const QString&)>& fill);

// Test hook: when set, a write fails as a full disk would after this many bytes (-1: never).
void setWriteFailureAfterBytesForTests(qint64 bytes);

} // namespace sheet
