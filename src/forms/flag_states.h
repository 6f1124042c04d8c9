#pragma once

#include <QStringList>

namespace forms {

// Flag states a merchant ship may be registered under, upper case, alphabetical.
const QStringList& FlagStates();

} // namespace forms
