#include "calculator/balance_sweep.h"
#include "calculator/messages.h"
#include "calculator/setup_link.h"
#include "calculator/player_tools.h"
#include "calculator/what_it_takes.h"
#include "engine/error.h"
#include "engine/split.h"
#include "settings/locations.h"
#include "settings/profile_file.h"
#include "settings/recent_setups.h"
#include "ui/translation.h"
#include "ui/calculator_window.h"
#include "ui/chart_window.h"
#include "ui/digit_field.h"
#include "ui/player_tools.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QProgressDialog>
#include <QScreen>
#include <QScrollBar>
#include <QStandardPaths>

#include <utility>

namespace {

std::filesystem::path FilePath(const QString &path)
{
    return QFile::encodeName(path).toStdString();
}

QString FileName(const QString &path)
{
    return QFileInfo(path).fileName();
}

QString Tr(const char *text)
{
    return QCoreApplication::translate("PlayerTools", text);
}

QString Tr(std::string_view text)
{
    return Tr(std::string(text).c_str());
}

// The answer's lines in the user's language.
QString Said(const Wording &wording)
{
    return QString::fromStdString(Worded(wording, kPlayerToolsContext, QtTranslated));
}

QString Lines(const std::vector<Wording> &lines)
{
    QStringList texts;
    for (const Wording &line : lines)
        texts << Said(line);
    return texts.join(QLatin1Char('\n'));
}

}  // namespace

PlayerTools::PlayerTools(TForm1 &form, std::filesystem::path settingsFolder)
    : QObject(&form), m_form(form), m_recentFile(std::move(settingsFolder) / kRecentSetupsFile)
{
    AddCommand("SaveSetup", [this] { SaveSetupAsked(); });
    AddCommand("OpenSetup", [this] { OpenSetupAsked(); });
    m_back = AddCommand("BackToPrevious", [this] { BackToPrevious(); });
    m_back->setEnabled(false);
    m_forth = AddCommand("ForthToNext", [this] { ForthToNext(); });
    m_forth->setEnabled(false);
    AddCommand("BestBalance", [this] { BestBalance(); });
    AddCommand("WhatItTakes", [this] { WhatItTakes(); });
    AddCommand("DefenceChart", [this] { ShowChart(); });
    AddCommand("ToolsMenu", [this] { OpenMenuByKey(); });
    // The setup as a link that opens it on the calculator's web page, on any device.
    AddCommand(kCopySetupLinkCommand.name, [this] { CopySetupLink(); });

    QWidget *canvas = m_form.Canvas();
    canvas->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(canvas, &QWidget::customContextMenuRequested, this, &PlayerTools::OpenBackgroundMenu);
    // The Menu key and Shift+F10 where no field, picture or slider has a menu of its own: on the
    // window itself and on the FRONT box.
    m_form.installEventFilter(this);
    m_form.FrontBox()->installEventFilter(this);
    // Ctrl+Z in a field undoes its typing when that came after the last setup step (an open, a
    // best balance) and some is left to undo; otherwise it goes back to the setup before that
    // step. Ctrl+Shift+Z likewise redoes the typing or goes forth.
    for (int edit = 1; edit <= kLastInputField; ++edit) {
        DigitField *field = m_form.Edit(edit);
        field->installEventFilter(this);
        connect(field, &QLineEdit::textEdited, this, [this, field] { m_typedAt[field] = m_setups.Typed(); });
    }

    askForFile = [this](bool saving) { return AskForFile(saving); };
    showAnswer = [this](const QString &title, const QString &text) { QMessageBox::information(&m_form, title, text); };
}

// The chart is a window of its own, with no parent to take it along.
PlayerTools::~PlayerTools()
{
    delete m_chart;
}

QString PlayerTools::HelpText()
{
    return tr("## Setups, chart and balance\n\n"
              "- **Right-click the window's background** for the menu of these tools, or press **F10** "
              "anywhere in the window (the **Menu key** or **Shift+F10** where no field, picture or slider has "
              "the focus). The menu names each tool's key.\n"
              "- **Ctrl+S** saves the setup as a file, **Ctrl+O** opens one; a setup file is an options.ini, "
              "so any options.ini opens too. The menu lists the recent setups.\n"
              "- **Ctrl+L** copies the setup as a link that opens it on the calculator's web page.\n"
              "- **Ctrl+Z** goes back to the setup before the last open or best balance (in a field you "
              "typed in since, it first undoes the typing, and the results follow the field).\n"
              "- **Ctrl+Shift+Z** goes forth again to the setup you went back from.\n"
              "- **F2** shows the chart of the defence, which follows every recalculation.\n"
              "- **F3** moves the slider to the best balance: the most defenders left after the last wave "
              "with attackers.\n"
              "- **F4**, what does it take, names the smallest garrison that holds and, for each wave, the "
              "smallest melee attack that takes the wall.\n"
              "- **F1** shows this help.\n\n");
}

