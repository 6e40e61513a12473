// Rover edits that the point grids share: finding a live rover by id, changing its antenna height, and
// the dialogs that ask for the new values.
#pragma once
#include <optional>

class CGPSNokta;
class CVemiraGNSSDoc;
class QWidget;

// The first rover of the document's rover list with that id; nullptr when there is none.
CGPSNokta* FindLiveRover(const CVemiraGNSSDoc& doc, int id);
// The rover's antenna height becomes the value: phase height, height (and the height first imported)
// and X, Y, Z follow; the rover is marked modified. False, with the rover unchanged, when the set-up has
// no phase height.
bool ChangeRoverAntennaHeight(CGPSNokta& rover, float antennaHeight);
// "Anten Yüksekliği Değiştir": the new antenna height (0 to 3 m); nullopt on Cancel.
std::optional<float> AskAntennaHeight(QWidget* parent);
// "Gezici Nokta Özellikleri" for the rover; on OK its name and antenna height are changed. False on Cancel.
bool EditRoverPointProperties(CVemiraGNSSDoc& doc, CGPSNokta& rover, QWidget* parent);
