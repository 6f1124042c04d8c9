/*
 * Checks the warning dialog that reports non-conformance found in a crew rest report.
 * WarnRptSubject picks the dialog's third line from a source number and the header strip: source 1
 * gives the crew member's names, source 2 gives a month workbook file name, and source 0 gives an
 * empty string. The fixture fills the header strip and the shared program state that both kinds of
 * subject are built from. OpenWarnRpt blocks in a modal dialog, so the tests act on the dialog
 * from inside that loop with a polling timer.
 */
#include "../shell/shell_fixture.h"

#include "lib/clock.h"
#include "sheet/book.h"
#include "shell/program_state.h"
#include "workhours/warn_report/warn_rpt.h"
#include "workhours/warn_report/warn_text.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

using workhours::WarnRpt;

class WarnRptTest : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The trailing and leading blanks stay as written, so the expected subject has four
        // blanks: one from each name plus the two put between them.
        header.SetTextSRC(1, 1, 5, QStringLiteral("Van der BERG "));
        header.SetTextSRC(1, 1, 29, QStringLiteral(" john"));
        shell::ProgramState& s = shell::state();
        // These state fields build the source-2 subject: the tag, ShownMonth's upper-case name and
        // CurYear.
        s.ShipFileTag = QStringLiteral("TARVORodiZudoDk");
        s.MonthNameUC[11] = QStringLiteral("NOVEMBER");
        s.ShownMonth = 11;
        s.CurYear = 2011;
    }
    sheet::Book header;
};

TEST_F(WarnRptTest, ThirdLineNamesTheCrewMemberOrTheMonthFile) {
    struct Case {
        int source;
        QString expected;
    };
    const Case cases[] = {
        // Names as they stand in the header strip, two blanks between.
        {1, QStringLiteral("Van der BERG    john")},
        // The month workbook's file as a Start today (the 7th) names it.
        {2, QStringLiteral("TARVORodiZudoDk-07_NOVEMBER_2011.xls")},
        {0, QString()},
    };
    // The clock is fixed on 7 December, so the day part "07" comes from the clock while the month
    // name comes from ShownMonth, which is November.
    lib::SetClockForTests(QDateTime(QDate(2011, 12, 7), QTime(9, 0)));
    for (const Case& c : cases)
        EXPECT_EQ(workhours::WarnRptSubject(c.source, &header), c.expected) << c.source;
    // The file its Start named, whatever the day now.
    EXPECT_EQ(workhours::WarnRptSubject(2, &header,
                                        QStringLiteral("TARVORodiZudoDk-06_NOVEMBER_2011.xls")),
              "TARVORodiZudoDk-06_NOVEMBER_2011.xls");
    lib::ResetClockForTests();
}

TEST_F(WarnRptTest, ShowsItsLinesAndClosesByItsButton) {
    for (int source : {1, 2}) {
        shell::state().WarnRptSource = source;
        QStringList seen;
        bool closed = false;
        // OpenWarnRpt runs a modal loop. This 5 ms timer fires inside that loop, stops itself once
        // the dialog is active, reads its six lines and clicks Exit. closed shows this happened
        // before OpenWarnRpt returned.
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* w = qobject_cast<WarnRpt*>(QApplication::activeModalWidget());
            if (!w)
                return;
            poll.stop();
            for (int i = 0; i < 6; ++i)
                seen << w->line(i)->text();
            // The exit button shows no text, only a tooltip.
            EXPECT_TRUE(w->exitButton()->text().isEmpty());
            EXPECT_TRUE(w->exitButton()->toolTip().contains(QStringLiteral("Exit to Windows")));
            QTest::mouseClick(w->exitButton(), Qt::LeftButton);
            closed = true;
        });
        poll.start();
        workhours::OpenWarnRpt(&header, nullptr, nullptr);
        ASSERT_TRUE(closed);
        ASSERT_EQ(seen.size(), 6);
        EXPECT_EQ(seen[0], QStringLiteral("WARNING !!"));
        EXPECT_EQ(seen[1], QStringLiteral("Current Crew Rest Report"));
        EXPECT_EQ(seen[2], workhours::WarnRptSubject(source, &header));
        EXPECT_EQ(seen[3], QStringLiteral("periods of Non-Conformance found !!"));
        EXPECT_EQ(seen[4], QStringLiteral("Therefore You Must"));
        EXPECT_EQ(seen[5], QStringLiteral("return to Edit Table in order to correct Error(s)"));
    }
}

TEST_F(WarnRptTest, ALongSubjectWrapsInsideItsLine) {
    shell::state().WarnRptSource = 1;
    header.SetTextSRC(1, 1, 5, QString(60, u'W'));
    WarnRpt w(&header);
    EXPECT_TRUE(w.line(2)->wordWrap());
    EXPECT_LE(w.line(2)->geometry().right(), w.width());
}

} // namespace