QAction *PlayerTools::AddCommand(std::string_view name, const std::function<void()> &command)
{
    const PlayerCommand &shared = Command(name);
    auto *action = new QAction(Tr(shared.text), this);
    action->setObjectName(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    action->setShortcut(QKeySequence(QString::fromUtf8(shared.keys.data(), static_cast<qsizetype>(shared.keys.size())),
                                     QKeySequence::PortableText));
    action->setShortcutContext(Qt::WindowShortcut);
    // The menu names each tool's key, whatever the desktop's habit for context menus.
    action->setShortcutVisibleInContextMenu(true);
    connect(action, &QAction::triggered, this, command);
    m_form.addAction(action);
    return action;
}

bool PlayerTools::eventFilter(QObject *watched, QEvent *event)
{
    // The chart belongs to the calculator and closes with it.
    if (event->type() == QEvent::Close && watched == &m_form && m_chart)
        m_chart->close();
    if (event->type() == QEvent::KeyPress && (watched == &m_form || watched == m_form.FrontBox())) {
        // A field's or the slider's key that it leaves to the window is no key for this menu.
        const QWidget *focus = QApplication::focusWidget();
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((!focus || focus == &m_form || focus == m_form.FrontBox()) &&
            (key->key() == Qt::Key_Menu || (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier))) {
            OpenMenuByKey();
            return true;
        }
    }
    const auto *field = qobject_cast<DigitField *>(watched);
    if (event->type() == QEvent::ShortcutOverride && field) {
        // A setup step after the field's last typing, or when the field has no typing left to undo
        // (redo), is undone (redone): the field leaves the key to the window's command.
        auto *key = static_cast<QKeyEvent *>(event);
        const bool undo = key == QKeySequence::Undo;
        const bool redo = !undo && QKeySequence(key->keyCombination()) == m_forth->shortcut();
        const bool typing = undo ? field->isUndoAvailable() : field->isRedoAvailable();
        const auto typed = m_typedAt.find(watched);
        if ((undo || redo) && m_setups.KeyGoesToStep(undo, typing, typed == m_typedAt.end() ? 0 : typed->second)) {
            event->ignore();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

QMenu *PlayerTools::BackgroundMenu()
{
    if (m_menu)
        return m_menu;
    m_menu = new QMenu(&m_form);
    m_menu->setObjectName(QStringLiteral("BackgroundMenu"));
    const auto add = [this](std::string_view name) {
        m_menu->addAction(m_form.findChild<QAction *>(QLatin1String(name.data(), static_cast<qsizetype>(name.size()))));
    };
    for (const std::vector<std::string_view> &group : kToolGroups) {
        for (const std::string_view name : group)
            add(name);
        if (&group == &kToolGroups.front()) {
            // The setup as a link that opens it on the calculator's web page; then the recent setups.
            add(kCopySetupLinkCommand.name);
            m_menu->addSeparator();
            m_afterRecent = m_menu->addSeparator();
        } else {
            m_menu->addSeparator();
        }
    }
    add("Help");
    connect(m_menu, &QMenu::aboutToShow, this, [this] { FillRecent(); });
    return m_menu;
}

void PlayerTools::CopySetupLink()
{
    const SetupLinkMaking link = m_form.Session().SetupLink();
    if (link.problem) {
        m_form.Session().Report(LinesOf(*link.problem));
        return;
    }
    QGuiApplication::clipboard()->setText(QString::fromStdString(SetupLinkText(link.fragment)));
}

void PlayerTools::OpenBackgroundMenu(const QPoint &at)
{
    // Only where no control is: the controls that have no menu of their own give none.
    QWidget *canvas = m_form.Canvas();
    if (canvas->childAt(at) != nullptr)
        return;
    BackgroundMenu()->popup(canvas->mapToGlobal(at));
}

void PlayerTools::OpenMenuByKey()
{
    // Below the focused control, else at the window's top left corner.
    const QWidget *focus = m_form.focusWidget();
    const QPoint at =
        focus && focus != &m_form ? focus->mapToGlobal(focus->rect().bottomLeft()) : m_form.mapToGlobal(QPoint(8, 8));
    BackgroundMenu()->popup(at);
}

void PlayerTools::FillRecent()
{
    for (QAction *action : m_recentActions)
        delete action;
    m_recentActions.clear();
    const QStringList recent = RecentSetups();
    QStringList names;
    for (const QString &path : recent)
        names << FileName(path);
    QAction *before = m_afterRecent;
    for (int i = recent.size() - 1; i >= 0; --i) {
        const QString path = recent[i];
        // Two files of the same name are told apart by their folders.
        QString shown = names[i];
        if (names.count(names[i]) > 1)
            shown = tr("%1 in %2").arg(names[i], QDir::toNativeSeparators(QFileInfo(path).absolutePath()));
        shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
        auto *action = new QAction(QStringLiteral("&%1 %2").arg(i + 1).arg(shown), m_menu);
        action->setObjectName(QStringLiteral("RecentSetup%1").arg(i + 1));
        action->setToolTip(QDir::toNativeSeparators(path));
        action->setStatusTip(QDir::toNativeSeparators(path));
        connect(action, &QAction::triggered, this, [this, path] { OpenSetup(path); });
        m_menu->insertAction(before, action);
        before = action;
        m_recentActions.push_back(action);
    }
    m_menu->setToolTipsVisible(true);
    m_back->setText(Said(BackCommand(m_setups)));
    m_forth->setText(Said(ForthCommand(m_setups)));
}

QStringList PlayerTools::RecentSetups() const
{
    const RecentSetupsReading reading = ReadRecentSetups(m_recentFile);
    // The list is a convenience: one that cannot be read is said once, and the window goes on
    // without it.
    if (reading.problem) {
        if (!std::exchange(m_recentProblemShown, true))
            m_form.Session().Report(LinesOf(*reading.problem));
        return {};
    }
    QStringList paths;
    for (const std::string &path : reading.paths)
        paths << QString::fromStdString(path);
    return paths;
}

void PlayerTools::WriteRecent(const QStringList &paths) const
{
    std::vector<std::string> list;
    for (const QString &path : paths)
        list.push_back(path.toStdString());
    // Whole or not at all: a full disk keeps the old list, and says so once.
    try {
        WriteRecentSetups(m_recentFile, list);
    } catch (const CalcError &error) {
        if (!std::exchange(m_recentProblemShown, true))
            m_form.Session().Report(error.Lines());
    }
}

void PlayerTools::Remember(const QString &path)
{
    QStringList paths = RecentSetups();
    const QString full = QFileInfo(path).absoluteFilePath();
    paths.removeAll(full);
    paths.prepend(full);
    WriteRecent(paths.mid(0, static_cast<qsizetype>(kRecentSetups)));
}

void PlayerTools::Forget(const QString &path)
{
    QStringList paths = RecentSetups();
    if (paths.removeAll(QFileInfo(path).absoluteFilePath()) > 0)
        WriteRecent(paths);
}

QString PlayerTools::StartFolder() const
{
    for (const QString &path : RecentSetups())
        if (const QFileInfo file(path); file.dir().exists())
            return file.absolutePath();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(documents).exists() ? documents : QDir::homePath();
}

QString PlayerTools::AskForFile(bool saving)
{
    QFileDialog dialog(&m_form, saving ? tr("Save setup") : tr("Open setup"), StartFolder(),
                       tr("Setups (*.ini);;All files (*)"));
    dialog.setObjectName(saving ? QStringLiteral("SaveSetupDialog") : QStringLiteral("OpenSetupDialog"));
    dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (saving) {
        dialog.setDefaultSuffix(QStringLiteral("ini"));
        dialog.selectFile(tr("setup.ini"));
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

void PlayerTools::SaveSetupAsked()
{
    if (const QString path = askForFile(true); !path.isEmpty())
        SaveSetup(path);
}

void PlayerTools::OpenSetupAsked()
{
    if (const QString path = askForFile(false); !path.isEmpty())
        OpenSetup(path);
}

bool PlayerTools::SaveSetup(const QString &path)
{
    if (!m_form.Session().SaveSetupAs(FilePath(path)))
        return false;
    Remember(path);
    return true;
}

bool PlayerTools::OpenSetup(const QString &path)
{
    CalculatorSession &session = m_form.Session();
    std::string before = session.SetupText();
    // A listed file that is refused leaves the list: a menu item that can only fail is no help.
    const bool listed = RecentSetups().contains(QFileInfo(path).absoluteFilePath());
    if (!session.OpenSetup(FilePath(path), listed)) {
        if (listed)
            Forget(path);
        return false;
    }
    KeepPrevious(std::move(before), Said(OpeningStep(FileName(path).toStdString())));
    Remember(path);
    return true;
}

void PlayerTools::KeepPrevious(std::string setup, const QString &what)
{
    m_setups.Took(std::move(setup), what.toStdString());
    m_back->setEnabled(true);
    m_forth->setEnabled(false);
}

bool PlayerTools::BackToPrevious()
{
    const std::optional<std::string> previous = m_setups.Back(m_form.Session().SetupText());
    Step(previous);
    return previous.has_value();
}

bool PlayerTools::ForthToNext()
{
    const std::optional<std::string> next = m_setups.Forth(m_form.Session().SetupText());
    Step(next);
    return next.has_value();
}

void PlayerTools::Step(std::optional<std::string> setup)
{
    m_back->setEnabled(CanGoBack());
    m_forth->setEnabled(CanGoForth());
    if (setup)
        m_form.Session().RestoreSetup(*setup);
}

void PlayerTools::BestBalance()
{
    CalculatorSession &session = m_form.Session();
    std::optional<BalanceSweep> sweep;
    std::string before = session.SetupText();
    session.Run([&] { sweep = SweepBalance(session, m_form); });
    if (!sweep)
        return;
    const int from = m_form.SliderPosition();
    const BalanceAnswer answer = AnswerBestBalance(*sweep, from);
    if (answer.to != from) {
        KeepPrevious(std::move(before), Said(kBestBalanceStep));
        // The slider's own handler splits the garrison and recalculates, as a move by hand does.
        m_form.Balance()->setValue(answer.to);
    }
    showAnswer(Tr(kBestBalanceTitle), Lines(answer.lines));
}

void PlayerTools::WhatItTakes()
{
    CalculatorSession &session = m_form.Session();
    // A setup the law does not grow with is answered by trying every count, which takes a while:
    // the player sees how far it got and may stop it.
    QProgressDialog progress(tr("Searching..."), tr("Stop"), 0, 1000, &m_form);
    progress.setWindowTitle(Tr(kWhatItTakesTitle));
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setMinimumDuration(500);
    progress.setAutoReset(false);
    progress.setValue(0);
    const SearchProgress shown = [&progress](double done) {
        progress.setValue(static_cast<int>(done * 1000));
        return !progress.wasCanceled();
    };
    std::optional<::WhatItTakes> answers;
    session.Run([&] { answers = AnswerWhatItTakes(session.State(), m_form, shown); });
    progress.reset();
    if (!answers)
        return;
    showAnswer(Tr(kWhatItTakesTitle), Lines(WhatItTakesWording(*answers)));
}

void PlayerTools::ShowChart()
{
    if (!m_chart) {
        m_chart = new ChartWindow(m_form);
        // Beside the calculator, on the side with more room, narrowed to that room down to its
        // smallest size; without that much room on either side, at the screen's right edge, where
        // a click on the calculator brings the calculator back in front.
        const QRect frame = m_form.frameGeometry();
        const QRect screen = m_form.screen()->availableGeometry();
        const int border = frame.width() - m_form.width();  // the chart gets the same frame
        const int right = screen.right() - frame.right() - border;
        const int left = frame.left() - screen.left() - border;
        const int room = std::max(left, right);
        const int width = std::min(m_chart->width(), std::max(room, m_chart->minimumWidth()));
        m_chart->resize(width, std::min(m_chart->height(), screen.height() - (frame.height() - m_form.height())));
        int x = screen.right() + 1 - width - border;
        if (room >= m_chart->minimumWidth())
            x = right >= left ? frame.right() + 1 : frame.left() - width - border;
        m_chart->move(x, std::max(screen.top(), frame.top()));
        // The commands' keys work over the chart as over the calculator.
        m_chart->addActions(findChildren<QAction *>(Qt::FindDirectChildrenOnly));
    }
    m_chart->show();
    m_chart->raise();
    m_chart->activateWindow();
}
