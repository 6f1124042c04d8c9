// Writes the program's template workbooks into the folder given on the command line.
#include "forms/template_writer.h"

#include "sheet/error.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

// arguments() holds the program path first, so exactly one more argument, the Forms folder, is
// accepted; anything else ends with exit status 2.
int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: tarvorest_forms <Forms folder>\n");
        return 2;
    }
    try {
        const QStringList written = forms::WriteAllTemplates(args[1]);
        std::printf("%d templates written to %s\n", int(written.size()), qPrintable(args[1]));
    } catch (const sheet::Error& e) {
        std::fprintf(stderr, "error %d: %s\n", e.number(), qPrintable(e.message()));
        return 1;
    }
    return 0;
}
