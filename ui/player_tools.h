#pragma once
// The player's tools on the calculator window: named setups saved to and opened from files, the
// recent ones, one step back to the setup before an open or a best balance, the chart of the
// defence, the best balance and "what does it take". Offered by a menu on the window's background
// and by shortcuts; the calculator's session does the work, this only asks and shows.

#include "calculator/player_tools.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ChartWindow;
class QAction;
class QMenu;
class QKeySequence;
class QPoint;
class TForm1;

class PlayerTools : public QObject {
    Q_OBJECT
public:
    // The recent setups are listed in a file in `settingsFolder`, beside options.ini.
    PlayerTools(TForm1 &form, std::filesystem::path settingsFolder);
    ~PlayerTools() override;

    // Ask for a file, then save or open; a cancelled question does nothing.
    void SaveSetupAsked();
    void OpenSetupAsked();
    // Write the setup to `path` / replace the window's setup with the one in `path`. A refused file
    // is reported and changes nothing. Both remember the file among the recent setups.
    bool SaveSetup(const QString &path);
    bool OpenSetup(const QString &path);
    // Puts back the setup before the last open or best balance; false when there is none. Forth
    // puts back the setup that a step back left.
    bool BackToPrevious();
    bool ForthToNext();
    bool CanGoBack() const { return m_setups.LastBack() != nullptr; }
    bool CanGoForth() const { return m_setups.NextForth() != nullptr; }
    // The most recent first; a listed file stays until an open of it is refused.
    QStringList RecentSetups() const;

    // Moves the slider to the best balance of the sweep, nearest to where it stands, and names it.
    void BestBalance();
    // Shows the smallest garrison that holds and the smallest melee attacks that take the wall.
    void WhatItTakes();
    // Puts the setup's link (calculator/setup_link.h) on the clipboard, as the command line's
    // --link prints it; a setup too long for a link is refused with a message.
    void CopySetupLink();
    // Shows the chart of the defence (made when first asked for) and brings it to the front.
    void ShowChart();
    ChartWindow *Chart() const { return m_chart; }

    // The background's menu, built when first opened.
    QMenu *BackgroundMenu();

    // What the help says about these tools.
    static QString HelpText();

    // The file questions and the answer boxes; tests replace them to answer and to read.
    std::function<QString(bool saving)> askForFile;
    std::function<void(const QString &title, const QString &text)> showAnswer;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QAction *AddCommand(std::string_view name, const std::function<void()> &command);
    void OpenBackgroundMenu(const QPoint &at);
    void OpenMenuByKey();
    void FillRecent();
    void Remember(const QString &path);
    void Forget(const QString &path);
    void WriteRecent(const QStringList &paths) const;
    void KeepPrevious(std::string setup, const QString &what);
    void Step(std::optional<std::string> setup);
    QString AskForFile(bool saving);
    QString StartFolder() const;

    TForm1 &m_form;
    std::filesystem::path m_recentFile;
    SetupSteps m_setups;  // the setups before (and after) an open or a best balance
    // Each field's last typing, in the order of the player's edits the setup steps keep.
    std::map<const QObject *, std::uint64_t> m_typedAt;
    QAction *m_back = nullptr;
    QAction *m_forth = nullptr;
    QMenu *m_menu = nullptr;
    QAction *m_afterRecent = nullptr;  // the separator the recent setups stand above
    std::vector<QAction *> m_recentActions;
    mutable bool m_recentProblemShown = false;  // the recent list's trouble is said once
    ChartWindow *m_chart = nullptr;
};
