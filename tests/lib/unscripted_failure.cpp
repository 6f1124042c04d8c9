#include "lib/messages.h"

#include <gtest/gtest.h>

namespace {

// Installed before main: a box nobody answered is a failure of the running test.
const bool installed = [] {
    lib::SetUnscriptedHandler([](const QString& what) { ADD_FAILURE() << what.toStdString(); });
    return true;
}();

} // namespace
