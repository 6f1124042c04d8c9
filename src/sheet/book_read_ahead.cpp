#include "sheet/book_read_ahead.h"

#include "sheet/book.h"

#include <QThread>

#include <algorithm>
#include <system_error>

namespace sheet {

namespace {
// Reads in flight at once: enough to keep the walk fed on two cores, few enough to keep the
// memory of the books waiting small (a three-year crew workbook takes about 6 MB).
int readsAhead() {
    return std::clamp(QThread::idealThreadCount(), 2, 4);
}
} // namespace

BookReadAhead::BookReadAhead(Book& book, QStringList paths)
    : book_(book), paths_(std::move(paths)), locale_(book.locale()), owner_(book.thread()),
      ahead_(readsAhead()) {
    Q_ASSERT(!book_.readAhead_);
    book_.readAhead_ = this;
    reads_.reserve(size_t(paths_.size()));
    launchUpTo(ahead_);
}

BookReadAhead::~BookReadAhead() {
    book_.readAhead_ = nullptr;
    for (std::future<Result>& read : reads_)
        if (read.valid())
            read.wait();
}

void BookReadAhead::launchUpTo(int end) {
    end = std::min(end, int(paths_.size()));
    while (!cannotLaunch_ && int(reads_.size()) < end) {
        const QString path = paths_[int(reads_.size())];
        auto read = [path, locale = locale_, owner = owner_,
                     garbage = std::move(garbage_)]() mutable {
            garbage.reset();
            Result result;
            try {
                result.book = Book::readDetached(path, locale);
                result.book->moveToThread(owner);
            } catch (...) {
                // Read again by the walk itself, which names the failure.
                result.book.reset();
            }
            return result;
        };
        try {
            reads_.push_back(std::async(std::launch::async, std::move(read)));
        } catch (const std::system_error&) {
            // No thread to be had: the walk reads the rest itself.
            cannotLaunch_ = true;
        }
    }
}

std::unique_ptr<Book> BookReadAhead::take(const QString& path) {
    int at = next_;
    while (at < int(paths_.size()) && paths_[at] != path)
        ++at;
    if (at >= int(paths_.size()))
        return nullptr;
    launchUpTo(at + 1);
    // Reads passed over are let go: nothing waits on them any more.
    for (int i = next_; i < at && i < int(reads_.size()); ++i)
        if (reads_[size_t(i)].valid())
            reads_[size_t(i)].get();
    next_ = at + 1;
    launchUpTo(next_ + ahead_);
    if (at >= int(reads_.size()))
        return nullptr;
    std::unique_ptr<Book> read = reads_[size_t(at)].get().book;
    if (!read || !read->Stamp().Unchanged())
        return nullptr;
    const LocaleRecord& now = book_.locale();
    if (now.listSeparator != locale_.listSeparator ||
        now.decimalSeparator != locale_.decimalSeparator || now.dateOrder != locale_.dateOrder ||
        now.dateSeparator != locale_.dateSeparator)
        return nullptr;
    return read;
}

void BookReadAhead::dispose(Sheets sheets) {
    if (!garbage_)
        garbage_ = std::make_shared<Sheets>();
    for (auto& sheet : sheets)
        garbage_->push_back(std::move(sheet));
}

} // namespace sheet
