#include "crew/rebuild/crew_table_clashes.h"

#include "crew/rebuild/crew_table_grid.h"
#include "crew/rebuild/crew_table_layout.h"
#include "sheet/book.h"

#include <QHash>

namespace crew::table {

std::vector<std::vector<int>> ClashingRows(const sheet::Book& grid) {
    const int rows = CrewTableRowCount(grid);
    QHash<QString, std::size_t> groupOf;
    std::vector<std::vector<int>> groups;
    for (int row = 1; row <= rows; ++row) {
        const QString crewId = grid.TextSRC(Sheet, row, col::CrewIdText).trimmed();
        if (crewId.isEmpty())
            continue;
        const auto found = groupOf.constFind(crewId);
        if (found == groupOf.constEnd()) {
            groupOf.insert(crewId, groups.size());
            groups.push_back({row});
        } else {
            groups[*found].push_back(row);
        }
    }
    std::erase_if(groups, [](const std::vector<int>& group) { return group.size() < 2; });
    return groups;
}

QString ClashingRowsText(const std::vector<std::vector<int>>& groups) {
    QStringList parts;
    for (const std::vector<int>& group : groups) {
        QStringList numbers;
        for (std::size_t i = 0; i + 1 < group.size(); ++i)
            numbers << QString::number(group[i]);
        parts << QStringLiteral("rows ") + numbers.join(QStringLiteral(", ")) +
                     QStringLiteral(" and ") + QString::number(group.back());
    }
    QString text = parts.join(QStringLiteral("; "));
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

} // namespace crew::table
