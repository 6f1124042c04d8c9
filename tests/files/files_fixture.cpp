/*
 * Test helpers for the files tests. A fixture starts the program with the interrupted-restore
 * finisher installed and writes department files as one-cell workbooks. The unzip tool is run to
 * list and extract archive entries, and libzip writes archives entry by entry. A watchdog thread
 * ends the process on a hang, and a scope drops root's permission-override capabilities for the
 * calling thread. Further helpers plant, classify, remove and describe special filesystem entries,
 * and click through list widgets the way a user would.
 */
#include "files_fixture.h"

#include "files/backup/crew_restore.h"
#include "shell/restore_recovery.h"

#include "files/import/import_window.h"
#include "sheet/book.h"
#include "shell/program_state.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QTest>

#include <zip.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <linux/capability.h>
#include <mutex>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace filestest {

void FilesTest::SetUp() {
    ShellTest::SetUp();
    // The finisher is registered before startUp runs, so that this start can already act on a
    // restore marker.
    shell::SetInterruptedRestoreFinisher(files::FinishInterruptedRestoreAtStart);
    lib::MessageScript boxes;
    ASSERT_EQ(startUp(), shell::StartupResult::Ok);
    // mkpath also creates missing parents, and it succeeds when the folder already exists.
    QDir().mkpath(desktopPath());
}

QString FilesTest::desktopPath() const {
    return shell::state().DesktopPath;
}

void FilesTest::writeMarkedBook(const QString& path, const QString& marker) {
    sheet::Book book;
    book.SetTextSRC(1, 1, 1, marker);
    writeBook(book, path);
}

QString FilesTest::markerOf(const QString& path) {
    sheet::Book book;
    // Any exception from Read becomes "<unreadable>", so a comparison of markers fails on a broken
    // file instead of aborting the test; cell (1,1,1) is the one writeMarkedBook fills.
    try {
        book.Read(path);
    } catch (...) {
        return QStringLiteral("<unreadable>");
    }
    return book.TextSRC(1, 1, 1);
}

QString FilesTest::calcFile(const QString& name, const QString& marker) {
    writeMarkedBook(calcPath() + name, marker);
    return calcPath() + name;
}

QByteArray ColourFileBytes(const QString& marker) {
    // With seed 0 fixed, the same marker always yields the same bytes: a number of at most six
    // digits (hash modulo 1000000), then CRLF, "0" and CRLF.
    return QByteArray::number(qHash(marker, 0) % 1000000) + "\r\n0\r\n";
}

void FilesTest::writeDeptFiles(const QString& marker) {
    writeMarkedBook(registerPath(), QStringLiteral("register ") + marker);
    writeMarkedBook(ranksPath(), QStringLiteral("ranks ") + marker);
    writeBytes(colourPath(), ColourFileBytes(marker));
}

QString FilesTest::registerPath() const {
    return dataPath() + shell::state().CrewFileName;
}

QString FilesTest::ranksPath() const {
    return calcPath() + shell::state().CrewRanksFileName;
}

QString FilesTest::colourPath() const {
    return calcPath() + QStringLiteral("TBarColor.txt");
}

QStringList FilesTest::unzipList(const QString& archive) {
    QProcess unzip;
    // -Z1 makes unzip print one entry name per line. waitForFinished waits at most 30 s by
    // default, and if unzip cannot be run the list comes back empty.
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-Z1"), archive});
    unzip.waitForFinished();
    const QString out = QString::fromUtf8(unzip.readAllStandardOutput());
    return out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QByteArray FilesTest::unzipEntry(const QString& archive, const QString& entry) {
    QProcess unzip;
    // -p writes the entry's bytes to standard output and creates no files.
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), archive, entry});
    unzip.waitForFinished();
    return unzip.readAllStandardOutput();
}

void WriteRawArchive(const QString& path,
                     const std::vector<std::pair<QString, QByteArray>>& entries, bool stored) {
    int code = 0;
    zip_t* archive =
        zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(archive, nullptr);
    for (const auto& [name, bytes] : entries) {
        // A freep of 0 tells libzip not to free the buffer; libzip reads it only at zip_close, so
        // the caller's entries must outlive the call, which the const reference parameter ensures.
        zip_source_t* source =
            zip_source_buffer(archive, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        const zip_int64_t index = zip_file_add(archive, name.toUtf8().constData(), source, 0);
        ASSERT_GE(index, 0) << name.toStdString();
        // Without this, libzip picks its default compression for the entry.
        if (stored)
            zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_STORE, 0);
    }
    // zip_close is where libzip writes the archive, so a failure to write shows up here.
    ASSERT_EQ(zip_close(archive), 0);
}

