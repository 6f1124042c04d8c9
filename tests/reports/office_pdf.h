#pragma once

#include <QRectF>
#include <QString>
#include <QStringList>

#include <vector>

namespace reporttest {

// Whether the programs outside this one that read back what it wrote (python3's xlrd,
// pdftotext, LibreOffice) may be started: not when TARVOREST_NO_OUTSIDE_CHECKERS is set. The
// ThreadSanitizer run sets it: a fork and exec while the program's threads run is more than it
// can follow, and what they check does not depend on threads. A test leaves out only what they
// read back.
bool OutsideCheckersRun();

// The text of each page of a PDF, as pdftotext -layout reads it, one entry a page; empty when
// it could not be read.
QStringList PdfPages(const QString& pdf);

// True when a LibreOffice is installed to print spreadsheets with, and the run does not leave
// its pages out (TARVOREST_NO_OFFICE_PAGES set).
bool OfficeAvailable();

// Prints an .xls to PDF with LibreOffice (on A4 as the file asks) and returns the text of each
// page, one entry a page; empty when the conversion failed.
QStringList OfficePages(const QString& xlsPath);

// A word as printed: its text and its box on the page, in points. A word cut off at a cell's or
// the print area's edge is still in the PDF whole, under a clip: where the page was rendered
// (PrintInk::Checked), drawnShort says that the right end of its box carries no ink.
struct PrintedWord {
    QString text;
    QRectF box;
    bool drawnShort = false;
};

enum class PrintInk { Unchecked, Checked };

// What LibreOffice prints of an .xls: each page's text and words; empty when it failed.
struct OfficePrint {
    QStringList pages;
    std::vector<std::vector<PrintedWord>> words; // one list a page
};
OfficePrint OfficePrintOf(const QString& xlsPath, PrintInk ink = PrintInk::Unchecked);
// The same for several files at once, in the order given: one start of LibreOffice prints them
// all, for its start costs far more than a page.
std::vector<OfficePrint> OfficePrintsOf(const QStringList& xlsPaths,
                                        PrintInk ink = PrintInk::Unchecked);

// The text and words of each page of any PDF (the program's own print, say), read as
// OfficePrintOf reads LibreOffice's.
OfficePrint PdfPrintOf(const QString& pdf, PrintInk ink = PrintInk::Unchecked);

// Whether the text stands whole on the page, on one line or wrapped onto the lines under it:
// its words in order, each following line beginning where the first does, no word of the text
// overlapped by another or, where the ink was checked, drawn short.
bool PrintedWrapped(const std::vector<PrintedWord>& page, const QString& text);

// Whether the text (its words in order, on one line) stands whole on the page, clear of every
// other word on its line and, where the ink was checked, drawn to its end: a text cut off at a
// neighbour or an edge loses letters or runs into it.
bool PrintedWhole(const std::vector<PrintedWord>& page, const QString& text);

} // namespace reporttest
