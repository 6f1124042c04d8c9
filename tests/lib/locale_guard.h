#pragma once

#include "lib/locale_info.h"

// Fixes the program's locale values for one test and puts the old ones back.
class LocaleGuard {
public:
    explicit LocaleGuard(const QString& name) : saved_(lib::Locale()) { lib::UseLocale(name); }
    explicit LocaleGuard(const lib::LocaleInfo& info) : saved_(lib::Locale()) {
        lib::SetLocaleInfo(info);
    }
    ~LocaleGuard() { lib::SetLocaleInfo(saved_); }
    LocaleGuard(const LocaleGuard&) = delete;
    LocaleGuard& operator=(const LocaleGuard&) = delete;

private:
    lib::LocaleInfo saved_;
};
