// What the window tells and lets reach beyond the mouse: each picture's tooltip after a choice, the
// mark in its menu, the keyboard's open and clear, the names screen readers read, and the whole
// value of a field or label too narrow for it.

#include "tests/support/window_harness.h"
#include "calculator/form_view.h"

#include "ui/window_access.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QHelpEvent>
#include <QScrollBar>
#include <QToolTip>

namespace fd = form_design;

namespace {

// The tooltip the control shows when the mouse rests on it.
QString ShownTip(QWidget *widget)
{
    const QPoint at = widget->rect().center();
    QHelpEvent event(QEvent::ToolTip, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &event);
    const QString text = QToolTip::isVisible() ? QToolTip::text() : QString();
    QToolTip::hideText();
    return text;
}

QString CheckedItem(QMenu *menu)
{
    QStringList checked;
    for (QAction *action : menu->actions())
        if (action->isChecked())
            checked << action->objectName();
    return checked.join(QLatin1Char(','));
}

QAccessibleInterface *Accessible(QWidget *widget)
{
    return QAccessible::queryAccessibleInterface(widget);
}

// An override of the demon horror's power, and the worked example's wave 1 of 100 demon horrors
// and 80 deathly horrors against 320 soldiers behind a wall of 80.
const QByteArray kSetup = "[Parameters]\r\nTroops=320\r\nbasewall=80\r\nmnumber1=100\r\nrnumber1=80\r\n"
                          "[Off]\r\nDemon horror=190\r\n"
                          "[Off type]\r\nmofftype1=1\r\nrofftype1=1\r\n";

// The worked example: wave 1 loses 44 of 320 defenders and leaves 276.
QByteArray WorkedExample()
{
    QFile example(QStringLiteral(WORKED_EXAMPLE));
    return example.open(QIODevice::ReadOnly) ? example.readAll() : QByteArray();
}

const QString kEmptyTip = QStringLiteral("%1: Empty — right-click to choose, double-click to clear");

}  // namespace

class PictureAccessTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void choiceShownMarkedAndCleared_data()
    {
        QTest::addColumn<int>("image");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QString>("cleared");  // the tooltip after Delete

        const QString choose = QStringLiteral("\nRight-click to choose, double-click to clear");
        QTest::newRow("wall tool") << 5 << "MenuItem10"
                                   << "Wall slot 3: Murder hole +50 % wall" + choose
                                   << kEmptyTip.arg(QStringLiteral("Wall slot 3"));
        QTest::newRow("gate equipment") << 2 << "Portcullisx21501"
                                        << "Gate: Portcullis x2 +150 % gate" + choose
                                        << kEmptyTip.arg(QStringLiteral("Gate"));
        QTest::newRow("moat equipment") << 3 << "Swampsnapper801"
                                        << "Moat: Swamp snapper +80 % moat" + choose
                                        << kEmptyTip.arg(QStringLiteral("Moat"));
        const QString defender = QStringLiteral("Melee defenders: Flame bearer — defence 170 against melee, 49 "
                                                "against ranged\nRight-click to choose");
        QTest::newRow("melee defender, which Delete keeps") << 8 << "Flamebearer1" << defender << defender;
        const QString archer = QStringLiteral("Ranged defenders: Archer — defence 53 against melee, 55 against "
                                              "ranged\nRight-click to choose");
        QTest::newRow("ranged defender, which Delete keeps") << 9 << "Archer1" << archer << archer;
        QTest::newRow("melee attacker with the user's power")
            << 15 << "Demonhorror1"
            << "Wave 2, melee attacker: Demon horror — power 190 (your override)" + choose
            << kEmptyTip.arg(QStringLiteral("Wave 2, melee attacker"));
        QTest::newRow("ranged attacker") << 36 << "Arrowthrower1"
                                         << "Wave 6, ranged attacker: Arrow thrower — power 148" + choose
                                         << kEmptyTip.arg(QStringLiteral("Wave 6, ranged attacker"));
        QTest::newRow("first siege tool") << 12 << "Boulders1"
                                          << "Wave 1, first siege tool: Boulders — −15 % moat per tool" + choose
                                          << kEmptyTip.arg(QStringLiteral("Wave 1, first siege tool"));
        QTest::newRow("second siege tool") << 23 << "Shieldwall1"
                                           << "Wave 3, second siege tool: Shield wall — −15 % ranged per tool" + choose
                                           << kEmptyTip.arg(QStringLiteral("Wave 3, second siege tool"));
        QTest::newRow("gate tool") << 29 << "Heavyram1"
                                   << "Wave 4, gate tool: Heavy ram — −20 % gate per tool" + choose
                                   << kEmptyTip.arg(QStringLiteral("Wave 4, gate tool"));
    }

    // Choose with the mouse, read the tooltip; open the menu from the keyboard and find the
    // choice marked; clear with Delete.
    void choiceShownMarkedAndCleared()
    {
        QFETCH(int, image);
        QFETCH(QString, item);
        QFETCH(QString, tip);
        QFETCH(QString, cleared);

        WindowHarness window(kSetup);
        QVERIFY(window.Start());
        window.form.FrontBox()->click();  // shows the gate's pictures
        QLabel *picture = window.form.Image(image);

        QVERIFY(WindowHarness::Choose(window.RightClick(image), item));
        QCOMPARE(ShownTip(picture), tip);

        QVERIFY(window.Focus(picture->objectName()));
        QTest::keyClick(picture, Qt::Key_F10, Qt::ShiftModifier);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY2(menu, "Shift+F10 opened no menu");
        QCOMPARE(CheckedItem(menu), item);
        menu->close();
        WindowHarness::Settle();

        QTest::keyClick(picture, Qt::Key_Delete);
        QCOMPARE(ShownTip(picture), cleared);
        QTest::keyClick(picture, Qt::Key_Menu);
        menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY2(menu, "the Menu key opened no menu");
        QCOMPARE(CheckedItem(menu).isEmpty(), false);
        menu->close();
        QCOMPARE(window.errors, QStringList());
    }

    // A menu the six waves share marks the choice of the wave it was opened on.
    void sharedMenuMarksItsWave()
    {
        WindowHarness window(kSetup);
        QVERIFY(window.Start());
        QMenu *menu = window.RightClick(10);
        QCOMPARE(CheckedItem(menu), QStringLiteral("Demonhorror1"));
        menu->close();
        menu = window.RightClick(15);
        QCOMPARE(CheckedItem(menu), QStringLiteral("Empty4"));
        menu->close();
    }

    // After the pictures: the design's fields, box and slider come first, then the pictures in
    // design order, hidden ones skipped.
    void picturesFollowTheSliderInTabOrder()
    {
        WindowHarness window(kSetup);
        QVERIFY(window.Start());
        QVERIFY(window.Focus(QStringLiteral("ScrollBar1")));
        QStringList walk;
        for (int step = 0; step < 4; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            walk << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(walk, QStringList({"Image1", "Image4", "Image5", "Image6"}));
        // The focused picture is marked, the mark lets the mouse through.
        auto *mark = window.form.Canvas()->findChild<QWidget *>(QStringLiteral("FocusMark"));
        QVERIFY(mark && mark->isVisible());
        QVERIFY(mark->geometry().contains(window.form.Image(6)->geometry()));
        QVERIFY(mark->testAttribute(Qt::WA_TransparentForMouseEvents));
    }

    void accessibleNames_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::newRow("field") << "Edit15"
                               << "Wave 1, melee attackers count";
        QTest::newRow("castle field") << "Edit1"
                                      << "Castle wall base value";
        QTest::newRow("result label") << "Label10"
                                      << "Wave 1, defenders left: 276";
        QTest::newRow("split label") << "Label9"
                                     << "Melee share: 70 %";
        QTest::newRow("picture") << "Image10"
                                 << "Wave 1, melee attacker: Demon horror";
        // Equipment is named without the bonus its caption ends in; the values tell it.
        QTest::newRow("equipment") << "Image1"
                                   << "Wall slot 1: Murder hole";
        QTest::newRow("icon") << "Image81"
                              << "Wave 1: Left on the wall";
        QTest::newRow("check box") << "CheckBox1"
                                   << "FRONT";
        QTest::newRow("slider") << "ScrollBar1"
                                << "Balance of melee and ranged defenders";
    }

    void accessibleNames()
    {
        QFETCH(QString, control);
        QFETCH(QString, name);
        WindowHarness window(WorkedExample());
        QVERIFY(window.Start());
        QAccessibleInterface *accessible = Accessible(window.Control(control));
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Name), name);
    }

    // Screen readers hear the balance as the shares the window shows, not the slider's position,
    // and skip the bare "%" signs and the line under wave 1, which is no text field.
    void balanceSharesAndDecorations()
    {
        WindowHarness window(WorkedExample());
        QVERIFY(window.Start());
        QAccessibleInterface *slider = Accessible(window.form.Balance());
        QCOMPARE(slider->text(QAccessible::Value), QStringLiteral("Melee 70 %, ranged 30 %"));
        QVERIFY(!slider->valueInterface());
        window.form.Balance()->setValue(-67);
        QCOMPARE(slider->text(QAccessible::Value), QStringLiteral("Melee 67 %, ranged 33 %"));
        for (const char *control : {"Label46", "Label47", "Edit45"})
            QVERIFY2(Accessible(window.Control(QString::fromLatin1(control)))->state().invisible, control);
        QCOMPARE(Accessible(window.Control(QStringLiteral("Edit45")))->role(), QAccessible::Separator);
        QVERIFY(!Accessible(window.Control(QStringLiteral("Label9")))->state().invisible);
    }

    // No control is left nameless or undescribed.
    void everyControlNamedAndDescribed()
    {
        WindowHarness window(kSetup);
        QVERIFY(window.Start());
        for (const fd::Control &design : fd::kControls) {
            const QString control = QString::fromUtf8(design.name.data(), static_cast<qsizetype>(design.name.size()));
            QAccessibleInterface *accessible = Accessible(window.Control(control));
            QVERIFY2(accessible && !accessible->text(QAccessible::Name).isEmpty(), qPrintable(control));
            QVERIFY2(!accessible->text(QAccessible::Description).isEmpty(), qPrintable(control));
        }
    }

    // A recalculation renames the result labels with their new values, a choice renames its
    // picture: screen readers hear of both through the name's change.
    void namesFollowChanges()
    {
        WindowHarness window(WorkedExample());
        QVERIFY(window.Start());
        QVERIFY(window.Focus(QStringLiteral("Edit14")));
        // 32 soldiers on the wall instead of 320: the first wave takes them all.
        QTest::keyClick(window.Control(QStringLiteral("Edit14")), Qt::Key_Backspace);
        QTest::keyClick(window.Control(QStringLiteral("Edit14")), Qt::Key_Return);
        QCOMPARE(Accessible(window.form.Label(kResultLabels[1].left))->text(QAccessible::Name),
                 QStringLiteral("Wave 1, defenders left: 0"));
        QVERIFY(WindowHarness::Choose(window.RightClick(10), QStringLiteral("Maceman1")));
        QCOMPARE(Accessible(window.form.Image(10))->text(QAccessible::Name),
                 QStringLiteral("Wave 1, melee attacker: Maceman"));
    }

    void wholeValueInTooltip_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("tip");
        QTest::newRow("11 digits in a castle field") << "Edit1"
                                                     << "12345678901"
                                                     << "Castle wall base value: 12345678901";
        QTest::newRow("a count that fits keeps no tooltip") << "Edit15"
                                                            << "100"
                                                            << "";
        QTest::newRow("7-digit loss under its neighbour") << "Label40"
                                                          << "1234567"
                                                          << "Loss after Wave\nWave 1, defenders lost: 1234567";
        QTest::newRow("a loss that fits keeps the design's hint") << "Label40"
                                                                  << "44"
                                                                  << "Loss after Wave";
        QTest::newRow("troops wider than their design size") << "Label7"
                                                             << "123456"
                                                             << "Melee defenders on the wall: 123456";
    }

    void wholeValueInTooltip()
    {
        QFETCH(QString, control);
        QFETCH(QString, text);
        QFETCH(QString, tip);
        WindowHarness window(kSetup);
        QVERIFY(window.Start());
        QWidget *widget = window.Control(control);
        if (auto *field = qobject_cast<QLineEdit *>(widget))
            field->setText(text);
        else
            window.form.SetLabelText(control.mid(5).toInt(), text.toStdString());
        QCOMPARE(ShownTip(widget), tip);
    }
};

QTEST_MAIN(PictureAccessTest)
#include "picture_access_test.moc"
