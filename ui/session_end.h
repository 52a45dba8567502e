#pragma once

class QWidget;

// Closing the desktop session (or a plain `kill`) ends the program with SIGTERM, SIGHUP or
// SIGINT. Those close the window as if the user had, so the setup is saved as at any close.
//
// CatchTermination() takes the signals from the start, before the setup loads; a signal that
// comes early waits until CloseWindowOnTermination(), called before the load. The load's steps
// run without an event loop, so a signal is taken at the earliest while the load's message box is
// open, once every step is done: the box closes, and the setup is never saved half-loaded.
void CatchTermination();
void CloseWindowOnTermination(QWidget *window);
