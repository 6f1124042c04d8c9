#include "office_pdf.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace reporttest {

namespace {
QString OfficeProgram() {
    for (const char* name : {"soffice", "libreoffice"}) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!path.isEmpty())
            return path;
    }
    return {};
}

QString Run(const QString& program, const QStringList& args, int timeoutMs) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Marks the words of a page drawn short of their box: a word's last quarter carries no dark
// pixel on the page rendered at 2 pixels a point.
void MarkInk(const QString& pdf, int page, std::vector<PrintedWord>& words) {
    constexpr double kScale = 2.0;
    QTemporaryDir dir;
    const QString prefix = dir.filePath(QStringLiteral("page"));
    const QString n = QString::number(page);
    Run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-gray"), QStringLiteral("-png"), QStringLiteral("-singlefile"),
         QStringLiteral("-r"), QString::number(72 * kScale), QStringLiteral("-f"), n,
         QStringLiteral("-l"), n, pdf, prefix},
        60000);
    const QImage image(prefix + QStringLiteral(".png"));
    if (image.isNull()) {
        for (PrintedWord& w : words)
            w.drawnShort = true; // nothing seen drawn: nothing taken as whole
        return;
    }
    for (PrintedWord& w : words) {
        const QRect box = QRectF(w.box.topLeft() * kScale, w.box.size() * kScale).toRect();
        const int x1 = std::max(0, box.right() - std::max(2, box.width() / 4));
        const int x2 = std::min(image.width() - 1, box.right());
        const int y1 = std::max(0, box.top()), y2 = std::min(image.height() - 1, box.bottom());
        bool ink = false;
        for (int y = y1; y <= y2 && !ink; ++y)
            for (int x = x1; x <= x2 && !ink; ++x)
                ink = qGray(image.pixel(x, y)) < 160;
        w.drawnShort = !ink;
    }
}

} // namespace

// The text and the words of each page of a PDF; empty when there is none.
OfficePrint PdfPrintOf(const QString& pdf, PrintInk ink) {
    if (!QFileInfo::exists(pdf))
        return {};
    OfficePrint print;
    print.pages = PdfPages(pdf);
    print.words.resize(std::size_t(print.pages.size()));
    // level page par block line word left top width height conf text; level 5 is a word.
    const QString tsv =
        Run(QStringLiteral("pdftotext"), {QStringLiteral("-tsv"), pdf, QStringLiteral("-")}, 60000);
    for (const QString& line : tsv.split(QLatin1Char('\n'))) {
        const QStringList f = line.split(QLatin1Char('\t'));
        if (f.size() < 12 || f[0] != u"5")
            continue;
        const int page = f[1].toInt();
        if (page < 1 || page > int(print.words.size()))
            continue;
        print.words[std::size_t(page - 1)].push_back(
            {f[11], QRectF(f[6].toDouble(), f[7].toDouble(), f[8].toDouble(), f[9].toDouble())});
    }
    if (ink == PrintInk::Checked)
        for (std::size_t p = 0; p < print.words.size(); ++p)
            MarkInk(pdf, int(p + 1), print.words[p]);
    return print;
}

