#pragma once
// The window's own texts in the user's language: the translations built into the program are
// looked up by the locale's languages, and English stays where none fits. The design's fixed
// texts and the calculator's fixed messages are never translated.

#include <QString>

#include <string>
#include <string_view>

class QCoreApplication;

// Loads the translation the locale asks for into the application; false when the program has
// none for it (English, or a language without a translation).
bool InstallTranslation(QCoreApplication &application);

// A text of the calculator's (calculator/wording.h) in the user's language, through the
// application's translations: the window's Translate.
std::string QtTranslated(std::string_view context, std::string_view english);

// The message of a second start while a calculator already has the settings folder open.
QString AlreadyOpenMessage(const QString &folder);
