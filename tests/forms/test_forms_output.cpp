// The template folder the build writes, and the writer behind it.
#include "book_compare.h"

#include "forms/template_registry.h"
#include "forms/template_writer.h"

#include "sheet/book.h"
#include "sheet/error.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// For each registered template, the file must exist, read back as the program's own file type, and
// hold the same cells as a book built fresh by that entry's builder.
void ExpectFolderHoldsEveryTemplate(const QString& folder) {
    for (const auto& entry : forms::TemplateEntries()) {
        const QString path = QDir(folder).filePath(QString::fromLatin1(entry.fileName));
        ASSERT_TRUE(QFile::exists(path)) << path.toStdString();
        sheet::Book read;
        ASSERT_EQ(read.Read(path), sheet::kFileTypeOwn) << entry.fileName;
        sheet::Book built;
        entry.build(built);
        forms_test::ExpectSameCells(built, read, entry.fileName);
    }
}

TEST(BuiltFormsFolder, HoldsEveryTemplateAndEachReadsBack) {
    ExpectFolderHoldsEveryTemplate(QStringLiteral(TARVOREST_FORMS_DIR));
}

TEST(TemplateWriter, CreatesTheFolderAndWritesEveryTemplate) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Program/Forms"));
    // The folder lies two levels below the temporary one and does not exist yet. The writer must
    // return one entry per registered template.
    const QStringList written = forms::WriteAllTemplates(folder);
    EXPECT_EQ(written.size(), qsizetype(forms::TemplateEntries().size()));
    ExpectFolderHoldsEveryTemplate(folder);
    // Writing again replaces the files in place.
    EXPECT_EQ(forms::WriteAllTemplates(folder), written);
    ExpectFolderHoldsEveryTemplate(folder);
}

TEST(TemplateWriter, ReportsAFolderItCannotCreate) {
    QTemporaryDir dir;
    // A plain file named Forms stands where a folder is needed, so Forms/Sub cannot be created and
    // the writer must throw sheet::Error with PathNotFound. FAIL is reached only if nothing is
    // thrown.
    QFile blocker(dir.filePath(QStringLiteral("Forms")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    try {
        forms::WriteAllTemplates(dir.filePath(QStringLiteral("Forms/Sub")));
        FAIL() << "no error";
    } catch (const sheet::Error& e) {
        EXPECT_EQ(e.number(), sheet::err::PathNotFound);
    }
}

} // namespace
