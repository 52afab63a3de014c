#pragma once
// The wait pointer of the hourglass: the program connects it once, at start, so that HourglassShow
// and HourglassRelease (Util.h) show and take back the wait pointer of a GUI application.

namespace quillon {

// Connects the hourglass signals to the application's override cursor; connecting again does
// nothing. Without a GUI application the signals change no pointer.
void ConnectHourglassCursor();

}  // namespace quillon
