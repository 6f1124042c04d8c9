#pragma once

#include "files/list_rule.h"

#include <QString>
#include <QStringList>

#include <vector>

class QButtonGroup;
class QLabel;
class QListWidget;
class QRadioButton;
class QWidget;

namespace files {

// One option button of the export or deletion window.
struct KindOption {
    FileKindId kind;
    QString caption;
    QString tip;
};

// The option buttons, list and listing state that the export and deletion windows share:
// a kind is chosen, its files are listed by the listing rule, one is chosen.
class KindFileList {
public:
    KindFileList(QWidget* parent, const std::vector<KindOption>& options);

    QRadioButton* option(int index) const { return buttons_[std::size_t(index)]; }
    int optionCount() const { return int(buttons_.size()); }
    QListWidget* list() const { return list_; }

    // The kind last chosen (0 at opening), its folder and whether a listing kept a file.
    int listKind() const { return listKind_; }
    QString listFolder() const { return listFolder_; }
    int listReady() const { return listReady_; }
    QString chosenPath() const { return chosenPath_; }

    // Sets option index alone, or none with -1.
    void setOption(int index);
    // Lists the files of option index: true when the kind's pattern found any file (the list
    // is then enabled, with the kept ones and the first selected); false leaves it disabled.
    bool listKind(int index, QStringList& kept);
    // The chosen path: the selected entry of the listing on screen, or empty when it shows
    // none.
    void takeChosen();
    QString selectedName() const;

private:
    std::vector<KindOption> options_;
    std::vector<QRadioButton*> buttons_;
    QListWidget* list_ = nullptr;
    int listKind_ = 0;
    QString listFolder_;
    int listReady_ = 0;
    QString chosenPath_;
};

// Sets a label's text colour from a BGR colour value.
void SetLabelColour(QLabel* label, int bgr);

} // namespace files
