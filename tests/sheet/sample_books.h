#pragma once

#include "sheet/book.h"

#include <QByteArray>

// Books for the file tests: one that uses every feature the file format keeps, and a small
// plain one, plus a field-by-field comparison of two books.
void fillEveryFeatureBook(sheet::Book& book);
void fillSmallBook(sheet::Book& book);
void expectSameBook(const sheet::Book& expected, const sheet::Book& actual);

// A file's bytes with the header's versions set and its length and checksum made right again,
// as a newer writer (or damage behind a valid checksum) would leave them.
QByteArray withHeader(QByteArray bytes, quint16 version, quint16 minReader);
