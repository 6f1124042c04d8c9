#pragma once

#include <QString>
#include <QStringList>

namespace files {

// The kinds of single files the export and deletion windows offer.
enum class FileKindId { Calc = 0, Excel = 1, Register = 2, Archive = 3 };

// Where a kind's files lie and which of them are listed, from the program state.
struct KindListing {
    QString folder;         // ends in "/"
    QString pattern;        // matched in any letter case
    QString requiredEnding; // the exact last characters of a listed name ("" for Excel files)
};
KindListing KindListingOf(FileKindId kind);

// True when a file name found by the kind's pattern belongs to the ship and department:
// names of the department's crew workbooks with the ship's extension (lib::IsCrewCalcFileName);
// every Excel file with at least 4 characters before its first "_", and every crew member's
// monthly record; the department's crew register; archives named as the ship's and
// department's backups.
bool ListRuleKeeps(FileKindId kind, const QString& name, const QString& requiredEnding,
                   const QString& shipFilePrefix, int curDept);

// The names found in the kind's folder by its pattern, and those of them that the rule keeps.
struct KindFiles {
    QStringList found;
    QStringList kept;
};
KindFiles ListKindFiles(FileKindId kind);

} // namespace files
