#pragma once

#include "lib/messages.h"

#include <QStringList>

// Collects what would be reported as unscripted, instead of failing the test, while it lives.
class UnscriptedCapture {
public:
    UnscriptedCapture()
        : previous_(lib::SetUnscriptedHandler([this](const QString& what) { reports << what; })) {}
    ~UnscriptedCapture() { lib::SetUnscriptedHandler(previous_); }
    UnscriptedCapture(const UnscriptedCapture&) = delete;
    UnscriptedCapture& operator=(const UnscriptedCapture&) = delete;

    QStringList reports;

private:
    lib::UnscriptedHandler previous_;
};