// The guard and its thread share Watch; finished is read and written only under mutex.
struct HangGuard::Watch {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    std::thread thread;
};

HangGuard::HangGuard(const QString& what, int seconds) : watch_(std::make_unique<Watch>()) {
    Watch* watch = watch_.get();
    const std::string name = what.toStdString();
    // The thread holds a raw Watch pointer. The destructor joins the thread before watch_ frees
    // Watch.
    watch->thread = std::thread([watch, name, seconds] {
        std::unique_lock<std::mutex> lock(watch->mutex);
        // With a predicate, wait_for returns false only when the time has run out and finished is
        // still false; spurious wakeups are checked again.
        if (!watch->done.wait_for(lock, std::chrono::seconds(seconds),
                                  [watch] { return watch->finished; })) {
            std::fprintf(stderr, "HUNG for %d s: %s\n", seconds, name.c_str());
            std::fflush(stderr);
            // _Exit runs no destructors or atexit handlers, so a main thread stuck elsewhere
            // cannot hold up the exit.
            std::_Exit(3);
        }
    });
}

HangGuard::~HangGuard() {
    {
        // finished is set under the lock so the waiting thread's predicate sees it; the notify
        // comes after the lock is released.
        const std::lock_guard<std::mutex> lock(watch_->mutex);
        watch_->finished = true;
    }
    watch_->done.notify_one();
    watch_->thread.join();
}

namespace {

// Both capability numbers are below 32, so both bits lie in data[0].
constexpr unsigned kOverrideCapabilities = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

bool setOverride(bool on) {
    // Version 3 uses two data structs, 64 bits in all. A pid of 0 names the calling thread, and
    // Linux keeps capabilities per thread.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (::syscall(SYS_capget, &header, data) != 0)
        return false;
    // Only permitted bits are raised, since capset refuses an effective set outside the permitted
    // one.
    if (on)
        data[0].effective |= kOverrideCapabilities & data[0].permitted;
    else
        data[0].effective &= ~kOverrideCapabilities;
    return ::syscall(SYS_capset, &header, data) == 0;
}

} // namespace

WithoutPermissionOverride::WithoutPermissionOverride() {
    // A user other than root counts as active at once; dropped_ stays false, so the destructor
    // restores nothing.
    if (::geteuid() != 0) {
        active_ = true;
        return;
    }
    // If capset fails, active_ stays false and the destructor restores nothing.
    dropped_ = setOverride(false);
    active_ = dropped_;
}

WithoutPermissionOverride::~WithoutPermissionOverride() {
    if (dropped_)
        setOverride(true);
}

const std::vector<HostileKind>& HostileKinds() {
    static const std::vector<HostileKind> kinds = {
        {Hostile::DeviceLink, "link to a device node"},
        {Hostile::Pipe, "named pipe"},
        {Hostile::Socket, "socket"},
        {Hostile::DanglingLink, "link that points nowhere"},
        {Hostile::FolderLink, "link to a folder outside"},
        {Hostile::Folder, "folder"},
    };
    return kinds;
}

