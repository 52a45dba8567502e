#include "ui/translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

bool Install(QCoreApplication &application, const QString &name, const QString &folder)
{
    auto *translator = new QTranslator(&application);
    if (!translator->load(QLocale(), name, QStringLiteral("_"), folder)) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

}  // namespace

bool InstallTranslation(QCoreApplication &application)
{
    // Ours live in the program's resources, no file to find at start. Qt's own (the fields' edit
    // menu, the buttons of a message box) come with the desktop's Qt translations, where installed.
    if (!Install(application, QStringLiteral("battlecalc"), QStringLiteral(":/i18n")))
        return false;
    Install(application, QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    return true;
}

QString AlreadyOpenMessage(const QString &folder)
{
    return QCoreApplication::translate("main",
                                       "The calculator is already open with the setup in %1.\n\n"
                                       "Use that window, or close it before starting the calculator again.")
        .arg(folder);
}

std::string QtTranslated(std::string_view context, std::string_view english)
{
    return QCoreApplication::translate(std::string(context).c_str(), std::string(english).c_str()).toStdString();
}
