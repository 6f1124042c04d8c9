#pragma once

#include <QRectF>
#include <QString>
#include <QStringList>

#include <vector>

namespace reporttest {

// True when a LibreOffice is installed to print spreadsheets with, and the run does not leave
// its pages out (TARVOREST_NO_OFFICE_PAGES set).
bool OfficeAvailable();

// Prints an .xls to PDF with LibreOffice (on A4 as the file asks) and returns the text of each
// page, one entry a page; empty when the conversion failed.
QStringList OfficePages(const QString& xlsPath);

// A word as printed: its text and its box on the page, in points.
struct PrintedWord {
    QString text;
    QRectF box;
};

// What LibreOffice prints of an .xls: each page's text and words; empty when it failed.
struct OfficePrint {
    QStringList pages;
    std::vector<std::vector<PrintedWord>> words; // one list a page
};
OfficePrint OfficePrintOf(const QString& xlsPath);
// The same for several files at once, in the order given: one start of LibreOffice prints them
// all, for its start costs far more than a page.
std::vector<OfficePrint> OfficePrintsOf(const QStringList& xlsPaths);

// Whether the text (its words in order, on one line) stands whole on the page, clear of every
// other word on its line: a text cut off at a neighbour loses letters or runs into it.
bool PrintedWhole(const std::vector<PrintedWord>& page, const QString& text);

} // namespace reporttest
