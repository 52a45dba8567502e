#include "calculator/form_design.h"
#include "engine/error.h"
#include "settings/locations.h"
#include "settings/profile_file.h"
#include "ui/calculator_window.h"
#include "ui/folder_lock.h"
#include "ui/message_text.h"
#include "ui/picture_files.h"
#include "ui/qt_text.h"
#include "ui/session_end.h"
#include "ui/translation.h"
#include "ui/window_forward.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QMessageBox>

#include <cstdio>
#include <filesystem>
#include <optional>

namespace {

// Both files lie beside the executable (in the configuration folder once installed) and are
// created before anything else; creating them only records their paths.
ProfileFile &SettingsFile()
{
    static ProfileFile file(SettingsDirectory() / kOptionsFile);
    return file;
}

ProfileFile &CustomUnitFile()
{
    static ProfileFile file(SettingsDirectory() / kCustomFile);
    return file;
}

const bool kFilesReady = (SettingsFile(), CustomUnitFile(), true);

// Qt's own options, which the application takes from the command line: `value` names the value
// an option takes. Anything else is refused before a window or a display is needed.
struct QtOption {
    const char *name;
    const char *value;
    const char *description;
};
constexpr QtOption kQtOptions[] = {
    {"platform", "name", "The window system plugin: xcb, wayland, offscreen, ..."},
    {"platformpluginpath", "path", "Where the window system plugins are looked for."},
    {"platformtheme", "name", "The platform theme."},
    {"plugin", "name", "An input plugin to load."},
    {"display", "display", "The X display to use."},
    {"geometry", "geometry", "The window's size and place, as WIDTHxHEIGHT+X+Y."},
    {"qwindowgeometry", "geometry", "The window's size and place, as WIDTHxHEIGHT+X+Y."},
    {"title", "title", "The window's title."},
    {"qwindowtitle", "title", "The window's title."},
    {"icon", "file", "The window's icon."},
    {"qwindowicon", "file", "The window's icon."},
    {"name", "name", "The application's name for the X resources."},
    {"style", "style", "The widget style: fusion, windows, ..."},
    {"stylesheet", "file", "A style sheet for the widgets."},
    {"reverse", nullptr, "Lays the window out right to left."},
    {"session", "id", "The session to restore, given by the session manager."},
    {"visual", "visual", "The X visual to use."},
    {"cmap", nullptr, "A private colour map."},
    {"nograb", nullptr, "Never grab the mouse or the keyboard."},
    {"dograb", nullptr, "Grab the mouse and the keyboard even under a debugger."},
    {"sync", nullptr, "Synchronous X calls, for debugging."},
    {"widgetcount", nullptr, "Prints the number of widgets left at the end."},
    {"qmljsdebugger", "settings", "Qt's script debugger."},
};

// The options as `--help` (Qt's own hidden) and `--help-all` (all of them) list them.
void AddOptions(QCommandLineParser &parser, bool all)
{
    // "-reverse" is one of Qt's options, not -r -e -v ...
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("Opens the battle calculator window: one defended castle wall and up to six attack waves,\n"
                       "the defenders lost and left wave by wave. The setup is kept in options.ini between runs.\n"
                       "battlecalc-cli prints the same results on a terminal."));
    parser.addHelpOption();
    parser.addVersionOption();
    for (const QtOption &qt : kQtOptions) {
        QCommandLineOption option(QString::fromLatin1(qt.name), QString::fromLatin1(qt.description));
        if (qt.value)
            option.setValueName(QString::fromLatin1(qt.value));
        if (!all)
            option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

// The argument as given that names the unknown option `name`.
QString GivenAs(const QStringList &arguments, const QString &name)
{
    for (const QString &argument : arguments.mid(1)) {
        QString bare = argument;
        while (bare.startsWith(u'-'))
            bare.remove(0, 1);
        if (bare.section(u'=', 0, 0) == name)
            return argument.section(u'=', 0, 0);
    }
    return name;
}

// --help and --version are answered on standard output before any window system is needed (they
// work over a plain terminal too), and so is a command line the program does not take: the exit
// code, or nothing when the window is to start. Qt's own options (-platform, -style, ...) are left
// to the application.
std::optional<int> AnswerCommandLine(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    AddOptions(parser, false);
    const bool parsed = parser.parse(arguments);
    QString refused;
    if (!parser.unknownOptionNames().isEmpty())
        refused =
            QStringLiteral("unknown option '%1'").arg(GivenAs(arguments, parser.unknownOptionNames().constFirst()));
    else if (!parsed)
        refused = parser.errorText();
    else if (!parser.positionalArguments().isEmpty())
        refused = QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().constFirst());
    const bool all = parser.isSet(QStringLiteral("help-all"));
    const bool help = parser.isSet(QStringLiteral("help")) || all;
    const bool version = parser.isSet(QStringLiteral("version"));
    if (refused.isEmpty() && !help && !version)
        return std::nullopt;
    if (!refused.isEmpty()) {
        const QByteArray text = QStringLiteral("battlecalc: %1\nTry 'battlecalc --help'.\n").arg(refused).toLocal8Bit();
        std::fputs(text.constData(), stderr);
        return 1;
    }
    // The usage line names the program as it is called, not the path it was started by.
    QCoreApplication::setApplicationName(QStringLiteral("battlecalc"));
    QCoreApplication::setApplicationVersion(QStringLiteral(BATTLECALC_VERSION));
    char name[] = "battlecalc";
    int count = 1;
    char *named[] = {name, nullptr};
    QCoreApplication core(count, named);
    QCommandLineParser full;
    if (all) {
        AddOptions(full, true);
        full.parse(arguments);
    }
    const QByteArray text = (help ? (all ? full : parser).helpText()
                                  : QStringLiteral("battlecalc %1\n").arg(QStringLiteral(BATTLECALC_VERSION)))
                                .toLocal8Bit();
    // A full disk or a closed pipe is a failure, not an answer given.
    if (std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stdout) !=
            static_cast<std::size_t>(text.size()) ||
        std::fflush(stdout) != 0) {
        std::fputs("battlecalc: the answer could not be written\n", stderr);
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char *argv[])
{
    (void)kFilesReady;
    if (const std::optional<int> answered = AnswerCommandLine(argc, argv))
        return *answered;
    const QString title = ToQ(form_design::kCaption);
    try {
        QApplication app(argc, argv);
        QApplication::setApplicationName(QStringLiteral("battlecalc"));
        QApplication::setApplicationDisplayName(title);
        InstallTranslation(app);
        CatchTermination();
        // One running calculator owns its settings folder: a second one would save over the
        // first one's setup at close. A lock left by a run that crashed does not count.
        std::error_code error;
        std::filesystem::create_directories(SettingsDirectory(), error);  // a failure shows at close
        const QString folder = QString::fromStdString(SettingsDirectory().string());
        const FolderLock lock(SettingsDirectory() / kLockFile);
        if (lock.Result() == FolderLock::State::Held) {
            AskToComeForward(folder);
            QMessageBox box(QMessageBox::Information, title, AlreadyOpenMessage(QDir::toNativeSeparators(folder)),
                            QMessageBox::Ok);
            CloseWindowOnTermination(&box);  // a logout does not wait for the box to be answered
            box.exec();
            return 0;
        }
        try {
            TForm1 form(SettingsFile(), CustomUnitFile());
            // Before the load: a signal while its message box is open closes the box, and the
            // window then closes and saves as soon as it is up.
            CloseWindowOnTermination(&form);
            form.FormCreate();
            ComeForwardWhenAsked(&form, folder);
            form.show();
            QApplication::exec();
        } catch (const CalcError &error) {
            QMessageBox::critical(nullptr, title, MessageText(error.Lines()));
        } catch (const std::exception &error) {
            QMessageBox::critical(nullptr, title, QString::fromStdString(ShownMessage(error.what())));
        } catch (...) {
            QMessageBox::critical(nullptr, title,
                                  QCoreApplication::translate("main", "The calculator stopped on an unknown error."));
        }
    } catch (...) {
        // Not even an application to show a message in: nothing more to do.
    }
    return 0;
}
