/*
 * Finds a department's restore marker in its data folder and judges from it whether an unsettled
 * restore holds that department's files. MarkedDept copies a department and takes the fields that
 * a readable marker names.
 */
#include "files/backup/restore_marker.h"

#include "lib/files.h"
#include "shell/restore_guard.h"
#include "shell/restore_recovery.h"

namespace files {

QString RestoreMarkerPath(const DeptFiles& dept) {
    return dept.dataPath + QString::fromUtf16(shell::kRestoreMarkerName);
}

QString RestoreUnsettledText(const DeptFiles& dept) {
    return shell::RestoreStandsText(RestoreMarkerPath(dept));
}

bool RestoreHoldsDept(const DeptFiles& dept) {
    const QString path = RestoreMarkerPath(dept);
    // If what stands at the marker's place is not a marker as MarkerPlaceAt sees it, any entry
    // there at all counts as holding dept.
    if (shell::MarkerPlaceAt(path) != shell::MarkerPlace::Marker)
        return lib::EntryPresent(path);
    const std::optional<RestoreMarker> marker = ReadRestoreMarker(path);
    // A marker that cannot be read holds every department; a readable one holds dept only when
    // code, extension and crew file name all match.
    return !marker ||
           (marker->deptCode == dept.deptCode && marker->calcFileExt == dept.calcFileExt &&
            marker->crewFileName == dept.crewFileName);
}

DeptFiles MarkedDept(const DeptFiles& dept, const RestoreMarker& marker) {
    DeptFiles marked = dept;
    marked.deptCode = marker.deptCode;
    marked.calcFileExt = marker.calcFileExt;
    marked.crewRanksFileName = marker.crewRanksFileName;
    marked.crewFileName = marker.crewFileName;
    return marked;
}

} // namespace files
