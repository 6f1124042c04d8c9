#pragma once

#include "shell/window_registry.h"

#include <QApplication>
#include <QString>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace programtest {

// Types text key by key into whichever widget has the focus at each key, as a user would.
inline void Type(const QString& text) {
    for (QChar ch : text) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << "typing " << text.toStdString();
        QTest::keyClick(focus, ch.toLatin1());
    }
}

// The name of the control with the focus; a spin box's own text field stands for the spin box.
inline QString FocusName() {
    const QWidget* focus = QApplication::focusWidget();
    while (focus && focus->objectName().isEmpty() && focus->parentWidget())
        focus = focus->parentWidget();
    return focus ? focus->objectName() : QStringLiteral("(none)");
}

// Every window the main window opens.
inline constexpr shell::ProgramWindow kEveryProgramWindow[] = {
    shell::ProgramWindow::Export,       shell::ProgramWindow::Delete,
    shell::ProgramWindow::ReCreateDB,   shell::ProgramWindow::CrewDept,
    shell::ProgramWindow::ZipBkupFiles, shell::ProgramWindow::SaveWorkXL,
    shell::ProgramWindow::ShipLB,       shell::ProgramWindow::Import,
    shell::ProgramWindow::CrewInfo,     shell::ProgramWindow::f1CrewDB,
    shell::ProgramWindow::TblWorkHours, shell::ProgramWindow::PrintWorkRpt,
    shell::ProgramWindow::ViewCrewWork, shell::ProgramWindow::WorkHrsTbl,
    shell::ProgramWindow::WorkHrsRpt,   shell::ProgramWindow::QWrkErrors,
    shell::ProgramWindow::Calendar,     shell::ProgramWindow::Calculator,
    shell::ProgramWindow::About,
};

} // namespace programtest
