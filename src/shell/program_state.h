#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include <array>

class QWidget;

namespace sheet {
class Book;
}

namespace shell {

// Number of entries of the template table in the forms folder.
constexpr int kProgramFileCount = 13;
// The crew list holds at most this many crew members.
constexpr int kMaxCrewList = 100;

// Everything the program keeps for the whole run: the current ship and department, the
// folders and file names derived from them, the change flags that windows hand back, the
// start-up tables and the crew list. One instance, reached through state(); the windows
// read it and write back through it. Paths are joined with "/" and folder paths end in "/".
struct ProgramState {
    // ---- Screen and start-up
    int ScreenClass = 0;
    int FormHeaderOn = 0;

    // ---- Current ship and department
    int CurShipNo = 1;
    int LoadedShipNo = 0;
    int CurDept = 0; // 0 deck, 1 engine
    int SelDept = 0;
    QString DeptShort = QStringLiteral("Dk");
    QString CurDeptName;
    // Set by the ship list window when the user picks a ship; the main window clears it before
    // it opens that window and reloads the ship only when it is set afterwards.
    bool ShipChosen = false;

    // ---- Folders (each ends in "/") and fixed file names
    QString AppPath, CalcPath, FormsPath, DataPath, ExcelPath, ZipPath, DesktopPath;
    QString SettingsFileName = QStringLiteral("ShipProgID.vts");
    QString CursorIconFile;
    std::array<QString, kProgramFileCount> ProgramFiles;

    // ---- The loaded ship's row of the ship list
    QString ShipName, InfoShipName, RanksShipName;
    QString ShipImo;
    qint32 ShipImoNumber = 0;
    QString ShipFlag;
    QString ShipTitlePrefix;
    int Opa90Enabled = 0;
    QString CompanyName;
    QString ShipFilePrefix = QStringLiteral("Tarvo");
    QStringList FlagStates; // element 0 empty, 1..n the flag states

    // ---- File names derived from ship and department
    QString CrewFileName, CrewRanksFileName, CrewZipFileName, ShipFileTag;
    QString CalcFileExt, RanksFileExt;
    int ToolbarColor = 0;

    // ---- The open crew workbook and the change flags
    QString CalcFileName, CalcTitle;
    int CalcDirty = 0; // -1 while the open crew workbook holds unsaved changes
    int TableModified = 0;
    int DataChanged = 0;
    // True while CrewBook holds a whole register of the current department (read from its file,
    // made from the template, or rebuilt); an empty holder is never saved over the file.
    bool CrewBookLoaded = false;
    int InfoChanged = 0;
    int WarnRptSource = 0;
    int CrewFilesRestored = 0;
    // The kind (0 calc, 1 Excel, 2 crew register, 3 archive) and name of the file chosen in
    // the export or deletion window; the export's confirmation reads them.
    int FileKind = 0;
    QString ExportFileName;

    // ---- Working period of the work/rest windows
    int CurYear = 0, CurMonth = 0, ShownMonth = 0;
    int Opa90Mode = 0;
    int MonthBaseRow = 0;

    // ---- Report-header fields of the ranks workbook
    int SignOfficerNo = 0;
    QString SignOfficerName, SignOfficerTitle, MasterName, ChiefEngineerName;

    // ---- Start-up tables
    std::array<QString, 7> NumFormat;
    std::array<int, 13> DaysInMonth{};
    std::array<QString, 13> MonthNameUC;
    std::array<QString, 2> DeptName;

    // ---- Crew list: entries 1..CrewCount are crew members, entry 0 is unused
    int CrewCount = 0;
    QVector<QString> CrewLastName, CrewFirstName, CrewRank, CrewNationality, CrewBookNo;
    QVector<double> CrewSignOnSerial; // 0 where the register names no sign-on date
    QVector<int> CrewWatchKeeper;
    QVector<double> CrewIdSerial;
    QVector<int> CrewRankOrder;
    QVector<QString> CrewIdText;
    QVector<int> CrewStartYear, CrewYearLow, CrewYearHigh;

    // ---- The crew windows' confirmation dialogs: the caller fills the texts, the dialog
    // leaves its answer
    QString DelCrewName;
    int DelRecAnswer = 0; // -1 Yes, 0 No
    QString ExitEditTitle;
    std::array<QString, 6> ExitEditLines; // 0 to 4 are shown
    int ExitEditAnswer = -1;              // 0 Yes (stay), -1 No (leave)

    // ---- Main window
    QWidget* MainForm = nullptr;
    QString MainCaption;    // the window caption UpdateMainCaption builds
    QString ToolbarCaption; // the toolbar panel's caption
};

ProgramState& state();

// Puts every value back to its start and empties the held workbooks in place (tests).
void resetState();

} // namespace shell
