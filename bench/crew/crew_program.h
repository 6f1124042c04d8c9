#pragma once

#include <QString>
#include <QTemporaryDir>

// A started program in a folder of its own, for the register and ship list benchmarks: the
// deck register holds `crew` complete members (with their row formulas) and the ship
// selection list `ships` ships.
class CrewProgram {
public:
    CrewProgram(int crew, int ships);
    ~CrewProgram();
    CrewProgram(const CrewProgram&) = delete;
    CrewProgram& operator=(const CrewProgram&) = delete;

    bool ok() const { return ok_; }
    QString formsPath() const;

private:
    void fillRegister(int crew);
    void writeShipList(int ships) const;

    QTemporaryDir root_;
    bool ok_ = false;
};
