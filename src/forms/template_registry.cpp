/*
 * Maps each template file name of the Forms folder to the function that builds its workbook. The
 * table is a function-local static, built on the first call and returned by reference. Its order
 * is the order in which WriteAllTemplates writes the files, and FindTemplateBuilder walks the same
 * table.
 */
#include "forms/template_registry.h"

#include "forms/crew_data_template.h"
#include "forms/ship_list_templates.h"
#include "reports/month_workbook/month_workbook_template.h"
#include "reports/nonconformance/error_templates.h"
#include "reports/record_form/record_form.h"
#include "shell/ranks_book_template.h"
#include "workhours/templates/templates.h"

#include "sheet/book.h"

namespace forms {

void BuildEmptyBook(sheet::Book& book) {
    book.clearAll();
}

const std::vector<TemplateEntry>& TemplateEntries() {
    // One line a template, so that a window's own builder replaces its placeholder alone.
    static const std::vector<TemplateEntry> entries = {
        {"QWorkDat.vts", workhours::BuildWorkDatTemplate},
        {"CrewRanks.vts", shell::BuildDefaultRanksBook},
        {"QWorkRpt.vts", reports::BuildWorkRptTemplate},
        {"QCrewShips.vts", BuildCrewShipsTemplate},
        {"CrewData.vts", BuildCrewDataTemplate},
        {"QCrewWorkXL.vts", reports::BuildCrewWorkXlTemplate},
        {"QWrkTbl.vts", workhours::BuildWrkTblTemplate},
        {"QViewWrkTbl.vts", workhours::BuildViewWrkTblTemplate},
        {"QShipList.vts", BuildShipListTemplate},
        {"QWrkErrorsXL.vts", reports::BuildWrkErrorsXlTemplate},
        {"QCrewErrXL.vts", reports::BuildCrewErrXlTemplate},
    };
    return entries;
}

TemplateBuilder FindTemplateBuilder(const QString& fileName) {
    // The comparison is exact and case-sensitive; the first matching entry wins, and a name absent
    // from the table gives nullptr.
    for (const TemplateEntry& entry : TemplateEntries())
        if (fileName == QLatin1String(entry.fileName))
            return entry.build;
    return nullptr;
}

} // namespace forms
