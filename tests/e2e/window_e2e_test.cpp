// The calculator window on a real X display, driven by real X input: the worked example's castle
// is stored with no melee attackers in wave 1; typing 100 into wave 1's melee count and pressing Enter must
// show a loss of 44 and 276 left, and closing must store the typed count.
#include "settings/profile_file.h"
#include "ui/calculator_window.h"
#include "ui/digit_field.h"
#include "ui/player_tools.h"
#include "calculator/form_view.h"

#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <fstream>
#include <sstream>

namespace {

// The worked example's castle, stored without wave 1's melee attackers.
std::string CastleWithoutMeleeAttackers()
{
    std::ifstream in(WORKED_EXAMPLE, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string castle = text.str();
    // The newlines at both ends tie the match to one whole line, so a value such as 1000 or a key
    // that merely ends in mnumber1 is not taken for it. The file is read in binary mode, so the
    // match also needs plain \n line ends.
    const std::string typed = "\nmnumber1=100\n";
    const std::size_t at = castle.find(typed);
    // If the line is absent, or the file could not be read, the text goes back unchanged.
    // typedCountIsFoughtAndStored therefore checks for the zero line itself before it starts.
    if (at != std::string::npos)
        castle.replace(at, typed.size(), "\nmnumber1=0\n");
    return castle;
}

// Runs xdotool and blocks until it exits, for up to ten seconds, so successive calls reach X in
// order. Its exit says that the input was sent, not that the window has handled it: the form
// shares this thread and catches up when events are next processed, as in the QTRY_ checks of the
// callers.
void XInput(const QStringList &arguments)
{
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), arguments);
    QVERIFY(xdotool.waitForFinished(10000));
    QCOMPARE(xdotool.exitCode(), 0);
}

}  // namespace

