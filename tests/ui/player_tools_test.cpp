// The player's tools on the window: a setup saved and opened again, a file that is no setup, the
// step back, the background's menu and the chart following the results.

#include "window_harness.h"

#include "calculator/what_it_takes.h"
#include "engine/wave.h"
#include "ui/chart_window.h"
#include "ui/player_tools.h"

#include <QAction>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QScrollBar>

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

} // namespace

Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(Back)

class PlayerToolsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A setup saved to a file and opened in another window shows the same, and that window keeps
    // it in options.ini at close exactly as the file has it.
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
        QCOMPARE(second.CloseAndRead(), saved.readAll());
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
    // balance, back, results and all.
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
            QVERIFY2(answers[0].contains(QString::number(window.form.Balance()->value())), qPrintable(answers[0]));
            break;
        }
        WindowHarness::Settle();
        QVERIFY(!Differences(before, Shown(window)).isEmpty());

        switch (back) {
        case Back::CtrlZOnSlider:
            QVERIFY(window.Focus(QStringLiteral("ScrollBar1")));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
            break;
        case Back::CtrlZInUntouchedField:
            QVERIFY(window.Focus(QStringLiteral("Edit20")));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
            break;
        case Back::MenuItem:
            QVERIFY(Choose(RightClickBackground(window), QStringLiteral("BackToPrevious")));
            break;
        }
        WindowHarness::Settle();

        const QString wrong = Differences(before, Shown(window));
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        QVERIFY(!window.form.Tools().CanGoBack());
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
        QCOMPARE(window.form.Edit(20)->text(), QStringLiteral("07"));

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);

        QCOMPARE(window.form.Edit(20)->text(), QStringLiteral("0"));
        QCOMPARE(window.form.Balance()->value(), -85);
        QVERIFY(window.form.Tools().CanGoBack());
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
        QCOMPARE(items, (QStringList{"SaveSetup", "OpenSetup", "RecentSetup1", "BackToPrevious (disabled)",
                                     "BestBalance", "WhatItTakes", "DefenceChart"}));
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
            {"Lost", &ResultLabels::loss}, {"Left", &ResultLabels::left}, {"Wall", &ResultLabels::wall},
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
};

QTEST_MAIN(PlayerToolsTest)
#include "player_tools_test.moc"
