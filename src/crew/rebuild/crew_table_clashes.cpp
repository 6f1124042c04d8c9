/*
 * Finds table rows that share a crew id and words them for a message. ClashingRows makes one pass
 * over rows 1 to the row count, mapping each trimmed id to the index of its group, and then drops
 * groups of one. ClashingRowsText turns the surviving groups into one sentence that names at most
 * `named` rows and counts the rest.
 */
#include "crew/rebuild/crew_table_clashes.h"

#include "crew/rebuild/crew_table_grid.h"
#include "crew/rebuild/crew_table_layout.h"
#include "sheet/book.h"

#include <QHash>
#include <QStringList>

#include <algorithm>

namespace crew::table {

std::vector<std::vector<int>> ClashingRows(const sheet::Book& grid) {
    const int rows = CrewTableRowCount(grid);
    QHash<QString, std::size_t> groupOf;
    std::vector<std::vector<int>> groups;
    for (int row = 1; row <= rows; ++row) {
        // The id is trimmed, so "123" and " 123" clash.
        const QString crewId = grid.TextSRC(Sheet, row, col::CrewIdText).trimmed();
        if (crewId.isEmpty())
            continue;
        const auto found = groupOf.constFind(crewId);
        if (found == groupOf.constEnd()) {
            // The index is taken before the push, so it is the new group's position.
            groupOf.insert(crewId, groups.size());
            groups.push_back({row});
        } else {
            groups[*found].push_back(row);
        }
    }
    // Singletons are dropped only after the pass, so the remaining groups keep the order of their
    // first rows.
    std::erase_if(groups, [](const std::vector<int>& group) { return group.size() < 2; });
    return groups;
}

QString ClashingRowsText(const std::vector<std::vector<int>>& groups, int named) {
    int clashing = 0;
    for (const std::vector<int>& group : groups)
        clashing += int(group.size());
    // Whole groups while they fit the rows to name; a first group too long for them is cut.
    QStringList parts;
    int shown = 0;
    for (const std::vector<int>& group : groups) {
        const int size = int(group.size());
        // A later group that would pass the limit ends the list; only the first group can be cut.
        // For example, groups {2,3}, {5,6,7}, {9,10} with named 4 give "rows 2 and 3", then break
        // here with 7 clashing and 2 shown, ending as "Rows 2 and 3; and 5 more".
        if (shown + size > named && shown > 0)
            break;
        const int take = std::min(size, named);
        QStringList numbers;
        for (int i = 0; i < take; ++i)
            numbers << QString::number(group[std::size_t(i)]);
        // A whole group joins its last number with " and "; a cut group lists commas only, and its
        // tail goes into the count.
        const QString last = take == size ? numbers.takeLast() : QString();
        QString part = QStringLiteral("rows ") + numbers.join(QStringLiteral(", "));
        if (!last.isEmpty())
            part += QStringLiteral(" and ") + last;
        parts << part;
        shown += take;
        if (take < size)
            break;
    }
    QString text = parts.join(QStringLiteral("; "));
    // With no groups, clashing is 0, so groups.front() is never reached and the text stays empty.
    if (shown < clashing) {
        // "; and " is used once something whole has been named, " and " when the first group
        // itself was cut.
        text += parts.size() > 1 || shown == int(groups.front().size()) ? QStringLiteral("; and ")
                                                                        : QStringLiteral(" and ");
        text += QString::number(clashing - shown) + QStringLiteral(" more");
    }
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

} // namespace crew::table
