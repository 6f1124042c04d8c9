#pragma once

#include <QString>
#include <QStringList>

namespace reporttest {

// True when a LibreOffice is installed to print spreadsheets with.
bool OfficeAvailable();

// Prints an .xls to PDF with LibreOffice (on A4 as the file asks) and returns the text of each
// page, one entry a page; empty when the conversion failed.
QStringList OfficePages(const QString& xlsPath);

} // namespace reporttest
