/*
 * Writes every registered template into one folder: each entry gets a fresh Book, its builder
 * fills it, and the book is written under the entry's file name in the workbook component's own
 * format.
 */
#include "forms/template_writer.h"

#include "forms/template_registry.h"

#include "sheet/book.h"
#include "sheet/error.h"
#include "sheet/file_stamp.h"

#include <QDir>

namespace forms {

QStringList WriteAllTemplates(const QString& folder) {
    QDir dir(folder);
    // mkpath also creates missing parent folders; it runs only when the folder does not exist yet.
    if (!dir.exists() && !QDir().mkpath(folder))
        throw sheet::Error(sheet::err::PathNotFound,
                           QStringLiteral("Cannot create the folder %1").arg(folder));
    QStringList written;
    for (const TemplateEntry& entry : TemplateEntries()) {
        sheet::Book book;
        entry.build(book);
        const QString path = dir.filePath(QString::fromLatin1(entry.fileName));
        // The build makes its templates anew: the one standing there is its own to replace.
        sheet::FileStamp standing;
        standing.Take(path);
        book.SetFileName(path, standing);
        book.Write(path, sheet::kFileTypeOwn);
        written << path;
    }
    return written;
}

} // namespace forms
