/*
 * Checks the formula engine of `Book` only through its public setters and getters, addressing
 * cells as sheet, row and column from 1. Table tests build `FormulaCase` lists that `runTable`
 * applies to a fresh book per case, once per locale, comparing `describe()` of each checked cell.
 * The other tests cover canonical and local formula text, references to other sheets, copying a
 * formula to another row, refusal of malformed or over-deep text, and the type and text of formula
 * results.
 */
#include "formula_test_support.h"

#include "sheet/error.h"

#include <gtest/gtest.h>

using namespace sheet_test;
using sheet::Book;

namespace {

// One expected result. In these tables a text result is written with a leading apostrophe, so an
// empty text is a lone "'"; numbers, errors and TRUE/FALSE appear bare.
struct Check {
    const char* address;
    const char* expected; // as describe() writes it
};

// A named scenario. Contents starting with an apostrophe enter text, as the cases about digit text
// show, and the name is printed with any failed check.
struct FormulaCase {
    const char* name;
    // Later puts may read earlier ones, and one case puts formulas before their cells to prove
    // that they recalculate.
    std::vector<std::pair<const char*, const char*>> puts; // in order
    std::vector<Check> checks;
};

// Every case runs twice: with "," between arguments and with ";" (and "," as decimal).
void runTable(const std::vector<FormulaCase>& cases) {
    // A new `Book` for every case and pass keeps cells and locale from leaking between cases. The
    // same flag goes to `put` so it can give the text in the locale's form.
    for (bool semicolons : {false, true}) {
        for (const FormulaCase& c : cases) {
            Book b;
            // The locale is set before any put, because text in semicolon form parses only under
            // the semicolon locale.
            b.setLocale(semicolons ? semicolonLocale() : commaLocale());
            for (const auto& [address, content] : c.puts)
                put(b, QString::fromUtf8(address), QString::fromUtf8(content), semicolons);
            // Each failure names the case, the cell and the pass.
            for (const Check& check : c.checks)
                EXPECT_EQ(describe(valueAt(b, QString::fromUtf8(check.address))),
                          QString::fromUtf8(check.expected))
                    << c.name << " at " << check.address << (semicolons ? " (;)" : " (,)");
        }
    }
}

// The day formulas of the hours table, for row 11.
constexpr const char* kWorkHrs =
    "=If(Count(B11,C11)>1,If(BT11>0,0,If(Counta(E11:AZ11)>0,CountA(E11:AZ11)/2,\"\")),\"\")";
// Rest is half of the 48 half-hour slots that hold no mark. With no marks, a number in BT11 gives
// 24, and anything else gives "".
constexpr const char* kRestHrs =
    "=If(Count(B11,C11)>1,IF(COUNTA(E11:AZ11)>0,(48-Counta(E11:AZ11))/2,IF(COUNT(BT11)>0,24,"
    "\"\")),\"\")";

// Worked example: six marks in E11:AZ11 give COUNTA 6, so work is 6/2=3 and rest is (48-6)/2=21.
// With BT11=24 and one mark, work is 0 because BT11>0, and rest is (48-1)/2=23.5. The text "'1" in
// B11 is not counted, so Count(B11,C11) is 1 and both give "".
TEST(Formulas, DayHoursFormulas) {
    runTable({
        {"no duty or sea mark",
         {{"BA11", kWorkHrs}, {"BB11", kRestHrs}, {"E11", "'X"}},
         {{"BA11", "'"}, {"BB11", "'"}}},
        {"six half hours worked",
         {{"B11", "1"},
          {"C11", "0"},
          {"E11", "'X"},
          {"F11", "'X"},
          {"G11", "'X"},
          {"AX11", "'X"},
          {"AY11", "'X"},
          {"AZ11", "'X"},
          {"BA11", kWorkHrs},
          {"BB11", kRestHrs}},
         {{"BA11", "3"}, {"BB11", "21"}}},
        {"full rest day",
         {{"B11", "1"}, {"C11", "1"}, {"BT11", "24"}, {"BA11", kWorkHrs}, {"BB11", kRestHrs}},
         {{"BA11", "0"}, {"BB11", "24"}}},
        {"full rest mark with hour marks",
         {{"B11", "1"},
          {"C11", "1"},
          {"BT11", "24"},
          {"H11", "'X"},
          {"BA11", kWorkHrs},
          {"BB11", kRestHrs}},
         {{"BA11", "0"}, {"BB11", "23.5"}}},
        {"marks but nothing recorded",
         {{"B11", "2"}, {"C11", "0"}, {"BA11", kWorkHrs}, {"BB11", kRestHrs}},
         {{"BA11", "'"}, {"BB11", "'"}}},
        {"duty number as digit text is no number",
         {{"B11", "'1"}, {"C11", "0"}, {"E11", "'X"}, {"BA11", kWorkHrs}, {"BB11", kRestHrs}},
         {{"BA11", "'"}, {"BB11", "'"}}},
        {"formula put before its cells",
         {{"BA11", kWorkHrs}, {"BB11", kRestHrs}, {"B11", "1"}, {"C11", "0"}, {"E11", "'X"}},
         {{"BA11", "0.5"}, {"BB11", "23.5"}}},
    });
}

// CG1 sums CG11:CG1126 to 2+3=5 and skips the text. CM1 is 4, and CF1 counts and adds those two
// results to 9, even though CF1 is put first. When nothing is counted, CG1 yields "", so
// Count(CG1:CM1) is 0 and CF1 yields "" too.
TEST(Formulas, WindowTotalsAndErrorTotals) {
    runTable({
        {"totals of totals",
         {{"CF1", "=If(Count(CG1:CM1)>0,SUM(CG1:CM1),\"\")"},
          {"CG1", "=If(Count(CG11:CG1126)>0,SUM(CG11:CG1126),\"\")"},
          {"CM1", "=If(Count(DA11:DA1126)>0,SUM(DA11:DA1126),\"\")"},
          {"CG11", "2"},
          {"CG42", "3"},
          {"CG1126", "'text is skipped"},
          {"DA383", "4"}},
         {{"CG1", "5"}, {"CM1", "4"}, {"CF1", "9"}}},
        {"no counts at all",
         {{"CF1", "=If(Count(CG1:CM1)>0,SUM(CG1:CM1),\"\")"},
          {"CG1", "=If(Count(CG11:CG1126)>0,SUM(CG11:CG1126),\"\")"}},
         {{"CG1", "'"}, {"CF1", "'"}}},
    });
}

// The crew register's row formulas, for row 3, and the first-year cells L1 and L2.
TEST(Formulas, CrewRegisterFormulas) {
    // Digit text converts in division: 4460012345/100000=44600.12345, the same as for the number.
    // "12A" cannot convert and gives #VALUE!.
    const char* h = "=If(Counta(K3)>0,(K3/100000),\"\")";
    // Yields 1 only when all ten cells AA3:AJ3 hold numbers; nine numbers and a text fail COUNT>9.
    const char* m = "=IF(COUNT($AA3:$AJ3)>9,1,\"\")";
    // The number 12 has LEN 2 and COUNTA counts it, so it passes as a name; "A" has LEN 1 and
    // fails.
    const char* aa = "=If(and(Counta($A3)>0,Len($A3)>=2),1,\"\")";
    // G3 must hold a number; 0 passes but the text "'1" does not.
    const char* ag = "=If(and(Counta($A3)>0,Count($G3)>0),1,\"\")";
    const char* l1 = "=If(Count(L2)>0,YEAR(L2),\"\")";
    // In the case below, H5 yields "" because K5 is empty, and MIN skips that text. The minimum is
    // therefore 43900.00001, and L1 gives its YEAR, 2020.
    const char* l2 = "=If(Count(H3:H103)>0,MIN(H3:H103),\"\")";
    runTable({
        {"crew id as digit text", {{"K3", "'4460012345"}, {"H3", h}}, {{"H3", "44600.12345"}}},
        {"crew id as number", {{"K3", "4460012345"}, {"H3", h}}, {{"H3", "44600.12345"}}},
        {"no crew id", {{"H3", h}}, {{"H3", "'"}}},
        {"crew id not a number", {{"K3", "'12A"}, {"H3", h}}, {{"H3", "#VALUE!"}}},
        {"name of two letters", {{"A3", "'AB"}, {"AA3", aa}}, {{"AA3", "1"}}},
        {"name of one letter", {{"A3", "'A"}, {"AA3", aa}}, {{"AA3", "'"}}},
        {"no name", {{"AA3", aa}}, {{"AA3", "'"}}},
        {"number as name", {{"A3", "12"}, {"AA3", aa}}, {{"AA3", "1"}}},
        {"watchkeeper number", {{"A3", "'SMITH"}, {"G3", "0"}, {"AG3", ag}}, {{"AG3", "1"}}},
        {"watchkeeper as text", {{"A3", "'SMITH"}, {"G3", "'1"}, {"AG3", ag}}, {{"AG3", "'"}}},
        {"all ten checks",
         {{"AA3", "1"},
          {"AB3", "1"},
          {"AC3", "1"},
          {"AD3", "1"},
          {"AE3", "1"},
          {"AF3", "1"},
          {"AG3", "1"},
          {"AH3", "1"},
          {"AI3", "1"},
          {"AJ3", "1"},
          {"M3", m}},
         {{"M3", "1"}}},
        {"nine checks",
         {{"AA3", "1"},
          {"AB3", "1"},
          {"AC3", "1"},
          {"AD3", "1"},
          {"AE3", "1"},
          {"AF3", "1"},
          {"AG3", "1"},
          {"AH3", "1"},
          {"AI3", "1"},
          {"AJ3", "'"},
          {"M3", m}},
         {{"M3", "'"}}},
        {"earliest key and its year",
         {{"K3", "'4460012345"},
          {"K4", "'4390000001"},
          {"K5", ""},
          {"H3", h},
          {"H4", "=If(Counta(K4)>0,(K4/100000),\"\")"},
          {"H5", "=If(Counta(K5)>0,(K5/100000),\"\")"},
          {"L2", l2},
          {"L1", l1}},
         {{"L2", "43900.00001"}, {"L1", "2020"}}},
        {"no keys", {{"L2", l2}, {"L1", l1}}, {{"L2", "'"}, {"L1", "'"}}},
    });
}

// Every row shares these cells: A3 is left empty and A6 is a formula yielding empty text. The rows
// show that an empty cell counts as 0 and as "" in arithmetic and comparison. The empty text in A6
// equals "" but not 0, and it fails arithmetic with #VALUE!.
TEST(Formulas, ExcelSemantics) {
    const std::vector<std::pair<const char*, const char*>> cells = {
        {"A1", "5"}, {"A2", "'12345"}, {"A4", "'abc"}, {"A5", "2.5"}, {"A6", "=\"\""}};
    struct Row {
        const char* formula;
        const char* expected;
    };
    // COUNT(A1:A6) counts only A1 and A5, giving 2, while COUNTA also counts the texts and A6,
    // giving 5. SUM skips texts in references but converts a direct "3". Comparisons ignore case
    // and order numbers below text and text below TRUE.
    const std::vector<Row> rows = {
        // empty cells, numeric text, texts in arithmetic
        {"=A3+1", "1"},
        {"=A3*2", "0"},
        {"=A2/100000", "0.12345"},
        {"=A4+1", "#VALUE!"},
        {"=A6+1", "#VALUE!"},
        {"=-A1", "-5"},
        {"=+A1", "5"},
        {"=A3", "0"},
        {"=A3=0", "TRUE"},
        {"=A3=\"\"", "TRUE"},
        {"=A6=\"\"", "TRUE"},
        {"=A6=0", "FALSE"},
        // operators and precedence
        {"=1+2*3", "7"},
        {"=(1+2)*3", "9"},
        {"=2*-3", "-6"},
        {"=10/4", "2.5"},
        {"=0.5*4", "2"},
        {"=1/0", "#DIV/0!"},
        {"=\"a\"&\"b\"&1", "'ab1"},
        {"=\"say \"\"hi\"\"\"", "'say \"hi\""},
        {"=A3&\"x\"", "'x"},
        {"=0.1+0.2=0.3", "TRUE"},
        {"=\"abc\"=\"ABC\"", "TRUE"},
        {"=\"b\">\"A\"", "TRUE"},
        {"=1<\"a\"", "TRUE"},
        {"=\"z\"<TRUE", "TRUE"},
        {"=2<>2", "FALSE"},
        {"=3>=3", "TRUE"},
        {"=3<=2", "FALSE"},
        // counting
        {"=COUNT(A1:A6)", "2"},
        {"=COUNT(A2)", "0"},
        {"=COUNT(1,\"2\",\"x\",TRUE)", "3"},
        {"=COUNTA(A1:A6)", "5"},
        {"=COUNTA(A3)", "0"},
        {"=COUNTA(A1:A2,A4,A9)", "3"},
        {"=COUNT(1/0)", "0"},
        {"=COUNTA(1/0)", "1"},
        // sums, minimum and maximum
        {"=SUM(A1:A6)", "7.5"},
        {"=SUM(A4)", "0"},
        {"=SUM(A1,\"3\")", "8"},
        {"=SUM(\"x\")", "#VALUE!"},
        {"=SUM(A1,1/0)", "#DIV/0!"},
        {"=MIN(A4,A6)", "0"},
        {"=MAX(A3:A4)", "0"},
        {"=MIN(A1:A6)", "2.5"},
        {"=MAX(A1:A6,7)", "7"},
        {"=SUM((A1:A2))", "5"},
        // logical functions
        {"=IF(A1>4,\"big\",\"small\")", "'big"},
        {"=IF(A3,1,2)", "2"},
        {"=IF(0,1)", "FALSE"},
        {"=IF(1,,2)", "0"},
        {"=IF(A4,1,2)", "#VALUE!"},
        {"=IF(1/0,1,2)", "#DIV/0!"},
        {"=AND(1,A1>4)", "TRUE"},
        {"=AND(1,0)", "FALSE"},
        {"=OR(0,A3)", "FALSE"},
        {"=OR(A3:A4)", "#VALUE!"},
        {"=AND(\"x\")", "#VALUE!"},
        {"=NOT(A3)", "TRUE"},
        {"=NOT(A1)", "FALSE"},
        // text and number functions
        {"=LEN(A2)", "5"},
        {"=LEN(A5)", "3"},
        {"=LEN(A3)", "0"},
        {"=LEN(1/3)", "17"},
        {"=LEN(1/0)", "#DIV/0!"},
        {"=INT(2.7)", "2"},
        {"=INT(-2.5)", "-3"},
        {"=ROUND(2.675,2)", "2.68"},
        {"=ROUND(-2.5,0)", "-3"},
        {"=ROUND(1234.5,-2)", "1200"},
        {"=ROUND(A4,1)", "#VALUE!"},
        {"=YEAR(44600.5)", "2022"},
        {"=YEAR(1)", "1899"},
        {"=YEAR(A2)", "1933"},
        {"=YEAR(-1)", "#NUM!"},
        {"=TIMEVALUE(\"6:30\")", "0.270833333333"},
        {"=TIMEVALUE(\"6:75\")", "#VALUE!"},
        {"=TIMEVALUE(6)", "#VALUE!"},
        {"=DATEVALUE(5)", "#VALUE!"},
        // error values
        {"=FOO(1)", "#NAME?"},
        {"=nosuchname+1", "#NAME?"},
        {"=#REF!+1", "#REF!"},
        {"=#N/A", "#N/A"},
        {"=A1:A2", "#VALUE!"},
        {"=A1:A2+1", "#VALUE!"},
        {"=IV65537", "#NAME?"},
    };
    // Each row becomes a case named by its formula. It copies the shared cells and then puts the
    // formula in C1 last, so C1 is the only checked cell.
    std::vector<FormulaCase> cases;
    for (const Row& r : rows) {
        FormulaCase c{r.formula, cells, {{"C1", r.expected}}};
        c.puts.emplace_back("C1", r.formula);
        cases.push_back(c);
    }
    runTable(cases);
}

// The value 14 h 5 min 9 s is 50709/86400 of a day. The one-digit minute and second parts are
// accepted.
TEST(Formulas, TimeValueOfClockText) {
    // The expected value above is computed; check it once against the exact fraction.
    Book b;
    b.SetFormulaSRC(1, 1, 1, "=TIMEVALUE(\"14:5:9\")");
    EXPECT_DOUBLE_EQ(b.NumberSRC(1, 1, 1), (14 * 3600 + 5 * 60 + 9) / 86400.0);
}

// Only the date order and separator vary between these cases. Two-digit years such as "22" read as
// 2022, while an impossible day, the wrong separator or a missing year give #VALUE!.
TEST(Formulas, DateValueFollowsTheLocaleDateOrder) {
    struct Case {
        sheet::DateOrder order;
        QChar separator;
        const char* text;
        double serial; // 0: #VALUE!
    };
    using O = sheet::DateOrder;
    const std::vector<Case> cases = {
        {O::DayMonthYear, u'/', "08/02/2022", 44600},
        {O::MonthDayYear, u'/', "02/08/2022", 44600},
        {O::YearMonthDay, u'-', "2022-02-08", 44600},
        {O::DayMonthYear, u'.', "8.2.22", 44600},
        {O::DayMonthYear, u'.', "1.1.1900", 2},
        {O::DayMonthYear, u'/', "31/02/2022", 0},
        {O::DayMonthYear, u'/', "08.02.2022", 0},
        {O::DayMonthYear, u'/', "08/02", 0},
        {O::DayMonthYear, u'/', "x", 0},
    };
    for (const Case& c : cases) {
        Book b;
        // The first two fields are fixed, so each case differs from the others only in date order
        // and separator.
        b.setLocale({u',', u'.', c.order, c.separator});
        b.SetFormulaSRC(1, 1, 1, QStringLiteral("=DATEVALUE(\"%1\")").arg(c.text));
        if (c.serial == 0)
            EXPECT_EQ(b.TextSRC(1, 1, 1), "#VALUE!") << c.text;
        else
            EXPECT_EQ(b.NumberSRC(1, 1, 1), c.serial) << c.text;
    }
}

// The canonical form adds the leading "=", uppercases names, drops spaces and normalises numbers
// (1.50 to 1.5, 2.5E-3 to 0.0025). It also orders range corners (B5:A1 to A1:B5) and writes a
// sheet name in its stored case.
TEST(Formulas, CanonicalAndLocalText) {
    struct Case {
        const char* entered;   // with ","
        const char* canonical; // as FormulaSRC gives it
    };
    const std::vector<Case> cases = {
        {"=if(a1>0,sum($A$1:b2),\"x\")", "=IF(A1>0,SUM($A$1:B2),\"x\")"},
        {"If(Counta(K3)>0,(K3/100000),\"\")", "=IF(COUNTA(K3)>0,(K3/100000),\"\")"},
        {"= 1.50 + 2 ", "=1.5+2"},
        {"=COUNTA($A3:$C3,$F3)", "=COUNTA($A3:$C3,$F3)"},
        {"=SUM(B5:A1)", "=SUM(A1:B5)"},
        {"=k$3&\"a\"\"b\"", "=K$3&\"a\"\"b\""},
        {"=-A1*+2", "=-A1*+2"},
        {"=foo(1,2)", "=FOO(1,2)"},
        {"=IF(A1,,1)", "=IF(A1,,1)"},
        {"=#ref!", "=#REF!"},
        {"=true<>FALSE", "=TRUE<>FALSE"},
        {"=1E+20*2.5E-3", "=1E+20*0.0025"},
        {"=Sheet2!A1+sheet2!$B$2:C3", "=Sheet2!A1+Sheet2!$B$2:C3"},
    };
    for (bool semicolons : {false, true}) {
        for (const Case& c : cases) {
            Book b;
            // A second sheet lets the Sheet2 references resolve instead of failing to parse,
            // unlike "Nosheet!A1" below.
            b.SetNumSheets(2);
            b.setLocale(semicolons ? semicolonLocale() : commaLocale());
            const QString entered = QString::fromUtf8(c.entered);
            b.SetFormulaLocalSRC(1, 4, 4, semicolons ? toSemicolonForm(entered) : entered);
            EXPECT_EQ(b.FormulaSRC(1, 4, 4), QString::fromUtf8(c.canonical)) << c.entered;
            const QString local = QString::fromUtf8(c.canonical);
            // The local text is the canonical text in the locale's form, so local and canonical
            // agree exactly under the comma locale.
            EXPECT_EQ(b.FormulaLocalSRC(1, 4, 4), semicolons ? toSemicolonForm(local) : local)
                << c.entered;
            // The canonical text reads back as the same formula.
            Book again;
            again.SetNumSheets(2);
            again.SetFormulaSRC(1, 4, 4, b.FormulaSRC(1, 4, 4));
            EXPECT_EQ(again.FormulaSRC(1, 4, 4), b.FormulaSRC(1, 4, 4)) << c.entered;
        }
    }
}

// A sheet name with a space is quoted. The result follows later changes on that sheet, and
// removing the sheet turns both the value and the printed reference into #REF!.
TEST(Formulas, SheetQualifiedReferences) {
    Book b;
    b.SetNumSheets(2);
    b.SetSheetName(2, "Crew List");
    b.SetNumberSRC(2, 1, 1, 21);
    b.SetFormulaSRC(1, 1, 1, "='Crew List'!A1*2");
    EXPECT_EQ(b.NumberSRC(1, 1, 1), 42);
    b.SetNumberSRC(2, 1, 1, 1);
    EXPECT_EQ(b.NumberSRC(1, 1, 1), 2);
    EXPECT_EQ(b.FormulaSRC(1, 1, 1), "='Crew List'!A1*2");
    b.SetNumSheets(1);
    EXPECT_EQ(b.TextSRC(1, 1, 1), "#REF!");
    EXPECT_EQ(b.FormulaSRC(1, 1, 1), "=#REF!*2");
}

// A formula copied to another row of its column holds what its text written for that row
// gives: relative rows follow, absolute ones stay, a reference pushed off the sheet reads
// #REF!. Both books then see the same changes of the cells they read.
TEST(Formulas, CopiedFormulaIsItsTextParsedAtTheNewRow) {
    struct Case {
        const char* source; // on row from of column E
        int from, to;
        const char* atTarget; // the text as written for row to
    };
    const std::vector<Case> cases = {
        {"=A3+$B$1*B$2-$C3", 3, 7, "=A7+$B$1*B$2-$C7"},
        {"=SUM(A3:B5)+SUM($A$1:A3)", 3, 5, "=SUM(A5:B7)+SUM($A$1:A5)"},
        {"=SUM(A$9:A3)", 3, 12, "=SUM(A$9:A12)"},
        {"=SUM(A$9:A3)", 3, 1, "=SUM(A1:A$9)"}, // the corners change places
        {"=IF(COUNTA(C8)>0,C8/2,\"\")&Sheet2!B8", 8, 4, "=IF(COUNTA(C4)>0,C4/2,\"\")&Sheet2!B4"},
        {"=A2+$A$1", 3, 1, "=#REF!+$A$1"},
        {"=SUM(A2:A4)", 3, 1, "=SUM(#REF!)"},
        {"=A65535*2", 10, 12, "=#REF!*2"},
        {"=A5", 5, 5, "=A5"},
    };
    // Columns A to C get numbers in rows 1 to 20, with C zero in every third row. Column B of
    // Sheet2 gets texts t1 to t20 for the case that joins text.
    auto fill = [](Book& b) {
        b.SetNumSheets(2);
        for (int r = 1; r <= 20; ++r) {
            b.SetNumberSRC(1, r, 1, r);
            b.SetNumberSRC(1, r, 2, 100 * r);
            b.SetNumberSRC(1, r, 3, r % 3 ? 1000 * r : 0);
            b.SetTextSRC(2, r, 2, QStringLiteral("t%1").arg(r));
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source + QStringLiteral(" to row %1").arg(c.to).toStdString());
        Book copied, parsed;
        fill(copied);
        fill(parsed);
        // A cell reading the target before the formula arrives, and a formula the copy replaces.
        for (Book* b : {&copied, &parsed})
            b->SetFormulaSRC(1, 30, 8, QStringLiteral("=E%1").arg(c.to));
        EXPECT_EQ(describe(copied.value(1, 30, 8)), "0");
        // The target first holds "=C1", so the copy must replace an existing formula and drop its
        // dependency.
        copied.SetFormulaSRC(1, c.to, 5, "=C1");
        copied.SetFormulaSRC(1, c.from, 5, QString::fromUtf8(c.source));
        copied.CopyFormulaSRC(1, c.from, 5, c.to);
        parsed.SetFormulaSRC(1, c.to, 5, QString::fromUtf8(c.atTarget));
        // Worked example: copying from row 3 to row 7 shifts each relative row by 4 (A3 to A7, $C3
        // to $C7), while $B$1 and B$2 stay. Row 3 to row 1 sends A2 to row 0, giving #REF!.
        EXPECT_EQ(copied.FormulaSRC(1, c.to, 5), parsed.FormulaSRC(1, c.to, 5));
        // Three rounds compare both books, then add 7*r+step to every source cell in both. The
        // copied formula must therefore track the same cells as the parsed one, and so must H30
        // through it.
        for (int step = 0; step < 3; ++step) {
            EXPECT_EQ(describe(copied.value(1, c.to, 5)), describe(parsed.value(1, c.to, 5)))
                << "step " << step;
            EXPECT_EQ(describe(copied.value(1, 30, 8)), describe(parsed.value(1, 30, 8)))
                << "step " << step;
            // Every cell the formulas may read changes, in both books alike.
            for (Book* b : {&copied, &parsed})
                for (int r = 1; r <= 20; ++r)
                    for (int col = 1; col <= 3; ++col)
                        b->SetNumberSRC(1, r, col, b->NumberSRC(1, r, col) + 7 * r + step);
        }
    }
    // The source formula stays as it was.
    Book b;
    // Copying from row 3 to row 9 shifts A3 to A9 but keeps $A$1, and the source text is
    // untouched.
    b.SetFormulaSRC(1, 3, 5, "=A3+$A$1");
    b.CopyFormulaSRC(1, 3, 5, 9);
    EXPECT_EQ(b.FormulaSRC(1, 3, 5), "=A3+$A$1");
    EXPECT_EQ(b.FormulaSRC(1, 9, 5), "=A9+$A$1");
    // Only a formula is copied.
    b.SetNumberSRC(1, 4, 5, 1);
    // A number is not copied: the call raises BadArgument, and the target stays empty (type 0).
    try {
        b.CopyFormulaSRC(1, 4, 5, 10);
        ADD_FAILURE() << "copied a number";
    } catch (const sheet::Error& e) {
        EXPECT_EQ(e.number(), sheet::err::BadArgument);
    }
    EXPECT_EQ(b.TypeSRC(1, 10, 5), 0);
    // A target row of 70000 raises rather than being clamped.
    EXPECT_THROW(b.CopyFormulaSRC(1, 3, 5, 70000), sheet::Error);
}

// Each text must raise BadFormula and leave the cell as it was: the number 7 stays and no formula
// text is kept. Empty text and a lone "=" are refused, although text without a leading "=" is
// accepted elsewhere.
TEST(Formulas, MalformedTextRaisesAndKeepsTheCell) {
    const std::vector<const char*> bad = {
        "",       "=",         "=1+",   "=SUM(",       "=(1",  "=\"abc", "=A1:",
        "=IF(1)", "=NOT(1,2)", "=1 2",  "=Nosheet!A1", "=A1)", "=SUM()", "=$FOO(1)",
        "=1A",    "=#BAD!",    "=A1:B", "=ROUND(1)",   "=@A1", "='x",
    };
    for (const char* text : bad) {
        Book b;
        b.SetNumberSRC(1, 1, 1, 7);
        try {
            b.SetFormulaLocalSRC(1, 1, 1, QString::fromUtf8(text));
            ADD_FAILURE() << "accepted " << text;
        } catch (const sheet::Error& e) {
            EXPECT_EQ(e.number(), sheet::err::BadFormula) << text;
        }
        EXPECT_EQ(b.NumberSRC(1, 1, 1), 7) << text;
        EXPECT_EQ(b.FormulaSRC(1, 1, 1), "") << text;
    }
    // Nesting past the limit is refused rather than read with unbounded recursion.
    Book b;
    // 5000 brackets or 5000 signs go past the nesting limit and raise `sheet::Error`.
    EXPECT_THROW(b.SetFormulaSRC(1, 1, 1, "=" + QString(5000, u'(') + "1" + QString(5000, u')')),
                 sheet::Error);
    EXPECT_THROW(b.SetFormulaSRC(1, 1, 1, "=" + QString(5000, u'-') + "1"), sheet::Error);
    // Deep but allowed formulas evaluate and print back.
    QString nested = "1";
    // 150 nested IFs stay within the limit. A2 is empty and equals 0, so every level passes the
    // inner 1 outward.
    for (int i = 0; i < 150; ++i)
        nested = "IF(A2=0," + nested + ",0)";
    QString chain = "A2";
    // 900 additions in a row are not refused as nesting. With A2 empty the sum is 0+900=900.
    for (int i = 0; i < 900; ++i)
        chain += "+1";
    b.SetFormulaSRC(1, 1, 1, "=" + nested);
    EXPECT_EQ(b.NumberSRC(1, 1, 1), 1);
    EXPECT_EQ(b.FormulaSRC(1, 1, 1), "=" + nested);
    b.SetFormulaSRC(1, 1, 1, "=" + chain);
    EXPECT_EQ(b.NumberSRC(1, 1, 1), 900);
}

// Type -1 marks a numeric formula result, including a reference to the empty Z9. Type -2 marks a
// text or error result, even an empty text. `NumberSRC` of a text result gives 0.
TEST(Formulas, TypeAndTextOfFormulaResults) {
    Book b;
    b.SetFormulaSRC(1, 1, 1, "=1+1");
    b.SetFormulaSRC(1, 1, 2, "=\"\"");
    b.SetFormulaSRC(1, 1, 3, "=\"ab\"");
    b.SetFormulaSRC(1, 1, 4, "=1/0");
    b.SetFormulaSRC(1, 1, 5, "=Z9");
    EXPECT_EQ(b.TypeSRC(1, 1, 1), -1);
    EXPECT_EQ(b.TypeSRC(1, 1, 2), -2);
    EXPECT_EQ(b.TypeSRC(1, 1, 3), -2);
    EXPECT_EQ(b.TypeSRC(1, 1, 4), -2);
    EXPECT_EQ(b.TypeSRC(1, 1, 5), -1);
    EXPECT_EQ(b.TextSRC(1, 1, 2), "");
    EXPECT_EQ(b.TextSRC(1, 1, 4), "#DIV/0!");
    EXPECT_EQ(b.NumberSRC(1, 1, 3), 0);
    // A put replaces the formula.
    b.SetNumberSRC(1, 1, 1, 5);
    EXPECT_EQ(b.FormulaSRC(1, 1, 1), "");
    EXPECT_EQ(b.TypeSRC(1, 1, 1), 1);
}

} // namespace
