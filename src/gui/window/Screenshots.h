#pragma once
// Pictures of every window and page for reviewing the layout (scripts/screenshot). Only runs
// when the environment variable VIREO_SCREENSHOTS names a folder; normal runs never get here.
#include <QString>

class QWidget;

namespace vireo
{

class TForm1;
class TAboutBox;

// Saves PNGs of the main window with each page shown, the inner option pages, the splash,
// the version dialog and a progress window into folder; prints the start-up time. Returns
// the process exit status.
int saveScreenshots(TForm1 &form, TAboutBox &about, const QString &folder, qint64 startupMs);

// One picture of a window as name.png in folder (made when missing); says so on stdout.
bool saveWindowPicture(QWidget &window, const QString &folder, const QString &name);

// The pictures of the user guide, of a window connected to a unit: each page as the guide names
// it (control, status, options-1 to options-3, update, reset), with the section names of
// app/GuideSections.h.
bool saveGuidePictures(TForm1 &form, const QString &folder);
// The guide window as F1 opens it on the page, for a look at the guide itself.
bool saveGuideWindowPicture(TForm1 &form, const QString &page, const QString &folder, const QString &name);

} // namespace vireo