// Both tests set up in the same order: write the settings file, set the form's callbacks, call
// FormCreate, show the window, wait until it is exposed and recalcenabled is 1, and only then send
// input.
class WindowOnX : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void typedCountIsFoughtAndStored()
    {
        // Declared before the profile files and the form so that it is destroyed after them; its
        // destructor removes the directory they use.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const std::string options = dir.filePath(QStringLiteral("options.ini")).toStdString();
        const std::string castle = CastleWithoutMeleeAttackers();
        QVERIFY(castle.find("\nmnumber1=0\n") != std::string::npos);
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before ProfileFile is given its path.
        std::ofstream(options, std::ios::binary) << castle;
        ProfileFile settings(options);
        ProfileFile custom(dir.filePath(QStringLiteral("custom.ini")).toStdString());

        TForm1 form(settings, custom);
        QStringList errors;
        // Set before FormCreate so that errors raised while the stored settings load are collected
        // too.
        form.showError = [&](const QString &text) { errors << text; };
        form.FormCreate();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTRY_COMPARE(form.Session().State().recalcenabled, std::uint16_t{1});

        // xdotool takes screen coordinates, so a point just inside the field is mapped from the
        // field's own.
        const QPoint field = form.Edit(CountField(1, WaveCount::Melee))->mapToGlobal(QPoint(5, 5));
        XInput({QStringLiteral("mousemove"), QString::number(field.x()), QString::number(field.y()),
                QStringLiteral("click"), QStringLiteral("1")});
        // Nothing is selected or deleted first, so the stored 0 has to give way to the typed
        // digits. The later check for exactly 100 would fail on 0100 or 1000.
        XInput({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), QStringLiteral("100")});
        XInput({QStringLiteral("key"), QStringLiteral("Return")});
        // Only this first result is polled for; the others are read straight after it and so must
        // already be up to date. With 320 troops, a loss of 44 leaves 276.
        QTRY_COMPARE(form.Label(kResultLabels[1].loss)->text(), QStringLiteral("44"));
        QCOMPARE(form.Label(kResultLabels[1].left)->text(), QStringLiteral("276"));
        QCOMPARE(form.Edit(CountField(1, WaveCount::Melee))->text(), QStringLiteral("100"));
        QCOMPARE(form.Label(kResultLabels[1].wall)->text(), QStringLiteral("90"));
        QCOMPARE(form.Label(kResultLabels[1].ranged)->text(), QStringLiteral("135"));
        QCOMPARE(form.Label(kResultLabels[1].moat)->text(), QStringLiteral("55"));
        QVERIFY(errors.isEmpty());

        // The file is read back only after closing, since closing is what must write the count.
        form.close();
        std::ifstream in(options, std::ios::binary);
        std::stringstream saved;
        saved << in.rdbuf();
        QVERIFY(saved.str().find("\nmnumber1=100\n") != std::string::npos);
        // The comment that opens the stored file must survive the save.
        QVERIFY(saved.str().starts_with("; The worked example"));
    }

    // Qt Test pairs this with playerKeys by name and runs that once per row, each with a fresh
    // directory and form. The short word picks the branch; "setup" has no test of its own and
    // falls to the final else, as would a new row without a branch.
    void playerKeys_data()
    {
        QTest::addColumn<QString>("row");
        QTest::newRow("a too-large garrison is reported at Enter") << QStringLiteral("garrison");
        QTest::newRow("Ctrl+Z after F3 undoes F3, then the typing, with results that follow") << QStringLiteral("undo");
        QTest::newRow("a German setup file with FRONT ticked opens and saves") << QStringLiteral("setup");
        QTest::newRow("a stored too-large garrison is said once; a click selects it to be typed over")
            << QStringLiteral("stored");
        QTest::newRow("the first digits typed replace the text of the field focused at start")
            << QStringLiteral("first");
        QTest::newRow("Shift+F10 and the Menu key open a field's menu, which names its keys") << QStringLiteral("menu");
    }

    // The player's keys as X sends them, each row a fault a player met.
    void playerKeys()
    {
        QFETCH(QString, row);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const std::string options = dir.filePath(QStringLiteral("options.ini")).toStdString();
        std::string castle = CastleWithoutMeleeAttackers();
        const std::string troops = "\nTroops=320\n";
        // 5000000000 is above 2147483647, the largest count the error message allows, so this row
        // starts with a garrison that is already invalid.
        if (row == QLatin1String("stored") && castle.find(troops) != std::string::npos)
            castle.replace(castle.find(troops), troops.size(), "\nTroops=5000000000\n");
        std::ofstream(options, std::ios::binary) << castle;
        ProfileFile settings(options);
        ProfileFile custom(dir.filePath(QStringLiteral("custom.ini")).toStdString());
        TForm1 form(settings, custom);
        QStringList errors, answers;
        form.showError = [&](const QString &text) { errors << text; };
        form.Tools().showAnswer = [&](const QString &, const QString &text) { answers << text; };
        form.FormCreate();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTRY_COMPARE(form.Session().State().recalcenabled, std::uint16_t{1});
        const auto click = [&](int edit) {
            const QPoint at = form.Edit(edit)->mapToGlobal(QPoint(5, 5));
            XInput({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                    QStringLiteral("click"), QStringLiteral("1")});
        };
        // Sends a named key or chord such as ctrl+a, whereas the next helper sends literal text.
        const auto keys = [&](const QString &sequence) { XInput({QStringLiteral("key"), sequence}); };
        const auto type = [&](const QString &text) {
            XInput({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text});
        };
        // The results as shown, and whether a recalculation now would change them.
        const auto results = [&] {
            QStringList texts;
            // Waves count from 1, so entry 0 of kResultLabels is not read. Only loss and left are
            // compared, not wall, ranged, moat or gate.
            for (int w = 1; w <= kWaves; ++w)
                texts << form.Label(kResultLabels[static_cast<std::size_t>(w)].loss)->text()
                      << form.Label(kResultLabels[static_cast<std::size_t>(w)].left)->text();
            return texts.join(u' ');
        };
        // Pending events are handled first, so that input already sent counts towards what is
        // shown. The check itself recalculates, so after a false result the labels hold the new
        // figures.
        const auto agree = [&] {
            QCoreApplication::processEvents();
            const QString shown = results();
            form.Session().BackgroundClicked();
            return results() == shown;
        };

        if (row == QLatin1String("garrison")) {
            click(kGarrisonField);
            keys(QStringLiteral("ctrl+a"));
            type(QStringLiteral("5000000000"));
            QCOMPARE(errors, QStringList());
            keys(QStringLiteral("Return"));
            // Comparing the whole list demands exactly one message, not just that this one is
            // among them.
            QTRY_COMPARE(errors, QStringList{QStringLiteral("'5000000000' is not a valid count (0 to 2147483647)")});
        } else if (row == QLatin1String("stored")) {
            // No input has been sent yet, so this one message comes from loading the stored value.
            QCOMPARE(errors.size(), 1);
            QVERIFY2(errors.front().contains(QLatin1String("'5000000000'")), qPrintable(errors.front()));
            click(kGarrisonField);
            QTRY_COMPARE(form.Edit(kGarrisonField)->selectedText(), QStringLiteral("5000000000"));
            // Leaving the field and coming back by keyboard must select the whole text again, as
            // the click did, without repeating the error.
            keys(QStringLiteral("Tab"));
            keys(QStringLiteral("shift+Tab"));
            QTRY_VERIFY(form.Edit(kGarrisonField)->hasFocus());
            QCOMPARE(form.Edit(kGarrisonField)->selectedText(), QStringLiteral("5000000000"));
            QCOMPARE(errors.size(), 1);
            // The selection makes these digits replace the old text; otherwise they would be added
            // to 5000000000.
            type(QStringLiteral("320"));
            keys(QStringLiteral("Return"));
            QTRY_COMPARE(form.Edit(kGarrisonField)->text(), QStringLiteral("320"));
            QVERIFY(agree());
            QCOMPARE(errors.size(), 1);
            errors.clear();
        } else if (row == QLatin1String("first")) {
            // The cast gives null while nothing, or another kind of widget, has focus, so this
            // waits for a digit field and makes the static_cast below valid.
            QTRY_VERIFY(qobject_cast<DigitField *>(QApplication::focusWidget()));
            auto *field = static_cast<DigitField *>(QApplication::focusWidget());
            type(QStringLiteral("101"));
            QTRY_COMPARE(field->text(), QStringLiteral("101"));
        } else if (row == QLatin1String("menu")) {
            click(kGarrisonField);
            for (const QString &key : {QStringLiteral("shift+F10"), QStringLiteral("Menu")}) {
                keys(key);
                QTRY_VERIFY2(qobject_cast<QMenu *>(QApplication::activePopupWidget()), qPrintable(key));
                auto *menu = static_cast<QMenu *>(QApplication::activePopupWidget());
                const QList<QAction *> items = menu->actions();
                const auto undo = std::find_if(items.cbegin(), items.cend(), [](const QAction *item) {
                    return item->text().startsWith(QLatin1String("&Undo"));
                });
                // Qt menu text puts the shortcut after a tab, so a tab in the Undo item shows that
                // its key is named. The end test comes first because the iterator may not be
                // dereferenced there.
                QVERIFY2(undo != items.cend() && (*undo)->text().contains(u'\t'), qPrintable(key));
                keys(QStringLiteral("Escape"));
                // The popup must be gone and the field focused again before the next pass, or the
                // second key would not go to the field.
                QTRY_VERIFY(!QApplication::activePopupWidget());
                QVERIFY(form.Edit(kGarrisonField)->hasFocus());
            }
            QCOMPARE(form.Edit(kGarrisonField)->text(), QStringLiteral("320"));
        } else if (row == QLatin1String("undo")) {
            const int field = CountField(1, WaveCount::Melee);
            click(field);
            keys(QStringLiteral("ctrl+a"));
            type(QStringLiteral("100"));
            keys(QStringLiteral("Return"));
            QTRY_COMPARE(form.Label(kResultLabels[1].loss)->text(), QStringLiteral("44"));
            // Kept to compare both ways: F3 must move the slider away from this value and the
            // first Ctrl+Z must bring it back, leaving the typed 100 alone. The second Ctrl+Z then
            // takes back the typing.
            const int slider = form.Balance()->value();
            keys(QStringLiteral("F3"));
            QTRY_COMPARE(answers.size(), 1);
            QVERIFY(form.Balance()->value() != slider);
            keys(QStringLiteral("ctrl+z"));
            QTRY_COMPARE(form.Balance()->value(), slider);
            QCOMPARE(form.Edit(field)->text(), QStringLiteral("100"));
            QVERIFY(agree());
            keys(QStringLiteral("ctrl+z"));
            QTRY_VERIFY(form.Edit(field)->text() != QLatin1String("100"));
            QVERIFY(agree());
            QVERIFY(errors.isEmpty());
        } else {
            const QString opened = dir.filePath(QStringLiteral("german.ini"));
            const QString saved = dir.filePath(QStringLiteral("saved.ini"));
            // The decimal comma in 2,25 is the German form; the field must show 2.25, and the
            // saved file must hold it with a point.
            std::ofstream(opened.toStdString(), std::ios::binary)
                << "[Parameters]\nTroops=320\ncommanderwall=2,25\nmnumber1=100\nbasegate=40\nfront=1\n"
                   "[Off type]\nmofftype1=3\n";
            // Opening and saving get different paths, so what is found in the saved file can only
            // have been written by Ctrl+S.
            form.Tools().askForFile = [&](bool saving) { return saving ? saved : opened; };
            click(kGarrisonField);
            keys(QStringLiteral("ctrl+o"));
            QTRY_VERIFY(form.FrontBox()->isChecked());
            QCOMPARE(form.Edit(kCommanderWall)->text(), QStringLiteral("2.25"));
            QVERIFY(form.Label(kResultLabels[1].gate)->isVisible());
            QVERIFY(agree());
            keys(QStringLiteral("ctrl+s"));
            QTRY_VERIFY(QFileInfo::exists(saved));
            std::ifstream in(saved.toStdString(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            // The second argument prints the whole saved text if the check fails.
            QVERIFY2(text.str().find("\ncommanderwall=2.25\n") != std::string::npos, text.str().c_str());
            QVERIFY2(text.str().find("\nfront=1\n") != std::string::npos, text.str().c_str());
            QVERIFY(errors.isEmpty());
        }
        form.close();
    }
};

// Supplies a main that creates the QApplication that widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(WindowOnX)
#include "window_e2e_test.moc"