namespace {

// The zeroed address leaves a terminating zero after the copied path, which is why a path of
// sun_path's size or longer is refused. bind creates the socket entry on disk, and closing the
// descriptor leaves that entry in place.
bool makeSocket(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    sockaddr_un address{};
    if (std::size_t(native.size()) >= sizeof(address.sun_path))
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, native.constData(), std::size_t(native.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

} // namespace

bool PlantHostile(Hostile kind, const QString& path, const QString& outside,
                  const QString& missingTarget) {
    const QByteArray native = QFile::encodeName(path);
    switch (kind) {
    case Hostile::DeviceLink: {
        // The null device's numbers: should anything write to it, nothing is kept.
        const QString device = outside + QStringLiteral("/device");
        struct stat st {};
        // An existing entry named device is reused, so planting twice with the same outside works;
        // mknod needs privilege, and without it the kind is reported as not made.
        if (::lstat(QFile::encodeName(device).constData(), &st) != 0 &&
            ::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
            return false;
        return QFile::link(device, path);
    }
    case Hostile::Pipe:
        return ::mkfifo(native.constData(), 0666) == 0;
    case Hostile::Socket:
        return makeSocket(path);
    case Hostile::DanglingLink:
        return QFile::link(missingTarget, path);
    case Hostile::FolderLink:
        return QFile::link(outside, path);
    case Hostile::Folder:
        // The inner folder makes the planted folder non-empty.
        return QDir().mkdir(path) && QDir().mkdir(path + QStringLiteral("/inside"));
    }
    // This is reached only for a value outside the enum's listed kinds.
    return false;
}

void RemoveEntry(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    // lstat examines a link itself, not its target; a path with nothing there is left alone.
    if (::lstat(native.constData(), &st) != 0)
        return;
    if (S_ISDIR(st.st_mode))
        QDir(path).removeRecursively();
    else
        ::unlink(native.constData());
}

QString EntryKind(const QString& path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return QString();
    if (S_ISREG(st.st_mode))
        return QStringLiteral("file");
    if (S_ISDIR(st.st_mode))
        return QStringLiteral("folder");
    if (S_ISLNK(st.st_mode))
        return QStringLiteral("link");
    if (S_ISFIFO(st.st_mode))
        return QStringLiteral("pipe");
    if (S_ISSOCK(st.st_mode))
        return QStringLiteral("socket");
    // Any remaining type, such as a character or block device, is reported as "device".
    return QStringLiteral("device");
}

// Keys are full paths, so the map sorts them. A regular file of mode 0100644 holding "abc" is
// described as "file 100644 abc". Recursion follows only entries that lstat sees as folders, so
// linked folders are never entered.
std::map<QString, QByteArray> DescribeTree(const QString& folder) {
    std::map<QString, QByteArray> tree;
    const QDir dir(folder);
    for (const QString& name :
         dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        const QString path = dir.filePath(name);
        const QString kind = EntryKind(path);
        struct stat st {};
        ::lstat(QFile::encodeName(path).constData(), &st);
        QByteArray description = kind.toUtf8() + ' ' + QByteArray::number(st.st_mode, 8);
        if (kind == QStringLiteral("file")) {
            QFile file(path);
            if (file.open(QIODevice::ReadOnly))
                description += ' ' + file.readAll();
        } else if (kind == QStringLiteral("link"))
            description += ' ' + QFile::encodeName(QFile::symLinkTarget(path));
        else if (kind == QStringLiteral("device"))
            description += ' ' + QByteArray::number(qulonglong(st.st_rdev));
        tree[path] = description;
        if (kind == QStringLiteral("folder")) {
            const auto inner = DescribeTree(path);
            tree.insert(inner.begin(), inner.end());
        }
    }
    return tree;
}

void BrowseImportTo(files::Import& window, const QString& path) {
    auto* dirs = window.findChild<QListWidget*>(QStringLiteral("dirSelDir"));
    ASSERT_NE(dirs, nullptr);
    // Each click on the ".." item at row 0 goes up one folder until the root is reached; the
    // ASSERT ends the helper early if row 0 is not "..".
    while (window.folder() != QStringLiteral("/")) {
        ASSERT_EQ(dirs->item(0)->text(), "..");
        QTest::mouseClick(dirs->viewport(), Qt::LeftButton, {},
                          dirs->visualItemRect(dirs->item(0)).center());
    }
    // For "/tmp/x", this clicks "tmp" and then "x". The final exact comparison expects an absolute
    // path without a trailing slash.
    for (const QString& part : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        const QList<QListWidgetItem*> items = dirs->findItems(part, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << part.toStdString();
        QTest::mouseClick(dirs->viewport(), Qt::LeftButton, {},
                          dirs->visualItemRect(items.first()).center());
    }
    ASSERT_EQ(window.folder(), path);
}

// All three events go to the viewport at the centre of the one item with exactly that text.
void DoubleClickItem(QListWidget* list, const QString& text) {
    const QList<QListWidgetItem*> items = list->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1) << text.toStdString();
    const QPoint at = list->visualItemRect(items.first()).center();
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

} // namespace filestest
