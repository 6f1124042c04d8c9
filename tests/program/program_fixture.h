#pragma once

#include "../shell/shell_fixture.h"

#include "shell/commands.h"
#include "shell/qp_main.h"

#include <QApplication>
#include <QDialog>
#include <QMap>
#include <QTimer>

#include <functional>
#include <memory>

// Shows lists of texts as texts in failure messages.
inline void PrintTo(const QStringList& texts, std::ostream* os) {
    *os << '"' << texts.join(QStringLiteral("\", \"")).toStdString() << '"';
}

namespace programtest {

// The program as a user meets it: a new program folder, the clock stopped, every window
// registered and the main window started and shown. Windows are opened through the main
// window's menu items and toolbar buttons and driven once they show.
class ProgramTest : public shelltest::ShellTest {
protected:
    void SetUp() override;
    void TearDown() override;

    void menu(shell::MainMenu menu, int index);
    void toolbar(int index);
    // One crew member (adams ann, not a watchkeeper) through the register window with the
    // mouse, for the tests that start from one.
    void registerOne();

    // Every file of the program folder (path relative to it) with a hash of its bytes.
    using Snapshot = QMap<QString, QByteArray>;
    Snapshot snapshot() const;
    // The files added, changed or removed since before, sorted.
    QStringList changedSince(const Snapshot& before) const;

    std::unique_ptr<shell::QpMain> main;
};

// Acts on the modal window of type W once it shows, is active and, by ready, takes input (a
// window may load on its activation with its input off), from inside its own event loop. A
// step that fails leaves the window closed rather than the test waiting.
template <typename W>
void whenShown(std::function<void(W&)> user, std::function<bool(W&)> ready = {}, int tries = 400) {
    QTimer::singleShot(10, [user, ready, tries] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* window = dynamic_cast<W*>(widget); // not every window declares Q_OBJECT
            if (!window || !window->isVisible() || !window->isActiveWindow() ||
                (ready && !ready(*window)))
                continue;
            user(*window);
            if (window->isVisible())
                window->close();
            if (auto* dialog = qobject_cast<QDialog*>(window); dialog && dialog->isVisible())
                dialog->done(QDialog::Rejected);
            return;
        }
        if (tries > 0)
            whenShown<W>(user, ready, tries - 1);
        else
            ADD_FAILURE() << "the window did not open";
    });
}

// What the outside readers see: the text of a PDF, the entry names of an archive.
QString pdfText(const QString& pdf);
QStringList unzipList(const QString& archive);

} // namespace programtest
