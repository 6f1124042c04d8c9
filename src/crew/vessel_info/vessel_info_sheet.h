#pragma once

#include "shell/vessel_info_save.h"

#include <QColor>
#include <QString>

#include <memory>

namespace sheet {
class Book;
}

namespace crew {

// The vessel information sheet behind the window CrewInfo: the ship's name, IMO number and
// flag, the master, the chief engineer and the authorized person with his rank, filled from
// the program state and stored back into it when the window closes after a change.
class VesselInfoSheet {
public:
    VesselInfoSheet();
    ~VesselInfoSheet();

    sheet::Book& f1() const { return *f1_; }

    // -1 once the user confirmed a change of the ship's name or flag, 0 when he declined.
    qint16 editFlag = 0;
    QString hint;
    QColor hintColor = QColor(0, 0, 255);

    // Whether the current ship's name and flag may be changed here.
    static bool Editable();

    void SetupInfoSheet();
    void FillVesselInfo();
    QString CheckInfoEntry(const QString& text, int row);
    void ShowInfoHint();
    void ClearInfoMsg();
    void InfoKeyNav(int key);
    void StartCellEdit(bool& cancel);
    void EndCellEdit(QString& text);
    void ObjectValueChange(int object);
    // The cursor moved: on a drop-down's row it stands on the drop-down, where F4 opens it.
    void CursorMoved();
    // The Close button's checks and questions: true when the window may close.
    bool CloseChecks();
    // Every way of closing: stores the window's values and writes them (all files or none). Unless
    // All, a file was refused or failed: the program state is then as before (but for what a file
    // that could not be put back holds), and the window stays open.
    shell::VesselInfoSaved WriteBack();
    void StoreVesselInfo();
    // "&Reset to Initial Data" after its question.
    void AskResetFormRevision();

private:
    std::unique_ptr<sheet::Book> f1_;
};

} // namespace crew
