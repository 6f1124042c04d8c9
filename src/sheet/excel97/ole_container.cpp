/*
 * Wraps the workbook bytes in an in-memory OLE2 compound file using libgsf. Every object is held
 * by a unique_ptr that unrefs it, so each failure throws an Error with the libgsf message and
 * still releases whatever was built so far.
 */
#include "sheet/excel97/ole_container.h"

#include "sheet/error.h"

#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-output.h>
#include <gsf/gsf-utils.h>

#include <memory>
#include <mutex>

namespace sheet::xls {

namespace {
struct Unref {
    void operator()(gpointer p) const { g_object_unref(p); }
};
template <typename T> using GObjectPtr = std::unique_ptr<T, Unref>;

[[noreturn]] void fail(GsfOutput* output, const char* what) {
    const GError* e = output ? gsf_output_error(output) : nullptr;
    throw Error(err::WriteFailed,
                QStringLiteral("Cannot build the Excel file (%1%2)")
                    .arg(QLatin1String(what),
                         e ? QStringLiteral(": ") + QString::fromUtf8(e->message) : QString()));
}
} // namespace

QByteArray oleContainer(const std::string& workbookStream) {
    static std::once_flag initialised;
    // gsf_init runs once per process, even when several threads write files at the same time.
    std::call_once(initialised, [] { gsf_init(); });

    GObjectPtr<GsfOutput> sink(gsf_output_memory_new());
    if (!sink)
        fail(nullptr, "memory");
    GObjectPtr<GsfOutfile> ole(gsf_outfile_msole_new(sink.get()));
    if (!ole)
        fail(sink.get(), "container");
    GObjectPtr<GsfOutput> stream(gsf_outfile_new_child(ole.get(), "Workbook", FALSE));
    if (!stream)
        fail(GSF_OUTPUT(ole.get()), "stream");
    if (!gsf_output_write(stream.get(), workbookStream.size(),
                          reinterpret_cast<const guint8*>(workbookStream.data())))
        fail(stream.get(), "write");
    // Closing runs innermost first: the child stream, then the container, then the sink.
    if (!gsf_output_close(stream.get()))
        fail(stream.get(), "close stream");
    if (!gsf_output_close(GSF_OUTPUT(ole.get())))
        fail(GSF_OUTPUT(ole.get()), "close container");
    // Only an open sink is closed here; one that is already closed is left as it is.
    if (!gsf_output_is_closed(sink.get()) && !gsf_output_close(sink.get()))
        fail(sink.get(), "close");
    const auto* bytes = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(sink.get()));
    const auto size = gsf_output_size(sink.get());
    // The bytes are copied out before the sink is unref'd on return, which releases its buffer.
    return QByteArray(reinterpret_cast<const char*>(bytes), qsizetype(size));
}

} // namespace sheet::xls