QStringList PdfPages(const QString& pdf) {
    const QString text = Run(QStringLiteral("pdftotext"),
                             {QStringLiteral("-layout"), pdf, QStringLiteral("-")}, 60000);
    QStringList pages = text.split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

bool OutsideCheckersRun() {
    return !qEnvironmentVariableIsSet("TARVOREST_NO_OUTSIDE_CHECKERS");
}

bool OfficeAvailable() {
    if (!OutsideCheckersRun())
        return false;
    // A run that has the papers printed by another build of the same sources may leave them out:
    // they are the same files, and LibreOffice takes seconds to start.
    if (qEnvironmentVariableIsSet("TARVOREST_NO_OFFICE_PAGES"))
        return false;
    return !OfficeProgram().isEmpty();
}

QStringList OfficePages(const QString& xlsPath) {
    return OfficePrintOf(xlsPath).pages;
}

OfficePrint OfficePrintOf(const QString& xlsPath, PrintInk ink) {
    return OfficePrintsOf({xlsPath}, ink).front();
}

std::vector<OfficePrint> OfficePrintsOf(const QStringList& xlsPaths, PrintInk ink) {
    std::vector<OfficePrint> prints(std::size_t(xlsPaths.size()));
    const QString office = OfficeProgram();
    // One profile for the whole test program, made at its first print and kept for the next
    // ones, never shared with another program: two running at once would wait for each other.
    static QTemporaryDir profileDir;
    QTemporaryDir dir;
    if (office.isEmpty() || !profileDir.isValid() || !dir.isValid() || xlsPaths.isEmpty())
        return prints;
    // Copies under names of their own, as two papers may share a file name.
    QStringList args{
        QStringLiteral("-env:UserInstallation=") +
            QUrl::fromLocalFile(profileDir.filePath(QStringLiteral("profile"))).toString(),
        QStringLiteral("--headless"),
        QStringLiteral("--convert-to"),
        QStringLiteral("pdf"),
        QStringLiteral("--outdir"),
        dir.path()};
    for (qsizetype k = 0; k < xlsPaths.size(); ++k) {
        const QString copy = dir.filePath(QStringLiteral("paper%1.xls").arg(k + 1));
        if (!QFile::copy(xlsPaths[k], copy))
            return prints;
        args << copy;
    }
    Run(office, args, 180000 + 30000 * int(xlsPaths.size()));
    for (qsizetype k = 0; k < xlsPaths.size(); ++k)
        prints[std::size_t(k)] =
            PdfPrintOf(dir.filePath(QStringLiteral("paper%1.pdf").arg(k + 1)), ink);
    return prints;
}

bool PrintedWhole(const std::vector<PrintedWord>& page, const QString& text) {
    const QStringList want = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (want.isEmpty())
        return false;
    constexpr double kLine = 1.0, kGap = 1.0; // points
    for (std::size_t i = 0; i < page.size(); ++i) {
        if (page[i].text != want.first())
            continue;
        const double y = page[i].box.top();
        // The text's words, in order along the line.
        std::vector<std::size_t> run{i};
        for (qsizetype k = 1; k < want.size(); ++k) {
            std::size_t next = page.size();
            for (std::size_t j = 0; j < page.size(); ++j) {
                const PrintedWord& w = page[j];
                if (w.text == want[k] && std::abs(w.box.top() - y) < kLine &&
                    w.box.left() >= page[run.back()].box.right() &&
                    (next == page.size() || w.box.left() < page[next].box.left()))
                    next = j;
            }
            if (next == page.size())
                break;
            run.push_back(next);
        }
        if (run.size() != std::size_t(want.size()) ||
            std::any_of(run.begin(), run.end(), [&](std::size_t j) { return page[j].drawnShort; }))
            continue;
        const double x1 = page[run.front()].box.left(), x2 = page[run.back()].box.right();
        bool clear = true;
        for (std::size_t j = 0; j < page.size() && clear; ++j) {
            if (std::find(run.begin(), run.end(), j) != run.end())
                continue;
            const QRectF& b = page[j].box;
            if (std::abs(b.top() - y) < kLine && b.right() > x1 - kGap && b.left() < x2 + kGap)
                clear = false;
        }
        if (clear)
            return true;
    }
    return false;
}

bool PrintedWrapped(const std::vector<PrintedWord>& page, const QString& text) {
    const QStringList want = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (want.isEmpty())
        return false;
    constexpr double kLine = 1.0, kIndent = 2.0; // points
    const auto overlapped = [&](std::size_t j) {
        // Boxes of lines set close overlap a little at their tops and bottoms.
        const QRectF& b = page[j].box;
        const QRectF inner = b.adjusted(0.5, b.height() / 4, -0.5, -b.height() / 4);
        for (std::size_t k = 0; k < page.size(); ++k)
            if (k != j && page[k].box.intersects(inner))
                return true;
        return false;
    };
    for (std::size_t i = 0; i < page.size(); ++i) {
        if (page[i].text != want.first())
            continue;
        const double left = page[i].box.left();
        std::vector<std::size_t> run{i};
        for (qsizetype k = 1; k < want.size(); ++k) {
            const QRectF& last = page[run.back()].box;
            // The next word on the same line, else the first on the next line the text takes.
            std::size_t next = page.size();
            for (std::size_t j = 0; j < page.size(); ++j) {
                const QRectF& b = page[j].box;
                if (std::abs(b.top() - last.top()) < kLine && b.left() >= last.right() - kLine &&
                    (next == page.size() || b.left() < page[next].box.left()))
                    next = j;
            }
            if (next == page.size() || page[next].text != want[k]) {
                next = page.size();
                for (std::size_t j = 0; j < page.size(); ++j) {
                    const QRectF& b = page[j].box;
                    if (b.top() > last.top() + kLine && std::abs(b.left() - left) < kIndent &&
                        (next == page.size() || b.top() < page[next].box.top()))
                        next = j;
                }
                if (next == page.size() || page[next].text != want[k] ||
                    page[next].box.top() > last.bottom() + last.height())
                    break;
            }
            run.push_back(next);
        }
        if (run.size() == std::size_t(want.size()) &&
            std::none_of(run.begin(), run.end(),
                         [&](std::size_t j) { return page[j].drawnShort || overlapped(j); }))
            return true;
    }
    return false;
}

} // namespace reporttest
