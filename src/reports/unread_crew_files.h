#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

namespace sheet {
class Error;
}

namespace reports {

// The listed crew files that a report could not read while it was built; named to the user in
// one message at the end, so that a report never looks complete while a member is missing.
class UnreadCrewFiles {
public:
    void noteMissing(const QString& path);
    void noteUnreadable(const QString& path, const sheet::Error& error);
    bool contains(const QString& path) const { return paths_.contains(path); }
    bool empty() const { return lines_.isEmpty(); }
    // The message text (empty when every file was read).
    QString text() const;
    // Shows the message when a file could not be read.
    void tell() const;

private:
    void note(const QString& path, const QString& why);
    QSet<QString> paths_;
    QStringList lines_;
};

// A failure that ends a report's build: the reporter's box, or, for an error it has no box
// for, a notice with the error's message, so that a half-built report never passes unseen.
void TellBuildError(const sheet::Error& error);

} // namespace reports
