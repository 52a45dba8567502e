#pragma once
#include <QObject>

class QWidget;

// Closing the desktop session (or a plain `kill`) ends the program with SIGTERM, SIGHUP or
// SIGINT. Those close the window as if the user had, so the setup is saved as at any close.
void CloseWindowOnTermination(QWidget *window);
