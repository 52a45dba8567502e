// The player's tools on the window: a setup saved and opened again, a file that is no setup, the
// step back, the background's menu and the chart following the results.

#include "tests/support/window_harness.h"

#include "calculator/what_it_takes.h"
#include "calculator/form_view.h"
#include "ui/chart_window.h"
#include "ui/player_tools.h"

#include <QAction>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QProcess>
#include <QScopeGuard>
#include <QScrollBar>

#include <set>

#include <sys/stat.h>

namespace {

// Something in every kind of place: fields, slider, wall, moat, defenders, attackers and tools.
const QByteArray kCastle = "[Parameters]\r\nTroops=500\r\nbalance=-40\r\nslot1=2\r\nmoat=110\r\nbasewall=80\r\n"
                           "basegate=30\r\ngatenumber1=2\r\n"
                           "mnumber1=300\r\nrnumber1=120\r\n1toolnumber1=4\r\nmnumber2=250\r\n"
                           "[Def]\r\nmdeftype=3\r\nrdeftype=2\r\n"
                           "[Off type]\r\nmofftype1=3\r\nrofftype1=2\r\nmofftype2=5\r\n"
                           "[Tools type]\r\ntooltype1=1\r\ntoolgatetype1=1\r\n";
const QByteArray kOther = "[Parameters]\r\nTroops=90\r\nbalance=-85\r\nmnumber3=40\r\n"
                          "[Off type]\r\nmofftype3=7\r\n";

// Everything the window shows of its setup and results, and what the selections wrote.
QVariantMap Shown(WindowHarness &window)
{
    QVariantMap shown = Selections(window.form.Session().State());
    shown.remove(QStringLiteral("currentwave"));  // where the last popup pointed, not the setup
    for (int edit = 1; edit <= kLastInputField; ++edit)
        shown.insert(QStringLiteral("Edit%1").arg(edit), window.form.Edit(edit)->text());
    for (int label = kRangedPercentLabel; label <= 45; ++label)
        shown.insert(QStringLiteral("Label%1").arg(label), window.form.Label(label)->text());
    shown.insert(QStringLiteral("slider"), window.form.Balance()->value());
    return shown;
}

bool Write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A right click where nothing is: left of the castle wall field, above its row.
QMenu *RightClickBackground(WindowHarness &window)
{
    QWidget *canvas = window.form.Canvas();
    const QPoint at(5, 5);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, canvas->mapToGlobal(at));
    QApplication::sendEvent(canvas, &event);
    WindowHarness::Settle();
    return qobject_cast<QMenu *>(QApplication::activePopupWidget());
}

// Clicks the named item of the background's menu; its items are the window's commands, so they
// are not the menu's children as the picture menus' items are.
bool Choose(QMenu *menu, const QString &item)
{
    if (!menu || !menu->isVisible())
        return false;
    for (QAction *action : menu->actions())
        if (action->objectName() == item && action->isVisible() && action->isEnabled()) {
            const QPoint at = menu->actionGeometry(action).center();
            QTest::mouseMove(menu, at);
            QTest::mouseClick(menu, Qt::LeftButton, {}, at);
            WindowHarness::Settle();
            return !menu->isVisible();
        }
    return false;
}

enum class Change { OpenSetup, BestBalance };
enum class Back { CtrlZOnSlider, CtrlZInUntouchedField, MenuItem };

}  // namespace

Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(Back)

class PlayerToolsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A setup saved to a file and opened in another window shows the same, and that window keeps
    // it in options.ini at close exactly as the file has it, but for the FRONT box.
    void savedSetupOpensTheSame()
    {
        QTemporaryDir files;
        const QString path = files.filePath(QStringLiteral("castle.ini"));
        WindowHarness first(kCastle);
        QVERIFY(first.Start());
        QVERIFY(first.form.Tools().SaveSetup(path));

        WindowHarness second;
        QVERIFY(second.Start());
        QVERIFY(second.form.Tools().OpenSetup(path));
        WindowHarness::Settle();

        const QString wrong = Differences(Shown(first), Shown(second));
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // All but the FRONT box, which options.ini never keeps.
        QByteArray expected = saved.readAll();
        QVERIFY(expected.contains("\nfront=0\n"));
        expected.replace("\nfront=0\n", "\n");
        QCOMPARE(second.CloseAndRead(), expected);
        QCOMPARE(second.form.Tools().RecentSetups(), QStringList{QFileInfo(path).absoluteFilePath()});
        QCOMPARE(first.errors + second.errors, QStringList());
    }

    void fileThatIsNoSetupChangesNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes");  // empty: no file at all
        QTest::addColumn<bool>("folder");       // a folder in the file's place

        QTest::newRow("a text of someone else's") << QByteArray("Dear player,\nsee you at the castle.\n") << false;
        QTest::newRow("an INI file of another program") << QByteArray("[General]\nvolume=3\n") << false;
        QTest::newRow("UTF-16 text") << QByteArray("\xff\xfe[\0P\0a\0r\0", 10) << false;
        QTest::newRow("no file") << QByteArray() << false;
        QTest::newRow("a folder") << QByteArray() << true;
    }

    void fileThatIsNoSetupChangesNothing()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, folder);
        QTemporaryDir files;
        const QString path = files.filePath(QStringLiteral("setup.ini"));
        if (folder)
            QVERIFY(QDir().mkdir(path));
        else if (!bytes.isEmpty())
            QVERIFY(Write(path, bytes));
        WindowHarness window(kCastle);
        QVERIFY(window.Start());
        const QVariantMap before = Shown(window);
        window.form.recalculations = 0;

        QVERIFY(!window.form.Tools().OpenSetup(path));
        WindowHarness::Settle();

        QCOMPARE(window.errors.size(), 1);
        QVERIFY2(window.errors[0].contains(QFileInfo(path).fileName()), qPrintable(window.errors[0]));
        const QString wrong = Differences(before, Shown(window));
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        QCOMPARE(window.form.recalculations, 0);
        QVERIFY(!window.form.Tools().CanGoBack());
        QCOMPARE(window.form.Tools().RecentSetups(), QStringList());
        QCOMPARE(window.CloseAndRead().contains("Troops=500"), true);
    }

    void backToThePreviousSetup_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<Back>("back");
        QTest::newRow("open, Ctrl+Z on the slider") << Change::OpenSetup << Back::CtrlZOnSlider;
        QTest::newRow("open, Ctrl+Z in a field not typed in") << Change::OpenSetup << Back::CtrlZInUntouchedField;
        QTest::newRow("open, the menu's item") << Change::OpenSetup << Back::MenuItem;
        QTest::newRow("best balance, Ctrl+Z on the slider") << Change::BestBalance << Back::CtrlZOnSlider;
    }

    // One step back puts the whole setup before the open, or the slider before the best
    // balance, back, results and all; one step forth the step's setup again.
    void backToThePreviousSetup()
    {
        QFETCH(Change, change);
        QFETCH(Back, back);
        QTemporaryDir files;
        const QString path = files.filePath(QStringLiteral("other.ini"));
        QVERIFY(Write(path, kOther));
        WindowHarness window(kCastle);
        QVERIFY(window.Start());
        const QVariantMap before = Shown(window);
        QStringList answers;
        window.form.Tools().showAnswer = [&](const QString &, const QString &text) { answers << text; };

        switch (change) {
        case Change::OpenSetup:
            QVERIFY(window.form.Tools().OpenSetup(path));
            QCOMPARE(window.form.Balance()->value(), -85);
            break;
        case Change::BestBalance:
            QTest::keyClick(&window.form, Qt::Key_F3);
            QCOMPARE(answers.size(), 1);
            QVERIFY(window.form.Balance()->value() != -40);
            // In the shares the window shows, not in slider positions.
            QVERIFY2(answers[0].contains(QStringLiteral("%1 % melee").arg(-window.form.Balance()->value())),
                     qPrintable(answers[0]));
            QVERIFY2(!answers[0].contains(QLatin1Char('-')), qPrintable(answers[0]));
            break;
        }
        WindowHarness::Settle();
        const QVariantMap after = Shown(window);
        QVERIFY(!Differences(before, after).isEmpty());

        switch (back) {
        case Back::CtrlZOnSlider:
            QVERIFY(window.Focus(QStringLiteral("ScrollBar1")));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
            break;
        case Back::CtrlZInUntouchedField:
            QVERIFY(window.Focus(QStringLiteral("Edit20")));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
            break;
        case Back::MenuItem: QVERIFY(Choose(RightClickBackground(window), QStringLiteral("BackToPrevious"))); break;
        }
        WindowHarness::Settle();

        QString wrong = Differences(before, Shown(window));
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        QVERIFY(!window.form.Tools().CanGoBack());

        // And forth again, the same way, to the setup the step made.
        QVERIFY(window.form.Tools().CanGoForth());
        switch (back) {
        case Back::CtrlZOnSlider:
        case Back::CtrlZInUntouchedField:
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            break;
        case Back::MenuItem: QVERIFY(Choose(RightClickBackground(window), QStringLiteral("ForthToNext"))); break;
        }
        WindowHarness::Settle();
        wrong = Differences(after, Shown(window));
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        QVERIFY(window.form.Tools().CanGoBack());
        QVERIFY(!window.form.Tools().CanGoForth());
        QCOMPARE(window.errors, QStringList());
    }

    // Ctrl+Z in a field typed in undoes the typing, not the open.
    void typingIsUndoneBeforeTheSetup()
    {
        QTemporaryDir files;
        const QString path = files.filePath(QStringLiteral("other.ini"));
        QVERIFY(Write(path, kOther));
        WindowHarness window(kCastle);
        QVERIFY(window.Start());
        QVERIFY(window.form.Tools().OpenSetup(path));
        QVERIFY(window.Focus(QStringLiteral("Edit20")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7"));
        QCOMPARE(window.form.Edit(CountField(2, WaveCount::Melee))->text(), QStringLiteral("07"));

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);

        QCOMPARE(window.form.Edit(CountField(2, WaveCount::Melee))->text(), QStringLiteral("0"));
        QCOMPARE(window.form.Balance()->value(), -85);
        QVERIFY(window.form.Tools().CanGoBack());

        // With no typing left to undo, the same key goes back to the setup before the open, and
        // Ctrl+Shift+Z there forth to the open's: the field holds no key it cannot use.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(window.form.Balance()->value(), -40);
        QVERIFY(!window.form.Tools().CanGoBack());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(window.form.Balance()->value(), -85);
        QVERIFY(!window.form.Tools().CanGoForth());
    }

    // Typing confirmed with Enter, then F3: Ctrl+Z in that field undoes F3 first, then the
    // typing, and after every step the results are those of the fields (a recalculation changes
    // nothing).
    void undoAfterBestBalanceKeepsFieldsAndResultsTogether()
    {
        WindowHarness window(kCastle);
        QVERIFY(window.Start());
        const QVariantMap started = Shown(window);
        const QString name = QStringLiteral("Edit%1").arg(CountField(2, WaveCount::Melee));
        QVERIFY(window.Focus(name));
        QWidget *field = QApplication::focusWidget();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, QStringLiteral("100"));
        QTest::keyClick(field, Qt::Key_Return);
        WindowHarness::Settle();
        const QVariantMap typed = Shown(window);
        QStringList answers;
        window.form.Tools().showAnswer = [&](const QString &, const QString &text) { answers << text; };
        QTest::keyClick(field, Qt::Key_F3);
        QCOMPARE(answers.size(), 1);
        QVERIFY(!Differences(typed, Shown(window)).isEmpty());

        const auto agree = [&] {
            const QVariantMap shown = Shown(window);
            window.form.Session().BackgroundClicked();
            WindowHarness::Settle();
            return Differences(shown, Shown(window));
        };
        QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
        WindowHarness::Settle();
        QString wrong = Differences(typed, Shown(window));
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        for (int undo = 0; undo < 5 && qobject_cast<DigitField *>(field)->text() != started.value(name); ++undo) {
            QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
            WindowHarness::Settle();
            wrong = agree();
            QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        }
        wrong = Differences(started, Shown(window));
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        QCOMPARE(window.errors, QStringList());
    }

    // The background's right click opens the tools' menu and recalculates nothing; a result
    // label's does not open it.
    void backgroundMenu()
    {
        QTemporaryDir files;
        const QString path = files.filePath(QStringLiteral("castle.ini"));
        WindowHarness window(kCastle);
        QVERIFY(window.Start());
        QVERIFY(window.form.Tools().SaveSetup(path));
        window.form.recalculations = 0;

        QMenu *menu = RightClickBackground(window);
        QVERIFY2(menu, "no menu opened");
        QCOMPARE(menu->objectName(), QStringLiteral("BackgroundMenu"));
        QCOMPARE(window.form.recalculations, 0);
        QStringList items;
        for (const QAction *action : menu->actions())
            if (!action->isSeparator())
                items << action->objectName() + (action->isEnabled() ? QString() : QStringLiteral(" (disabled)"));
        const auto recent = std::find_if(menu->actions().cbegin(), menu->actions().cend(), [](const QAction *action) {
            return action->objectName() == QLatin1String("RecentSetup1");
        });
        QCOMPARE(items,
                 (QStringList{"SaveSetup", "OpenSetup", "CopySetupLink", "RecentSetup1", "BackToPrevious (disabled)",
                              "ForthToNext (disabled)", "BestBalance", "WhatItTakes", "DefenceChart", "Help"}));
        // Every tool names its key in the menu; the recent setups have none.
        for (const QAction *action : menu->actions())
            if (!action->isSeparator() && !action->objectName().startsWith(QLatin1String("RecentSetup")))
                QVERIFY2(!action->shortcut().isEmpty() && action->isShortcutVisibleInContextMenu(),
                         qPrintable(action->objectName()));
        QVERIFY(recent != menu->actions().cend() && (*recent)->text().contains(QLatin1String("castle.ini")));
        menu->close();

        QLabel *label = window.form.Label(CountingForm::kWave1Loss);
        const QPoint at = label->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, label->mapToGlobal(at));
        QApplication::sendEvent(label, &event);
        WindowHarness::Settle();
        QVERIFY(!QApplication::activePopupWidget());
        QCOMPARE(window.form.recalculations, 0);
    }

    // The window words the answer itself, so that it can be translated; in English it reads as the
    // command line's lines, one sentence for the garrison and one for each wave with attackers.
    void whatItTakesReadsAsTheCommandLine()
    {
        WindowHarness window(kCastle);
        QVERIFY(window.Start());
        QStringList answers;
        window.form.Tools().showAnswer = [&](const QString &, const QString &text) { answers << text; };
        window.form.Tools().WhatItTakes();
        QStringList lines;
        for (const std::string &line : WhatItTakesLines(AnswerWhatItTakes(window.form.Session().State(), window.form)))
            lines << QString::fromStdString(line);
        QCOMPARE(lines.size(), 3);
        QCOMPARE(answers, QStringList{lines.join(QLatin1Char('\n'))});
    }

    void chartFollowsTheResults_data()
    {
        QTest::addColumn<bool>("front");
        QTest::newRow("FRONT off: no gate") << false;
        QTest::newRow("FRONT on: the gate too") << true;
    }

    // Each point of the chart has the text of its result label, after a recalculation that the
    // chart did not ask for.
    void chartFollowsTheResults()
    {
        QFETCH(bool, front);
        WindowHarness window(kCastle);
        QVERIFY(window.Start());
        QTest::keyClick(&window.form, Qt::Key_F2);
        ChartWindow *chart = window.form.Tools().Chart();
        QVERIFY(chart && chart->isVisible());
        if (front)
            window.form.FrontBox()->click();
        // Back to the calculator, as the player clicks it, to change a count there.
        window.form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window.form));
        QVERIFY(window.Focus(QStringLiteral("Edit15")));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("9"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        WindowHarness::Settle();

        const std::map<std::string, int ResultLabels::*> labels{
            {"Lost", &ResultLabels::loss},     {"Left", &ResultLabels::left}, {"Wall", &ResultLabels::wall},
            {"Ranged", &ResultLabels::ranged}, {"Moat", &ResultLabels::moat}, {"Gate", &ResultLabels::gate}};
        QStringList names;
        for (const ChartSeries &series : chart->Chart().series) {
            names << QString::fromStdString(series.name);
            const auto label = labels.find(series.name);
            QVERIFY2(label != labels.end(), series.name.c_str());
            for (int w = 1; w <= kWaves; ++w)
                QCOMPARE(QString::fromStdString(series.points[static_cast<std::size_t>(w - 1)].text),
                         window.form.Label(kResultLabels[static_cast<std::size_t>(w)].*(label->second))->text());
        }
        QCOMPARE(names.contains(QStringLiteral("Gate")), front);
        QCOMPARE(names.size(), front ? 6 : 5);
        QCOMPARE(window.errors, QStringList());
    }

    // The chart is an ordinary window, not one kept above the calculator; it marks the wave where
    // the wall falls, and lines of equal values do not hide one another.
    void chartMarksTheFallenWallAndKeepsEqualLinesApart()
    {
        WindowHarness window("[Parameters]\r\nTroops=20\r\nmnumber2=900\r\n[Off type]\r\nmofftype2=3\r\n");
        QVERIFY(window.Start());
        QTest::keyClick(&window.form, Qt::Key_F2);
        ChartWindow *chart = window.form.Tools().Chart();
        QVERIFY(chart && chart->isVisible());
        QVERIFY(chart->isWindow() && !chart->parentWidget());
        QCOMPARE(chart->windowType(), Qt::Window);
        QVERIFY(!(chart->windowFlags() & Qt::WindowStaysOnTopHint));
        QCOMPARE(window.form.Label(kResultLabels[1].left)->text() != QLatin1String("0"), true);
        QCOMPARE(window.form.Label(kResultLabels[2].left)->text(), QStringLiteral("0"));
        QCOMPARE(chart->Chart().wallFalls, 2);

        const ChartDrawing drawing = DrawChart(chart->Chart(), 640, 480);
        const auto fallen = std::find_if(drawing.texts.cbegin(), drawing.texts.cend(),
                                         [](const ChartDrawing::Text &text) { return text.text == "Wall falls"; });
        QVERIFY(fallen != drawing.texts.cend());
        QVERIFY(fallen->x > 64 + 640.0 / 6 && fallen->x < 64 + 2 * 640.0 / 6);
        std::set<double> widths;
        for (const ChartDrawing::Line &line : drawing.lines)
            widths.insert(line.width);
        QCOMPARE(widths.size(), drawing.lines.size());

        window.form.close();
        QVERIFY(!chart->isVisible());
    }

    void menuFromTheKeyboard_data()
    {
        QTest::addColumn<QString>("focus");  // empty: no control has the focus
        QTest::addColumn<QKeySequence>("keys");
        QTest::addColumn<bool>("tools");  // the tools' menu opens, else not
        QTest::newRow("F10 in a field") << QStringLiteral("Edit15") << QKeySequence(Qt::Key_F10) << true;
        QTest::newRow("F10 on the slider") << QStringLiteral("ScrollBar1") << QKeySequence(Qt::Key_F10) << true;
        QTest::newRow("Menu key on the FRONT box") << QStringLiteral("CheckBox1") << QKeySequence(Qt::Key_Menu) << true;
        QTest::newRow("Shift+F10 on the FRONT box")
            << QStringLiteral("CheckBox1") << QKeySequence(Qt::ShiftModifier | Qt::Key_F10) << true;
        QTest::newRow("Menu key with no control focused") << QString() << QKeySequence(Qt::Key_Menu) << true;
        QTest::newRow("Menu key on a picture: its own menu")
            << QStringLiteral("Image1") << QKeySequence(Qt::Key_Menu) << false;
    }

    // The tools' menu has a keyboard path of its own and the usual menu keys where no control has
    // a menu of its own; a chosen item works as a click does.
    void menuFromTheKeyboard()
    {
        QFETCH(QString, focus);
        QFETCH(QKeySequence, keys);
        QFETCH(bool, tools);
        WindowHarness window(kCastle);
        QVERIFY(window.Start());
        if (focus.isEmpty()) {
            if (QWidget *focused = QApplication::focusWidget())
                focused->clearFocus();
            WindowHarness::Settle();
        } else {
            QVERIFY(window.Focus(focus));
        }
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : &window.form;
        QTest::keyClick(target, keys[0].key(), keys[0].keyboardModifiers());
        WindowHarness::Settle();
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QCOMPARE(menu->objectName() == QLatin1String("BackgroundMenu"), tools);
        if (!tools)
            return;
        QStringList answers;
        window.form.Tools().showAnswer = [&](const QString &, const QString &text) { answers << text; };
        QVERIFY(Choose(menu, QStringLiteral("BestBalance")));
        QCOMPARE(answers.size(), 1);
        QCOMPARE(window.errors, QStringList());
    }

    void recentSetupsAreToldApart_data()
    {
        QTest::addColumn<QStringList>("files");  // relative to a scratch folder
        QTest::addColumn<QStringList>("shown");  // "<folder>" stands for the scratch folder
        QTest::newRow("different names") << QStringList{"a/castle.ini", "b/plan.ini"}
                                         << QStringList{"&1 castle.ini", "&2 plan.ini"};
        QTest::newRow("the same name in two folders")
            << QStringList{"a/setup.ini", "b/plan.ini", "c/setup.ini"}
            << QStringList{"&1 setup.ini in <folder>/a", "&2 plan.ini", "&3 setup.ini in <folder>/c"};
        QTest::newRow("an ampersand is no mnemonic") << QStringList{"a/R&D.ini"} << QStringList{"&1 R&&D.ini"};
    }

    void recentSetupsAreToldApart()
    {
        QFETCH(QStringList, files);
        QFETCH(QStringList, shown);
        QTemporaryDir scratch;
        WindowHarness window(kCastle);
        QVERIFY(window.Start());
        // Saved in reverse, so that the first file is the most recent.
        for (auto file = files.crbegin(); file != files.crend(); ++file) {
            QVERIFY(QDir(scratch.path()).mkpath(QFileInfo(*file).path()));
            QVERIFY(window.form.Tools().SaveSetup(scratch.filePath(*file)));
        }
        QMenu *menu = RightClickBackground(window);
        QVERIFY(menu);
        QStringList texts;
        for (const QAction *action : menu->actions())
            if (action->objectName().startsWith(QLatin1String("RecentSetup")))
                texts << action->text();
        menu->close();
        shown.replaceInStrings(QStringLiteral("<folder>"), QDir::toNativeSeparators(scratch.path()));
        QCOMPARE(texts, shown);
        QCOMPARE(window.errors, QStringList());
    }

    // A listed setup that can no longer be read leaves the list, and the message says so; the
    // other entries stay.
    void aRecentSetupThatFailsLeavesTheList()
    {
        QTemporaryDir scratch;
        WindowHarness window(kCastle);
        QVERIFY(window.Start());
        const QString kept = scratch.filePath(QStringLiteral("kept.ini"));
        const QString gone = scratch.filePath(QStringLiteral("gone.ini"));
        QVERIFY(window.form.Tools().SaveSetup(kept));
        QVERIFY(window.form.Tools().SaveSetup(gone));
        QVERIFY(QFile::remove(gone));

        QVERIFY(!window.form.Tools().OpenSetup(gone));
        QCOMPARE(window.errors.size(), 1);
        QVERIFY2(window.errors[0].contains(QLatin1String("gone.ini")) &&
                     window.errors[0].endsWith(QLatin1String("\nIt is no longer listed among the recent setups.")),
                 qPrintable(window.errors[0]));
        QCOMPARE(window.form.Tools().RecentSetups(), QStringList{kept});
    }

    void recentListOfAnyKind_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("said");  // one message about the list
        QTest::newRow("a pipe") << QStringLiteral("fifo") << true;
        QTest::newRow("a folder") << QStringLiteral("folder") << true;
        QTest::newRow("a link to an endless device") << QStringLiteral("zero") << true;
        QTest::newRow("100 MB") << QStringLiteral("huge") << true;
        QTest::newRow("binary garbage") << QStringLiteral("garbage") << false;
    }

    // Whatever stands in the recent list's place, the menu opens at once, a setup is saved and
    // opened, the trouble is said once and nothing the player owns is touched.
    void recentListOfAnyKind()
    {
        QFETCH(QString, kind);
        QFETCH(bool, said);
        WindowHarness window(kCastle);
        const QString list = window.FilePath(QStringLiteral("recent-setups.txt"));
        const QByteArray path = QFile::encodeName(list);
        if (kind == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(path.constData(), 0644), 0);
        else if (kind == QLatin1String("folder"))
            QVERIFY(QDir().mkdir(list));
        else if (kind == QLatin1String("zero"))
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), list));
        else if (kind == QLatin1String("huge")) {
            QFile file(list);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(100 << 20));
        } else {
            QVERIFY(Write(list, QByteArray("\x00\xff\xfe\n\x1b[2J\r\n\x80\x81", 12)));
        }
        QVERIFY(window.Start());
        QTemporaryDir scratch;
        const QString setup = scratch.filePath(QStringLiteral("castle.ini"));

        QMenu *menu = RightClickBackground(window);
        QVERIFY(menu);
        menu->close();
        QVERIFY(window.form.Tools().SaveSetup(setup));
        QVERIFY(window.form.Tools().OpenSetup(setup));
        menu = RightClickBackground(window);
        QVERIFY(menu);
        menu->close();

        QCOMPARE(window.errors.size(), said ? 1 : 0);
        if (said)
            QVERIFY2(window.errors[0].contains(QLatin1String("recent-setups.txt")), qPrintable(window.errors[0]));
        const QFileInfo after(list);
        if (kind == QLatin1String("fifo") || kind == QLatin1String("folder") || kind == QLatin1String("zero"))
            QVERIFY2(after.isSymLink() || !after.isFile(), "what stood in the list's place was replaced");
        else
            QCOMPARE(window.form.Tools().RecentSetups().value(0), setup);
    }

    // A full disk keeps the old list and an old setup file whole and says so; a setup saved
    // elsewhere is saved.
    void aFullDiskKeepsTheOldFilesWhole()
    {
        WindowHarness window(kCastle);
        const QString folder = QFileInfo(window.FilePath(QStringLiteral("options.ini"))).absolutePath();
        QProcess mount;
        mount.start(QStringLiteral("mount"),
                    {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"), QStringLiteral("size=64k"),
                     QStringLiteral("tmpfs"), folder});
        if (!mount.waitForFinished(10000) || mount.exitStatus() != QProcess::NormalExit || mount.exitCode() != 0)
            QSKIP("cannot mount a small tmpfs here (needs root): the full-disk case is not tried");
        const auto unmount = qScopeGuard([&] {
            window.form.hide();
            QProcess::execute(QStringLiteral("umount"), {folder});
        });
        const QString list = window.FilePath(QStringLiteral("recent-setups.txt"));
        const QByteArray old = "/nowhere/castle.ini\n";
        QVERIFY(Write(list, old));
        const QString plan = window.FilePath(QStringLiteral("plan.ini"));
        const QByteArray oldPlan = "[Parameters]\nTroops=77\n";
        QVERIFY(Write(plan, oldPlan));
        {
            QFile filler(window.FilePath(QStringLiteral("filler")));
            QVERIFY(filler.open(QIODevice::WriteOnly));
            const QByteArray block(4096, 'x');
            while (filler.write(block) == block.size() && filler.flush()) {}
        }
        QVERIFY(window.Start());
        // A setup saved onto the full disk: refused, the old file whole.
        QVERIFY(!window.form.Tools().SaveSetup(plan));
        QCOMPARE(window.errors, QStringList{QStringLiteral("Unable to write to %1.").arg(plan)});
        QFile keptPlan(plan);
        QVERIFY(keptPlan.open(QIODevice::ReadOnly));
        QCOMPARE(keptPlan.readAll(), oldPlan);
        window.errors.clear();
        QTemporaryDir scratch;
        const QString setup = scratch.filePath(QStringLiteral("castle.ini"));
        QVERIFY(window.form.Tools().SaveSetup(setup));
        QCOMPARE(window.errors.size(), 1);
        QVERIFY2(window.errors[0].startsWith(QLatin1String("Unable to write to ")) &&
                     window.errors[0].contains(QLatin1String("recent-setups.txt")),
                 qPrintable(window.errors[0]));
        QFile kept(list);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), old);
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 3);  // no temporary file left
    }
};

QTEST_MAIN(PlayerToolsTest)
#include "player_tools_test.moc"
