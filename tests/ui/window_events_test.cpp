// The window's events: which of them recalculate, where a popup choice goes, what a double click
// empties, and the first activation.

#include "layout/window_layout.h"
#include "tests/support/window_harness.h"

#include "calculator/form_view.h"

#include <QCheckBox>
#include <QRegularExpression>
#include <QScrollBar>

namespace fd = form_design;
namespace lo = layout;

namespace {

// What a row of recalculationTriggers does to the window. The switch there has a case for each
// value and no default, so a new action needs its own case.
enum class Action {
    EnterInField,
    TabOutOfField,
    TypeDigits,
    SliderStep,
    FrontClick,
    BackgroundClick,
    LabelClick,
    IconClick,
    WaveMenuChoice,
    DefenderMenuChoice,
};

// A stored setup with something in every place a double click can empty.
const QByteArray kFullSetup = "[Parameters]\r\nslot2=1\r\nmoat=110\r\n"
                              "[Def]\r\nmdeftype=3\r\n"
                              "[Off type]\r\nmofftype1=3\r\nrofftype6=2\r\n"
                              "[Tools type]\r\ntoolgatetype1=1\r\ntoolgatetype2=1\r\ntoolgatetype3=1\r\n"
                              "toolgatetype4=1\r\ntoolgatetype5=1\r\ntoolgatetype6=1\r\n";

}  // namespace

// Lets QTest keep an Action in a column and QFETCH read it back. It stands outside the unnamed
// namespace because the macro specialises a Qt template.
Q_DECLARE_METATYPE(Action)

class WindowEventsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void refusedStartLeavesNoPlaceholder_data()
    {
        // One line for the [Parameters] section, put into the setup by the test. Each row holds a
        // value that is refused, either for its size or because it is not a number.
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("a garrison too large") << QByteArray("Troops=5000000000");
        QTest::newRow("a garrison that is no number") << QByteArray("Troops=12a");
        QTest::newRow("a count that is no number") << QByteArray("mnumber2=1x");
        QTest::newRow("a castle value too large") << QByteArray("basewall=99999999999");
    }

    // After the box for a refused stored value, a result that no calculation filled shows
    // nothing: the design's captions ("loss", "wall1", "Label6") would read as a broken program.
    void refusedStartLeavesNoPlaceholder()
    {
        QFETCH(QByteArray, stored);
        WindowHarness window("[Parameters]\r\n" + stored + "\r\n");
        QVERIFY(window.Start());
        // The start itself goes through although the value is refused; what it leaves is exactly
        // one message.
        QCOMPARE(window.errors.size(), 1);
        // The outer group is optional, so an empty label passes, as do "-70" and "12,5"; a caption
        // such as "loss" does not.
        const QRegularExpression number(QStringLiteral("^(-?[0-9]+([.,][0-9]+)?)?$"));
        for (const fd::Control &design : fd::kControls) {
            // Labels with fixed text are left out, since they rightly show words. The kind is
            // tested first, so RefOf is dereferenced for labels alone.
            if (design.kind != fd::Kind::Label || !WrittenByCalculation(fd::RefOf(design)->number))
                continue;
            const QString shown = window.form.Label(fd::RefOf(design)->number)->text();
            QVERIFY2(number.match(shown).hasMatch(), qPrintable(QString::fromLatin1(design.name) + ": " + shown));
        }
    }

    void bigNumbersKeepToTheirRoom_data()
    {
        // A row may hold several lines, and even open another section, because the test places it
        // after the [Parameters] heading as it stands.
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("a garrison of ten digits") << QByteArray("Troops=2000000000\r\nbalance=-50");
        QTest::newRow("a garrison of eight digits") << QByteArray("Troops=35000000\r\nbalance=-70");
        QTest::newRow("two billion defenders and attackers")
            << QByteArray("Troops=2000000000\r\nmnumber1=2000000000\r\n[Off type]\r\nmofftype1=3");
    }

    // However wide its number, a result label keeps clear of the next control on its row and
    // still holds the whole number for its tooltip and screen readers.
    void bigNumbersKeepToTheirRoom()
    {
        QFETCH(QByteArray, stored);
        WindowHarness window("[Parameters]\r\n" + stored + "\r\n");
        QVERIFY(window.Start());
        QCOMPARE(window.errors, QStringList());
        // At least one digit is required here, unlike in refusedStartLeavesNoPlaceholder: these
        // setups are accepted, so a visible result may be neither blank nor cut short with an
        // ellipsis.
        const QRegularExpression whole(QStringLiteral("^-?[0-9]+([.,][0-9]+)?$"));
        int wide = 0;
        for (const fd::Control &design : fd::kControls) {
            if (design.kind != fd::Kind::Label || !WrittenByCalculation(fd::RefOf(design)->number))
                continue;
            QLabel *label = window.form.Label(fd::RefOf(design)->number);
            // A hidden label cannot run into anything, so its position does not matter.
            if (!label->isVisible())
                continue;
            QVERIFY2(whole.match(label->text()).hasMatch(), qPrintable(label->objectName() + ": " + label->text()));
            wide = std::max(wide, static_cast<int>(label->text().size()));
            // A strip as high as the label, from its left edge past the canvas's right edge. A
            // control that touches the strip and starts further right is one the label could run
            // into.
            const QRect row(label->x(), label->y(), lo::kCanvasWidth, label->height());
            // Direct children alone, because geometry() is relative to the parent: their positions
            // and the label's can then be compared as they are.
            for (const QWidget *other : window.form.Canvas()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                if (other != label && other->isVisible() && other->x() > label->x() &&
                    other->geometry().intersects(row))
                    QVERIFY2(label->geometry().right() < other->x(),
                             qPrintable(label->objectName() + " runs into " + other->objectName()));
        }
        // Guards the test itself: if no visible result reached eight characters, the checks above
        // would have passed without a wide number to try.
        QVERIFY(wide >= 8);
    }

    // Enter in a field reports a refused value at once, whatever the field's change handler met
    // while the digits were typed: no box in the middle of typing, one box at Enter.
    void enterReportsATooLargeGarrison()
    {
        WindowHarness window;
        QVERIFY(window.Start());
        QVERIFY(window.Focus(QStringLiteral("Edit14")));
        // Selects the field's old content, so that the digits typed next replace it instead of
        // being added to it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5000000000"));
        // Checked between typing and Enter, so a box that appeared too early is told apart from
        // the one that Enter brings.
        QCOMPARE(window.errors, QStringList());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // The value is above the limit of 2147483647 named in the message. Repeats are not removed
        // here, so a second box for the same Enter would fail.
        QCOMPARE(window.errors, QStringList{QStringLiteral("'5000000000' is not a valid count (0 to 2147483647)")});
    }

    void recalculationTriggers_data()
    {
        QTest::addColumn<Action>("action");
        QTest::addColumn<QString>("focus");  // the control that has the focus before the action
        QTest::addColumn<bool>("enabled");   // recalcenabled
        QTest::addColumn<int>("recalculations");

        const QString field = QStringLiteral("Edit15");
        QTest::newRow("Enter in a field, enabled") << Action::EnterInField << field << true << 1;
        // Enter recalculates whether or not recalcenabled is set, while leaving the field with Tab
        // does so just when it is set. The two rows with the flag off show the difference.
        QTest::newRow("Enter in a field, not yet enabled") << Action::EnterInField << field << false << 1;
        QTest::newRow("Tab out of a field, enabled") << Action::TabOutOfField << field << true << 1;
        QTest::newRow("Tab out of a field, not yet enabled") << Action::TabOutOfField << field << false << 0;
        // The digits alone cause no recalculation, even with the flag on; that waits for Enter or
        // for leaving the field.
        QTest::newRow("typing digits, enabled") << Action::TypeDigits << field << true << 0;
        QTest::newRow("slider step, enabled") << Action::SliderStep << "ScrollBar1" << true << 1;
        QTest::newRow("slider step, not yet enabled") << Action::SliderStep << "ScrollBar1" << false << 0;
        QTest::newRow("FRONT click, enabled") << Action::FrontClick << "CheckBox1" << true << 1;
        QTest::newRow("FRONT click, not yet enabled") << Action::FrontClick << "CheckBox1" << false << 0;
        // The focus stays in the field: clicking where it cannot go is no leaving.
        QTest::newRow("background click, not yet enabled") << Action::BackgroundClick << field << false << 1;
        QTest::newRow("click on a result label is no background click") << Action::LabelClick << field << true << 0;
        QTest::newRow("click on an icon is no background click") << Action::IconClick << field << true << 0;
        // The menu takes the focus from the field for a moment: no leaving either.
        QTest::newRow("wave menu choice, enabled") << Action::WaveMenuChoice << field << true << 1;
        QTest::newRow("wave menu choice, not yet enabled") << Action::WaveMenuChoice << field << false << 0;
        // Unlike a wave's choice, the defender's recalculates with the flag off too.
        QTest::newRow("defender menu choice, not yet enabled") << Action::DefenderMenuChoice << field << false << 1;
    }

    void recalculationTriggers()
    {
        QFETCH(Action, action);
        QFETCH(QString, focus);
        QFETCH(bool, enabled);
        QFETCH(int, recalculations);

        WindowHarness window;
        QVERIFY(window.Start());
        QVERIFY(window.Focus(focus));
        // Set only now, because activating the window sets recalcenabled to 1 and recalculates, as
        // activationRecalculates checks. Done before Start, the flag would be overwritten and the
        // count would include the window's own start.
        window.State().recalcenabled = enabled ? 1 : 0;
        window.form.recalculations = 0;

        QWidget *focused = QApplication::focusWidget();
        switch (action) {
        case Action::EnterInField: QTest::keyClick(focused, Qt::Key_Return); break;
        case Action::TabOutOfField:
            QTest::keyClick(focused, Qt::Key_Tab);
            // Shows that the focus really left Edit15. Without it, the row that expects no
            // recalculation would also pass if Tab had done nothing.
            QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Edit16"));
            break;
        case Action::TypeDigits:
            QTest::keyClicks(focused, QStringLiteral("27"));
            // Shows that the keys arrived, since a count of zero would prove nothing otherwise.
            // contains() allows for earlier content that is still in the field.
            QVERIFY(window.form.Edit(CountField(1, WaveCount::Melee))->text().contains(QLatin1String("27")));
            break;
        case Action::SliderStep:
            QTest::keyClick(focused, Qt::Key_Right);
            // One step up from the design's -70.
            QCOMPARE(window.form.Balance()->value(), -69);
            break;
        case Action::FrontClick: {
            QCheckBox *front = window.form.FrontBox();
            // Aimed at the left end, where the box to tick is drawn. Without a position the click
            // would go to the widget's centre, which may lie beside the part that reacts.
            QTest::mouseClick(front, Qt::LeftButton, {}, QPoint(8, front->height() / 2));
            QVERIFY(front->isChecked());
            break;
        }
        case Action::BackgroundClick:
            // Left of the castle wall field, above its row: nothing is there.
            QTest::mouseClick(window.form.Canvas(), Qt::LeftButton, {}, QPoint(5, 5));
            break;
        case Action::LabelClick: QTest::mouseClick(window.form.Label(CountingForm::kWave1Loss), Qt::LeftButton); break;
        case Action::IconClick: QTest::mouseClick(window.form.Image(75), Qt::LeftButton); break;
        case Action::WaveMenuChoice:
            // Picture 15 is the melee picture of wave 2, and waves is indexed by the wave's
            // number, so the choice has to turn up in waves[2].
            QVERIFY(WindowHarness::Choose(window.RightClick(15), QStringLiteral("Royalknight1")));
            QCOMPARE(int(window.State().waves[2].mofftype), 5);
            break;
        case Action::DefenderMenuChoice:
            QVERIFY(WindowHarness::Choose(window.RightClick(8), QStringLiteral("Flamebearer1")));
            QCOMPARE(int(window.State().mdeftype), 3);
            break;
        }
        // Comes before the count is read, so that a recalculation from events still waiting is not
        // missed.
        WindowHarness::Settle();

        QCOMPARE(window.form.recalculations, recalculations);
        QCOMPARE(window.errors, QStringList());
    }

    // Every way of moving the balance slider moves it by one, from the design's -70.
    void sliderMovesByOne_data()
    {
        QTest::addColumn<int>("key");      // 0: a click in the trough instead
        QTest::addColumn<int>("troughX");  // where the click lands, from the left end
        QTest::addColumn<int>("position");
        // Right, Up and PageUp raise the value, and Left, Down and PageDown lower it. A scroll bar
        // moves by its page step for the page keys and for a click in the trough, so those rows
        // also fail if the page step is not 1.
        QTest::newRow("Right") << int(Qt::Key_Right) << 0 << -69;
        QTest::newRow("Left") << int(Qt::Key_Left) << 0 << -71;
        QTest::newRow("Up") << int(Qt::Key_Up) << 0 << -69;
        QTest::newRow("Down") << int(Qt::Key_Down) << 0 << -71;
        QTest::newRow("PageUp") << int(Qt::Key_PageUp) << 0 << -69;
        QTest::newRow("PageDown") << int(Qt::Key_PageDown) << 0 << -71;
        QTest::newRow("trough right of the thumb") << 0 << 200 << -69;
        QTest::newRow("trough left of the thumb") << 0 << 30 << -71;
    }

    void sliderMovesByOne()
    {
        QFETCH(int, key);
        QFETCH(int, troughX);
        QFETCH(int, position);
        WindowHarness window;
        QVERIFY(window.Start());
        QScrollBar *slider = window.form.Balance();
        QVERIFY(window.Focus(QStringLiteral("ScrollBar1")));
        // Zero marks the trough rows, and their click position is used instead of a key.
        if (key != 0) {
            QTest::keyClick(slider, Qt::Key(key));
        } else {
            const QPoint at(troughX, slider->height() / 2);
            QTest::mousePress(slider, Qt::LeftButton, {}, at);
            // Released 10 ms after the press. A scroll bar repeats its step while the button is
            // held in the trough, so a long press could move it further than one.
            QTest::mouseRelease(slider, Qt::LeftButton, {}, at, 10);
        }
        QCOMPARE(slider->value(), position);
        QCOMPARE(window.State().recalcenabled, std::uint16_t{1});
        // The label shows the slider's value with its sign turned: -69 reads "69" and -71 reads
        // "71". It follows the slider because recalculation is enabled, which the line before
        // confirms.
        QCOMPARE(window.form.Label(kMeleePercentLabel)->text(), QString::number(-position));
    }

    void popupChoiceFillsTheClickedWave_data()
    {
        QTest::addColumn<int>("doubleClickedBefore");  // a wave picture, or 0
        QTest::addColumn<int>("picture");
        QTest::addColumn<QString>("item");
        // The selections expected to differ after the choice, with their new values. Whatever is
        // not named here has to stay as it was.
        QTest::addColumn<QVariantMap>("changes");

        QTest::newRow("wave 2 melee picture, Royal knight: wave 2 only")
            << 0 << 15 << "Royalknight1" << Changes({{"currentwave", 2}, {"mofftype2", 5}, {"moffpower2", 132}});
        // The double click makes wave 1 the current wave, so this row fails if the right click on
        // wave 4's picture does not move the target.
        QTest::newRow("wave 4 ranged picture after a double click on wave 1: wave 4 only")
            << 10 << 26 << "Royalcrossbowman1" << Changes({{"currentwave", 4}, {"rofftype4", 4}, {"roffpower4", 121}});
        QTest::newRow("wave 5 2nd tool picture, Mantlet: wave 5 only")
            << 0 << 33 << "Mantlet1" << Changes({{"currentwave", 5}, {"tool2type5", 3}, {"tool2ranged5", 5}});
    }

    // The right click makes its picture's wave the target; the choice from the menu fills that
    // wave and no other.
    void popupChoiceFillsTheClickedWave()
    {
        QFETCH(int, doubleClickedBefore);
        QFETCH(int, picture);
        QFETCH(QString, item);
        QFETCH(QVariantMap, changes);

        WindowHarness window(kFullSetup);
        QVERIFY(window.Start());
        if (doubleClickedBefore != 0)
            QTest::mouseDClick(window.form.Image(doubleClickedBefore), Qt::LeftButton);
        // Taken after the double click, so what that click emptied is not counted as a change, and
        // before the right click, whose new currentwave is one of the expected changes.
        const QVariantMap before = Selections(window.State());

        QMenu *menu = window.RightClick(picture);
        QVERIFY2(menu, "no popup menu opened");
        QVERIFY(WindowHarness::Choose(menu, item));

        // The expected state is the old one with the row's changes laid over it. Comparing it
        // whole also catches a choice that spills into another wave.
        const QString wrong = Differences(With(before, changes), Selections(window.State()));
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        QCOMPARE(window.errors, QStringList());
    }

    void doubleClickEmptiesItsPlace_data()
    {
        QTest::addColumn<int>("picture");
        QTest::addColumn<QVariantMap>("changes");
        // Whether the double click should have an effect. It decides both the picture check and
        // the expected number of recalculations.
        QTest::addColumn<bool>("pictureChanges");

        // A tool's type and the value it contributes are cleared together; a type of 0 with the
        // old value left behind would fail.
        QTest::newRow("wave 4 gate tool picture: wave 4's gate tool only, wave 4 the target")
            << 29 << Changes({{"currentwave", 4}, {"gatetooltype4", 0}, {"gatetoolgate4", 0}}) << true;
        QTest::newRow("wave 1 melee picture: wave 1's attacker only, wave 1 the target")
            << 10 << Changes({{"currentwave", 1}, {"mofftype1", 0}, {"moffpower1", 0}}) << true;
        QTest::newRow("wall slot 2 picture: the slot is empty")
            << 4 << Changes({{"slot2", 0}, {"wallbonus2", 0}}) << true;
        QTest::newRow("moat picture: the moat is empty") << 3 << Changes({{"moatbonus", 0}}) << true;
        // The defender's picture ignores the double click although the setup has a defender
        // chosen.
        QTest::newRow("defender picture: nothing happens") << 8 << QVariantMap() << false;
    }

    void doubleClickEmptiesItsPlace()
    {
        QFETCH(int, picture);
        QFETCH(QVariantMap, changes);
        QFETCH(bool, pictureChanges);

        WindowHarness window(kFullSetup);
        QVERIFY(window.Start());
        // Has to come before the state is recorded and the counter is cleared, because clicking
        // FRONT recalculates by itself.
        window.form.FrontBox()->click();  // the gate tool pictures show
        QLabel *shown = window.form.Image(picture);
        QVERIFY(shown->isVisible());
        const QVariantMap before = Selections(window.State());
        // The key identifies the pixmap held by the label, so a replaced picture is noticed
        // without comparing pixels.
        const qint64 pictureBefore = shown->pixmap().cacheKey();
        window.form.recalculations = 0;

        QTest::mouseDClick(shown, Qt::LeftButton);
        WindowHarness::Settle();

        const QString wrong = Differences(With(before, changes), Selections(window.State()));
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        QCOMPARE(shown->pixmap().cacheKey() != pictureBefore, pictureChanges);
        // A click that empties something recalculates once, and the defender's picture must not
        // recalculate at all.
        QCOMPARE(window.form.recalculations, pictureChanges ? 1 : 0);
        QCOMPARE(window.errors, QStringList());
    }

    // The first activation enables recalculation and recalculates once; a later one recalculates
    // once more.
    void activationRecalculates()
    {
        WindowHarness window;
        // Loads the setup without showing the window, so the state before the first activation can
        // be looked at; the other tests of this class call Start instead.
        window.Load();
        QCOMPARE(int(window.State().recalcenabled), 0);
        // Cleared after loading, so what is counted from here on comes from showing and activating
        // the window.
        window.form.recalculations = 0;

        QVERIFY(window.Show());
        // The pause lets a second, unwanted recalculation happen before the count is compared with
        // 1.
        QTest::qWait(50);
        QCOMPARE(int(window.State().recalcenabled), 1);
        QCOMPARE(window.form.recalculations, 1);

        // A second window takes the activation away. Losing it must not recalculate, so the count
        // is still 1 afterwards.
        QWidget other;
        other.show();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QCOMPARE(window.form.recalculations, 1);
        // Coming back counts as a new activation, which takes the count from 1 to 2 although
        // recalculation was already enabled.
        window.form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window.form));
        QTest::qWait(50);
        QCOMPARE(window.form.recalculations, 2);
        QCOMPARE(window.errors, QStringList());
    }
};

// Creates the application that the windows need and runs the slots. The moc output is included
// after the class because the class is declared in this .cpp file.
QTEST_MAIN(WindowEventsTest)
#include "window_events_test.moc"
