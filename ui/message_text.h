#pragma once
// The calculator's messages in the user's language: each line's template from the catalogue
// (calculator/messages.h) through Qt's translations, its parts filled in once, as the command
// line words them in English.

#include "engine/error.h"

#include <QString>

QString MessageText(const MessageLines &message);
