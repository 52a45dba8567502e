#pragma once
// The calculator's own messages in the user's language. The Qt-free layers word them in English,
// as the command line shows them; the window recognises their shapes line by line and shows the
// translation with the same names and numbers. The design's fixed messages and any text it does
// not know stay exactly as they are.

#include <QString>

QString MessageText(const QString &message);
