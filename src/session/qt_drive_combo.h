#pragma once

class QComboBox;

namespace tavu {

struct DriveList;
struct Session;

// Fills a chooser's drive box from the drive map and shows the current drive.
void offerDrives(QComboBox* combo, DriveList& drives, const Session& session);
// Typing into the box's edit field puts its selection back on the current drive.
void keepDriveOnEdit(QComboBox* combo, const DriveList& drives);

}  // namespace tavu
