#include "sheet/book_read_ahead.h"

#include "sheet/book.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

namespace sheet {

namespace {
// One reading thread keeps the walk fed on the two cores the program's machines have: the walk's
// own work takes the other. A second one only competed with the walk for them, and held more
// books and more of the allocator's per-thread memory (a three-year crew workbook takes about
// 4 MB): measured, no faster, and 25-40 MB more at a report's Start.
constexpr int kReadingThreads = 1;
// Books read and not yet taken: one, the next, which the thread reads while the walk works on
// the one it took. Measured, a second one waiting made no walk faster and held 6-10 MB more.
constexpr int kBooksAhead = 1;
} // namespace

// A walk's reading of one file: a look when it keeps cells.
std::unique_ptr<Book> BookReadAhead::ReadFor(const QString& path, const LocaleRecord& locale,
                                             const CellsToKeep* cells) {
    return cells ? Book::readLookDetached(path, locale, *cells) : Book::readDetached(path, locale);
}

// The reading threads of one walk (kReadingThreads of them, as many as start) and what they
// share with it.
struct BookReadAhead::Pool {
    enum class State { Waiting, Reading, Done, Passed };
    struct Slot {
        State state = State::Waiting;
        std::unique_ptr<Book> book; // null when the read failed
        int builtBy = -1;
    };
    using Books = std::vector<std::unique_ptr<Book>>;

    Pool(QStringList paths, const LocaleRecord& locale, const CellsToKeep* cells,
         const Probe& probe, int threadCount, int booksAhead)
        : paths_(std::move(paths)), locale_(locale), cells_(cells), probe_(probe),
          ahead_(booksAhead), slots_(size_t(paths_.size())), garbage_(size_t(threadCount)) {
        limit_ = std::min(ahead_, int(paths_.size()));
        // Reserved first: once a thread runs, nothing here can throw but the next one's start.
        threads_.reserve(size_t(threadCount));
        for (int k = 0; k < threadCount; ++k) {
            try {
                if (probe_.startingThread)
                    probe_.startingThread(k);
                threads_.emplace_back([this, k] { run(k); });
            } catch (const std::system_error&) {
                // No more threads to be had: the ones there are read, or the walk itself.
                break;
            }
        }
    }
    ~Pool() {
        {
            const std::lock_guard lock(mutex_);
            stop_ = true;
        }
        work_.notify_all();
        for (std::thread& t : threads_)
            t.join();
    }

    // Waits for the read of index when it is under way and hands its book over (null: the
    // read failed, or it had not begun and the walk reads it itself). The reads before it are
    // passed over and the window moves on.
    std::unique_ptr<Book> takeAt(int first, int index, int& builtBy) {
        std::unique_ptr<Book> read;
        {
            std::unique_lock lock(mutex_);
            for (int i = first; i < index; ++i)
                passOver(i);
            Slot& slot = slots_[size_t(index)];
            if (slot.state != State::Waiting) {
                ready_.wait(lock, [&] { return slot.state == State::Done; });
                read = std::move(slot.book);
                builtBy = slot.builtBy;
            }
            slot.state = State::Passed;
            limit_ = std::min(index + 1 + ahead_, int(paths_.size()));
        }
        work_.notify_all();
        return read;
    }

    // Frees book on the thread that built it.
    void giveBack(std::unique_ptr<Book> book, int builtBy) {
        if (builtBy < 0 || builtBy >= int(threads_.size()))
            return;
        try {
            const std::lock_guard lock(mutex_);
            garbage_[size_t(builtBy)].push_back(std::move(book));
        } catch (const std::bad_alloc&) {
            // Freed here after all.
            return;
        }
        work_.notify_all();
    }

    int threadCount() const { return int(threads_.size()); }

private:
    // Called with the lock held.
    void passOver(int i) {
        Slot& slot = slots_[size_t(i)];
        if (slot.state == State::Done && slot.book)
            garbage_[size_t(slot.builtBy)].push_back(std::move(slot.book));
        // One under way is freed by its reader when it ends.
        slot.state = State::Passed;
    }

