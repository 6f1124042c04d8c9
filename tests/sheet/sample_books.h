#pragma once

#include "sheet/book.h"

// Books for the file tests: one that uses every feature the file format keeps, and a small
// plain one, plus a field-by-field comparison of two books.
void fillEveryFeatureBook(sheet::Book& book);
void fillSmallBook(sheet::Book& book);
void expectSameBook(const sheet::Book& expected, const sheet::Book& actual);
