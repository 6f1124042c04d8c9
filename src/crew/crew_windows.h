#pragma once

class QWidget;

namespace crew {

// The openers of the crew subsystem's windows: each shows its window modally over owner.
void OpenCrewRegister(QWidget* owner);
void OpenVesselInfo(QWidget* owner);
void OpenDepartmentChoice(QWidget* owner);
void OpenShipList(QWidget* owner);

} // namespace crew