    void run(int me) {
        std::unique_lock lock(mutex_);
        for (;;) {
            if (!garbage_[size_t(me)].empty()) {
                Books old = std::move(garbage_[size_t(me)]);
                garbage_[size_t(me)].clear();
                lock.unlock();
                old.clear();
                lock.lock();
                continue;
            }
            if (stop_)
                break;
            while (next_ < limit_ && slots_[size_t(next_)].state != State::Waiting)
                ++next_;
            if (next_ >= limit_) {
                work_.wait(lock);
                continue;
            }
            const int index = next_++;
            slots_[size_t(index)].state = State::Reading;
            const QString path = paths_[index];
            lock.unlock();
            if (probe_.beforeRead)
                probe_.beforeRead(index);
            std::unique_ptr<Book> read;
            try {
                read = ReadFor(path, locale_, cells_);
            } catch (...) {
                // Read again by the walk itself, which names the failure.
                read.reset();
            }
            lock.lock();
            Slot& slot = slots_[size_t(index)];
            if (slot.state == State::Passed) {
                // Passed over while it was read: nobody takes it.
                lock.unlock();
                read.reset();
                lock.lock();
            } else {
                slot.book = std::move(read);
                slot.builtBy = me;
                slot.state = State::Done;
            }
            ready_.notify_all();
            if (probe_.afterRead) {
                lock.unlock();
                probe_.afterRead(index);
                lock.lock();
            }
        }
        // The walk ended: what this thread built and nobody took is freed here.
        Books mine = std::move(garbage_[size_t(me)]);
        for (Slot& slot : slots_)
            if (slot.builtBy == me && slot.book)
                mine.push_back(std::move(slot.book));
        lock.unlock();
        mine.clear();
    }

    const QStringList paths_;
    const LocaleRecord locale_;
    const CellsToKeep* const cells_;
    const Probe probe_;
    const int ahead_;
    std::mutex mutex_;
    std::condition_variable work_;  // the reading threads wait for work
    std::condition_variable ready_; // the walk waits for a read under way
    std::vector<Slot> slots_;
    std::vector<Books> garbage_; // by the thread that built them
    int limit_ = 0;              // reads may begin below this index
    int next_ = 0;               // the next index a reading thread looks at
    bool stop_ = false;
    std::vector<std::thread> threads_;
};

BookReadAhead::BookReadAhead(Book& book, QStringList paths, const CellsToKeep* cells)
    : BookReadAhead(book, std::move(paths), Probe{}, cells) {}

BookReadAhead::BookReadAhead(Book& book, QStringList paths, Probe probe, const CellsToKeep* cells)
    : book_(book), paths_(paths), cells_(cells), locale_(book.locale()), ending_(probe.ending) {
    Q_ASSERT(!book_.readAhead_);
    if (!paths_.isEmpty()) {
        pool_ = std::make_unique<Pool>(std::move(paths), locale_, cells_, probe, kReadingThreads,
                                       kBooksAhead);
        if (pool_->threadCount() == 0)
            pool_.reset();
    }
    // Only now, with nothing left that can fail, does the book read through this walk.
    book_.readAhead_ = this;
}

BookReadAhead::~BookReadAhead() {
    book_.readAhead_ = nullptr;
    if (ending_)
        ending_();
    pool_.reset();
}

int BookReadAhead::threads() const {
    return pool_ ? pool_->threadCount() : 0;
}

void BookReadAhead::read(const QString& path) {
    int builtBy = -1;
    std::unique_ptr<Book> fresh = take(path, builtBy);
    const bool readAhead = fresh != nullptr;
    if (!readAhead) {
        // Throws when the file cannot be read: the book stays as it was.
        fresh = ReadFor(path, book_.locale(), cells_);
        builtBy = -1;
    }
    book_.takeRead(*fresh);
    if (readAhead)
        ++taken_;
    // fresh now holds the contents given up: they go back to the thread that built them.
    const int oldBuilder = heldFrom_;
    heldFrom_ = builtBy;
    if (pool_)
        pool_->giveBack(std::move(fresh), oldBuilder);
}

std::unique_ptr<Book> BookReadAhead::take(const QString& path, int& builtBy) {
    builtBy = -1;
    if (!pool_)
        return nullptr;
    int at = next_;
    while (at < int(paths_.size()) && paths_[at] != path)
        ++at;
    if (at >= int(paths_.size()))
        return nullptr;
    std::unique_ptr<Book> read = pool_->takeAt(next_, at, builtBy);
    next_ = at + 1;
    if (!read)
        return nullptr;
    const LocaleRecord& now = book_.locale();
    const bool sameLocale = now.listSeparator == locale_.listSeparator &&
                            now.decimalSeparator == locale_.decimalSeparator &&
                            now.dateOrder == locale_.dateOrder &&
                            now.dateSeparator == locale_.dateSeparator;
    if (!sameLocale || !read->Stamp().Unchanged()) {
        pool_->giveBack(std::move(read), builtBy);
        builtBy = -1;
        return nullptr;
    }
    return read;
}

} // namespace sheet
