#pragma once

#include "workhours/day_rules.h"

namespace sheet {
class Book;
}

// Steps that the input table's and the viewer's day checks run alike: each writes its own
// cells of the status strip for the selected half-hour.
namespace workhours {

class StatusStrip;

// E2/F2: rest in the 24 hours ending with the selected half-hour.
void ShowRest24h(HalfHourReader& days, StatusStrip& strip, int row, int col);
// G2/H2: the day's stored 7-day rest.
void ShowRest7Days(const sheet::Book& grid, StatusStrip& strip, int row, int col);
// K2/L2 and column 102: the OPA 90 window. The stored rest is the least of the windows
// ending at each half-hour of the day, kept only when all days of the window hold records.
void CheckOpa90Window(sheet::Book& grid, HalfHourReader& days, StatusStrip& strip, int row,
                      int col);
// C2, D2, I2/J2 and M2 from the day's hours, the back scan and the rest-period mark.
void ShowDayVerdicts(const sheet::Book& grid, StatusStrip& strip, int row, const BackScan& scan);

} // namespace workhours
