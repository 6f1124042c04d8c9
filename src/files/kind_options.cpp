#include "files/kind_options.h"

#include <QLabel>
#include <QListWidget>
#include <QRadioButton>

namespace files {

KindFileList::KindFileList(QWidget* parent, const std::vector<KindOption>& options)
    : options_(options) {
    for (std::size_t i = 0; i < options_.size(); ++i) {
        auto* button = new QRadioButton(options_[i].caption, parent);
        button->setObjectName(QStringLiteral("optOpenFile%1").arg(i));
        button->setToolTip(QStringLiteral("Click to\n") + options_[i].tip);
        // The window clears every option after each attempt, which a group would refuse.
        button->setAutoExclusive(false);
        buttons_.push_back(button);
    }
    list_ = new QListWidget(parent);
    list_->setObjectName(QStringLiteral("List1"));
    listFolder_ = KindListingOf(FileKindId::Calc).folder;
}

void KindFileList::setOption(int index) {
    for (int i = 0; i < optionCount(); ++i)
        buttons_[std::size_t(i)]->setChecked(i == index);
}

bool KindFileList::listKind(int index, QStringList& kept) {
    const FileKindId kind = options_[std::size_t(index)].kind;
    listKind_ = index;
    listFolder_ = KindListingOf(kind).folder;
    setOption(index);
    const KindFiles files = ListKindFiles(kind);
    list_->clear();
    kept = files.kept;
    if (files.found.isEmpty()) {
        list_->setEnabled(false);
        return false;
    }
    list_->setEnabled(true);
    list_->addItems(files.kept);
    if (list_->count() > 0) {
        list_->setCurrentRow(0);
        list_->item(0)->setSelected(true);
        list_->setFocus();
        listReady_ = 1;
    }
    return true;
}

void KindFileList::takeChosen() {
    // Only an entry of the listing on screen is acted on: a path chosen from an earlier
    // listing, perhaps of another kind, must never stand in when this one shows nothing.
    chosenPath_.clear();
    const QString name = selectedName();
    if (listReady_ == 1 && list_->isEnabled() && !name.isEmpty())
        chosenPath_ = listFolder_ + name;
}

QString KindFileList::selectedName() const {
    const QList<QListWidgetItem*> selected = list_->selectedItems();
    if (!selected.isEmpty())
        return selected.first()->text();
    return list_->currentItem() ? list_->currentItem()->text() : QString();
}

void SetLabelColour(QLabel* label, int bgr) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(bgr & 255, (bgr >> 8) & 255, (bgr >> 16) & 255));
    label->setPalette(palette);
}

} // namespace files
