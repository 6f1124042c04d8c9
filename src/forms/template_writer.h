#pragma once

#include <QString>
#include <QStringList>

namespace forms {

// Builds every template and writes it into folder (created when missing) in the workbook
// component's own format. Returns the paths written. Throws sheet::Error when a template
// cannot be written; the templates written before it stay.
QStringList WriteAllTemplates(const QString& folder);

} // namespace forms
