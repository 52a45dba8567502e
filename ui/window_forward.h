#pragma once
// One calculator window per settings folder: the running one listens on a local socket named
// after its folder (an abstract one: no file to leave behind), and a second start there asks it
// to come forward before it says the calculator is already open and ends.

#include <QString>

class QWidget;

// Brings `window` forward whenever a later start on `folder` asks; quietly does nothing where the
// socket cannot be made.
void ComeForwardWhenAsked(QWidget *window, const QString &folder);

// Asks the calculator running on `folder` to come forward; whether it was reached.
bool AskToComeForward(const QString &folder);
