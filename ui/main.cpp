#include "engine/error.h"
#include "settings/locations.h"
#include "settings/profile_file.h"
#include "ui/calculator_window.h"
#include "ui/message_text.h"
#include "ui/picture_files.h"
#include "ui/session_end.h"
#include "ui/translation.h"

#include <QApplication>
#include <QDir>
#include <QLockFile>
#include <QMessageBox>

namespace {

// Both files lie beside the executable (in the configuration folder once installed) and are
// created before anything else; creating them only records their paths.
ProfileFile &SettingsFile()
{
    static ProfileFile file(SettingsDirectory() / "options.ini");
    return file;
}

ProfileFile &CustomUnitFile()
{
    static ProfileFile file(SettingsDirectory() / "custom.ini");
    return file;
}

const bool kFilesReady = (SettingsFile(), CustomUnitFile(), true);

} // namespace

int main(int argc, char *argv[])
{
    (void)kFilesReady;
    const QString title = QStringLiteral("Battle calculator QT7");
    try {
        QApplication app(argc, argv);
        QApplication::setApplicationName(QStringLiteral("battlecalc"));
        QApplication::setApplicationDisplayName(title);
        InstallTranslation(app);
        CatchTermination();
        // One running calculator owns its settings folder: a second one would save over the
        // first one's setup at close. A lock left by a run that crashed does not count.
        const QString folder = QString::fromStdString(SettingsDirectory().string());
        QLockFile lock(QDir(folder).filePath(QStringLiteral("battlecalc.lock")));
        lock.setStaleLockTime(0);
        if (!lock.tryLock(0) && lock.error() == QLockFile::LockFailedError) {
            QMessageBox::information(nullptr, title, AlreadyOpenMessage(QDir::toNativeSeparators(folder)));
            return 0;
        }
        try {
            TForm1 form(SettingsFile(), CustomUnitFile());
            form.FormCreate();
            CloseWindowOnTermination(&form);
            form.show();
            QApplication::exec();
        } catch (const std::exception &error) {
            QMessageBox::critical(nullptr, title, MessageText(QString::fromStdString(ShownMessage(error.what()))));
        } catch (...) {
            QMessageBox::critical(nullptr, title, QString());
        }
    } catch (...) {
        // Not even an application to show a message in: nothing more to do.
    }
    return 0;
}
