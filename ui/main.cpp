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

// --help and --version are answered on standard output before any window system is needed (they
// work over a plain terminal too); the exit code, or nothing when the window is to start. Qt's own
// options (-platform, -style, ...) are left to the application.
std::optional<int> AnswerCommandLine(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    // "-reverse" is one of Qt's options, not -r -e -v ...
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("Opens the battle calculator window: one defended castle wall and up to six attack waves,\n"
                       "the defenders lost and left wave by wave. The setup is kept in options.ini between runs.\n"
                       "battlecalc-cli prints the same results on a terminal."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.parse(arguments);  // unknown options are Qt's or the platform's to take
    const bool all = parser.isSet(QStringLiteral("help-all"));
    if (!parser.isSet(help) && !parser.isSet(version) && !all)
        return std::nullopt;
    QCoreApplication::setApplicationName(QStringLiteral("battlecalc"));
    QCoreApplication::setApplicationVersion(QStringLiteral(BATTLECALC_VERSION));
    QCoreApplication core(argc, argv);
    if (all)
        parser.process(core);  // Qt's own options too: Qt prints them and exits
    const QByteArray text =
        (parser.isSet(help) ? parser.helpText()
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
