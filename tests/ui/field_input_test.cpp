// What typing, the editing keystrokes and pasting leave in an input field, and what the error box
// says when a field's text does not convert.

#include "engine/error.h"
#include "tests/support/window_harness.h"
#include "calculator/form_view.h"
#include "ui/picture_files.h"

#include <QClipboard>
#include <QInputMethodEvent>
#include <QTestEventList>

namespace {

// What the clipboard holds before each row, so that a copy that copies nothing shows.
const QString kUntouched = QStringLiteral("untouched");

// Nothing leaves the work to the row's events, Ctrl+V included; ContextMenu makes keysAndPaste
// trigger the menu's Paste item once those events have been replayed.
enum class PasteBy { Nothing, ContextMenu };

using KeyList = std::initializer_list<std::pair<Qt::Key, Qt::KeyboardModifiers>>;

// Only records the events: nothing reaches a widget until simulate() replays them, so a data row
// can hold the list before its window exists. The text's key clicks come first, then the keys in
// the order given.
QTestEventList TypedThenKeys(const QString &text, KeyList keys)
{
    QTestEventList events;
    events.addKeyClicks(text);
    for (const auto &[key, modifiers] : keys)
        events.addKeyClick(key, modifiers);
    return events;
}

// The empty text adds no key clicks, so just the listed keys are replayed.
QTestEventList Keys(KeyList keys)
{
    return TypedThenKeys({}, keys);
}

QTestEventList Typed(const QString &text)
{
    return TypedThenKeys(text, {});
}

// The click names no position, so it lands in the middle of the field; what it selects decides
// whether the text replaces or joins what is there.
QTestEventList ClickThenTyped(const QString &text)
{
    QTestEventList events;
    events.addMouseClick(Qt::LeftButton);
    events.addKeyClicks(text);
    return events;
}

// Declared as flag sets, the second type of a KeyList pair, so that kCtrl | Qt::ShiftModifier
// still fits one.
constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;

}  // namespace

// Lets a test column carry PasteBy in a QVariant. The macro has to stand outside the unnamed
// namespace and before the first addColumn or QFETCH of the type.
Q_DECLARE_METATYPE(PasteBy)

class FieldInputTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row streams its values in the order of the columns below, and their types have to
    // match.
    void keysAndPaste_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("selectionStart");  // the caret when nothing is selected
        // With 0 the caret goes to selectionStart; otherwise positions count from 0, so 1 and 1 in
        // "120" select the 2.
        QTest::addColumn<int>("selectionLength");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QTestEventList>("events");
        QTest::addColumn<PasteBy>("paste");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("clipboardAfter");
        // Typing and editing never recalculate; an undo or redo that changes the text stands for a
        // confirmed value and recalculates as Enter does.
        QTest::addColumn<int>("recalculations");

        const PasteBy keys = PasteBy::Nothing;
        QTest::newRow("letter after 120 acts as Backspace: 12")
            << "120" << 3 << 0 << kUntouched << Typed("a") << keys << "12" << kUntouched << 0;
        QTest::newRow("comma after 120 acts as Backspace: 12")
            << "120" << 3 << 0 << kUntouched << Typed(",") << keys << "12" << kUntouched << 0;
        // The selected 2 goes and 10 is left; a Backspace on top of that would also take the 1 and
        // leave 0.
        QTest::newRow("letter over a selection deletes just the selection")
            << "120" << 1 << 1 << kUntouched << Typed("x") << keys << "10" << kUntouched << 0;
        QTest::newRow("digit is typed at the caret")
            << "12" << 1 << 0 << kUntouched << Typed("5") << keys << "152" << kUntouched << 0;
        QTest::newRow("Escape acts as Backspace")
            << "120" << 3 << 0 << kUntouched << Keys({{Qt::Key_Escape, kNone}}) << keys << "12" << kUntouched << 0;
        // The field does not stay empty: once all three digits are gone a 0 stands in their place.
        QTest::newRow("Backspace over the whole text leaves 0")
            << "120" << 0 << 3 << kUntouched << Keys({{Qt::Key_Backspace, kNone}}) << keys << "0" << kUntouched << 0;
        // Typing makes 1205 without recalculating; the undo back to 120 is the one recalculation
        // counted.
        QTest::newRow("undo keystroke takes back the typed 5")
            << "120" << 3 << 0 << kUntouched << TypedThenKeys("5", {{Qt::Key_Z, kCtrl}}) << keys << "120" << kUntouched
            << 1;
        // 120 becomes 1205, the undo returns to 120 and the redo to 1205: two changes by undo or
        // redo, hence 2 recalculations.
        QTest::newRow("Ctrl+Shift+Z after undo brings the 5 back")
            << "120" << 3 << 0 << kUntouched
            << TypedThenKeys("5", {{Qt::Key_Z, kCtrl}, {Qt::Key_Z, kCtrl | Qt::ShiftModifier}}) << keys << "1205"
            << kUntouched << 2;
        QTest::newRow("Ctrl+Y after undo brings the 5 back")
            << "120" << 3 << 0 << kUntouched << TypedThenKeys("5", {{Qt::Key_Z, kCtrl}, {Qt::Key_Y, kCtrl}}) << keys
            << "1205" << kUntouched << 2;
        QTest::newRow("any other Ctrl letter is a control character: acts as Backspace")
            << "120" << 3 << 0 << kUntouched << Keys({{Qt::Key_Q, kCtrl}}) << keys << "12" << kUntouched << 0;
        // The counterpart of the row above: F5 brings no character with it, so there is nothing to
        // turn into a Backspace.
        QTest::newRow("Ctrl with a key that types nothing leaves the text")
            << "120" << 3 << 0 << kUntouched << Keys({{Qt::Key_F5, kCtrl}}) << keys << "120" << kUntouched << 0;
        QTest::newRow("Delete removes the character after the caret")
            << "120" << 0 << 0 << kUntouched << Keys({{Qt::Key_Delete, kNone}}) << keys << "20" << kUntouched << 0;
        // Had the copy put an empty text on the clipboard, kUntouched would be gone.
        QTest::newRow("copy keystroke with nothing selected keeps 45 and copies nothing")
            << "45" << 2 << 0 << kUntouched << Keys({{Qt::Key_C, kCtrl}}) << keys << "45" << kUntouched << 0;
        QTest::newRow("select-all then copy keystroke keeps 45 and copies 45")
            << "45" << 2 << 0 << kUntouched << Keys({{Qt::Key_A, kCtrl}, {Qt::Key_C, kCtrl}}) << keys << "45"
            << "45" << 0;
        QTest::newRow("cut keystroke of the whole text copies it and leaves 0")
            << "45" << 0 << 2 << kUntouched << Keys({{Qt::Key_X, kCtrl}}) << keys << "0"
            << "45" << 0;
        // The 2 is selected, so the result is 1, then 17, then 0.
        QTest::newRow("paste keystroke puts 17 in place of the selection")
            << "120" << 1 << 1 << "17" << Keys({{Qt::Key_V, kCtrl}}) << keys << "1170"
            << "17" << 0;
        // A paste is taken or refused whole. Were it treated like typing, the 1 would go in and
        // the a would take it out again; here too the 5 stays, but no undo or recalculation may
        // show either.
        QTest::newRow("paste keystroke of 1a changes nothing")
            << "5" << 1 << 0 << "1a" << Keys({{Qt::Key_V, kCtrl}}) << keys << "5"
            << "1a" << 0;
        QTest::newRow("paste keystroke of -5 changes nothing")
            << "5" << 1 << 0 << "-5" << Keys({{Qt::Key_V, kCtrl}}) << keys << "5"
            << "-5" << 0;
        QTest::newRow("paste keystroke of an empty clipboard changes nothing")
            << "5" << 1 << 0 << "" << Keys({{Qt::Key_V, kCtrl}}) << keys << "5"
            << "" << 0;
        // White space around the number is dropped before the digits are checked, and 42 lands
        // before the 5 because the caret is at 0. The clipboard itself keeps the blank and the
        // line break.
        QTest::newRow("paste keystroke of ' 42' and a line break inserts 42")
            << "5" << 0 << 0 << " 42\n"
            << Keys({{Qt::Key_V, kCtrl}}) << keys << "425"
            << " 42\n"
            << 0;
        // The empty event list leaves the menu as the sole source of the change.
        QTest::newRow("context menu paste of 17 inserts it")
            << "5" << 1 << 0 << "17" << QTestEventList() << PasteBy::ContextMenu << "517"
            << "17" << 0;
        QTest::newRow("context menu paste of 1a changes nothing")
            << "5" << 1 << 0 << "1a" << QTestEventList() << PasteBy::ContextMenu << "5"
            << "1a" << 0;
        // The caret starts behind the 5, so without the click's selection the 7 would be added to
        // the 35 instead of replacing it.
        QTest::newRow("click selects all of 35, so 7 replaces it")
            << "35" << 2 << 0 << kUntouched << ClickThenTyped("7") << keys << "7" << kUntouched << 0;
    }

    // Edit15, wave 1's melee count, in a started window with the focus.
    void keysAndPaste()
    {
        QFETCH(QString, start);
        QFETCH(int, selectionStart);
        QFETCH(int, selectionLength);
        QFETCH(QString, clipboard);
        QFETCH(QTestEventList, events);
        QFETCH(PasteBy, paste);
        QFETCH(QString, expected);
        QFETCH(QString, clipboardAfter);
        QFETCH(int, recalculations);

        WindowHarness window;
        QVERIFY(window.Start());
        DigitField *field = window.form.Edit(CountField(1, WaveCount::Melee));
        window.form.SetEditText(CountField(1, WaveCount::Melee), start.toStdString());
        QVERIFY(window.Focus(QStringLiteral("Edit15")));
        // Caret and selection come after the text and the focus, because setting a text moves the
        // caret and gaining the focus can change the selection.
        if (selectionLength > 0)
            field->setSelection(selectionStart, selectionLength);
        else
            field->setCursorPosition(selectionStart);
        // The clipboard outlives the window, so each row overwrites what the row before it left
        // there.
        QApplication::clipboard()->setText(clipboard);
        // Taken after the start and SetEditText, so that just the recalculations caused by the
        // row's own input are counted.
        const int before = window.form.recalculations;

        events.simulate(field);
        // The event is sent straight to the field with both its local and its screen position. The
        // menu opens without blocking, so it can be looked up as the active popup as soon as
        // sendEvent returns.
        if (paste == PasteBy::ContextMenu) {
            const QPoint at = field->rect().center();
            QContextMenuEvent event(QContextMenuEvent::Mouse, at, field->mapToGlobal(at));
            QApplication::sendEvent(field, &event);
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            QVERIFY2(menu, "the field's context menu did not open");
            QAction *pasteItem = nullptr;
            // Menu texts hold a mnemonic '&' and may end in the shortcut, so the mark is removed
            // from a copy of the text and just its beginning compared.
            for (QAction *item : menu->actions())
                if (item->text().remove(u'&').startsWith(QLatin1String("Paste")))
                    pasteItem = item;
            QVERIFY2(pasteItem, "no Paste item");
            // Triggering a disabled action does nothing, which would let the 1a row pass without
            // its text ever reaching the field. The item has to be enabled even for text that the
            // field then refuses.
            if (!clipboard.isEmpty())
                QVERIFY(pasteItem->isEnabled());
            pasteItem->trigger();
            // Triggering the action from code does not close the popup, which would otherwise stay
            // active.
            menu->close();
        }
        WindowHarness::Settle();

        QCOMPARE(field->text(), expected);
        QCOMPARE(QApplication::clipboard()->text(), clipboardAfter);
        // Nor does the empty-to-0 rule.
        QCOMPARE(window.form.recalculations - before, recalculations);
        // A refused paste is silent: it raises no error message.
        QCOMPARE(window.errors, QStringList());
    }

    // Text composed by a dead key, a compose sequence or an input method meets the typed rule.
    void composedText_data()
    {
        QTest::addColumn<QString>("committed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("a composed digit goes in") << "5"
                                                  << "1205";
        QTest::newRow("a composed letter acts as Backspace") << QStringLiteral("\u00e1") << "12";
        // With the caret behind 120, the first letter leaves 12 and the second 1, so the committed
        // text is judged character by character.
        QTest::newRow("two composed letters act as two Backspaces") << QStringLiteral("\u00e1x") << "1";
        QTest::newRow("digit then letter: in, then out again") << QStringLiteral("7\u00e9") << "120";
    }

    // Plays an input method in two steps, a composition still in progress and then its commit, and
    // checks the field after each.
    void composedText()
    {
        QFETCH(QString, committed);
        QFETCH(QString, expected);
        WindowHarness window;
        QVERIFY(window.Start());
        DigitField *field = window.form.Edit(CountField(1, WaveCount::Melee));
        window.form.SetEditText(CountField(1, WaveCount::Melee), "120");
        QVERIFY(window.Focus(QStringLiteral("Edit15")));
        field->setCursorPosition(3);
        // This carries preedit text alone: the accent may be displayed while composing, but it is
        // not yet part of text() and must not act as a Backspace.
        QInputMethodEvent composing(QStringLiteral("\u00b4"), {});
        QApplication::sendEvent(field, &composing);
        QCOMPARE(field->text(), QStringLiteral("120"));
        // The commit event has no preedit text, so it ends the composition and delivers the
        // committed string at the caret.
        QInputMethodEvent commit;
        commit.setCommitString(committed);
        QApplication::sendEvent(field, &commit);
        QCOMPARE(field->text(), expected);
    }

    // options.ini is 8-bit text: a stored text that is not UTF-8 comes back from the window byte for
    // byte while the player leaves it alone.
    void storedBytesComeBackUnchanged_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("typed");  // typed over the whole field, or nothing
        QTest::addColumn<QByteArray>("saved");
        // The byte 0xff occurs in no valid UTF-8, so a plain decode and encode would not give it
        // back.
        QTest::newRow("Latin-1 byte in a count, untouched") << QByteArray("1\xff") << "" << QByteArray("1\xff");
        // The literal is split because a hex escape takes in every hex digit that follows: written
        // in one piece, the 7 would become part of the escape.
        QTest::newRow("lone continuation byte, untouched") << QByteArray("\x80"
                                                                         "7")
                                                           << ""
                                                           << QByteArray("\x80"
                                                                         "7");
        QTest::newRow("typed over: what was typed") << QByteArray("1\xff") << "42" << QByteArray("42");
    }

    void storedBytesComeBackUnchanged()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QString, typed);
        QFETCH(QByteArray, saved);
        // The settings are put together as bytes, not as a QString, so the stored value reaches
        // the window without a conversion.
        WindowHarness window("[Parameters]\nmnumber1=" + stored + "\n");
        QVERIFY(window.Start());
        if (!typed.isEmpty()) {
            // Selecting everything first makes insert() replace the stored text, odd byte
            // included, rather than add to it.
            window.form.Edit(CountField(1, WaveCount::Melee))->selectAll();
            window.form.Edit(CountField(1, WaveCount::Melee))->insert(typed);
        }
        // The line breaks on both sides make the whole line match: a saved 421 would not pass for
        // 42.
        QVERIFY(window.CloseAndRead().contains("\nmnumber1=" + saved + "\n"));
    }

    // The rows sit on both sides of '.', code 46: a last character that sorts after it gets a full
    // stop, one that sorts at or before it does not.
    void errorText_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("ends in a letter: a full stop is added") << "abc"
                                                                << "abc.";
        QTest::newRow("ends in a full stop: unchanged") << "abc."
                                                        << "abc.";
        QTest::newRow("ends in ')', which sorts before '.': unchanged") << "(x)"
                                                                        << "(x)";
        // '/' is code 47, the first one above '.', while the ')' of the row before is 41.
        QTest::newRow("ends in '/', which sorts just after '.': a full stop is added") << "a/"
                                                                                       << "a/.";
        // There is no last character to compare, so no full stop is added.
        QTest::newRow("empty: stays empty") << ""
                                            << "";
    }

    void errorText()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(QString::fromStdString(ShownMessage(message.toStdString())), shown);
    }

    // The three lists hold the messages expected at the start, when the program changes the field,
    // and at Enter; an empty list means that step must stay silent.
    void conversionErrorBox_data()
    {
        QTest::addColumn<QByteArray>("options");
        QTest::addColumn<int>("edit");
        QTest::addColumn<QString>("text");  // put into the field by the program after the start
        QTest::addColumn<QStringList>("atStart");
        QTest::addColumn<QStringList>("atChange");
        QTest::addColumn<QStringList>("atEnter");

        const QString integer = QStringLiteral("'1a' is not a valid integer value.");
        const QString decimal = QStringLiteral("'1a' is not a valid floating point value.");
        // Changing this field converts nothing, so the message waits for the recalculation that
        // Enter asks for.
        QTest::newRow("castle wall 1a put in by the program: not a whole number")
            << QByteArray() << 1 << "1a" << QStringList() << QStringList() << QStringList{integer};
        // The load's defender selections and the first activation all recalculate and fail on
        // it: one message for the whole start.
        QTest::newRow("wave 1 melee count 1a stored in options.ini: one message at start")
            << QByteArray("[Parameters]\r\nmnumber1=1a\r\n") << 15 << "" << QStringList{decimal} << QStringList()
            << QStringList{decimal};
        // The garrison field converts as a whole number the moment it changes; the recalculation
        // reads it as a count, a decimal number.
        QTest::newRow("garrison 1a put in by the program: refused at once, and at Enter")
            << QByteArray() << 14 << "1a" << QStringList() << QStringList{integer} << QStringList{decimal};
    }

    // The field keeps the bad text and every recalculation fails on it, changing no result;
    // removing the letter and pressing Enter recalculates normally again.
    void conversionErrorBox()
    {
        QFETCH(QByteArray, options);
        QFETCH(int, edit);
        QFETCH(QString, text);
        QFETCH(QStringList, atStart);
        QFETCH(QStringList, atChange);
        QFETCH(QStringList, atEnter);

        WindowHarness window(options);
        QVERIFY(window.Start());
        QCOMPARE(window.errors, atStart);
        DigitField *field = window.form.Edit(edit);
        QVERIFY(window.Focus(field->objectName()));
        // Cleared between the steps so that each comparison sees the messages of its own step
        // alone.
        window.errors.clear();
        // An empty text means the bad value came in with the options and is already in the field.
        if (!text.isEmpty())
            window.form.SetEditText(edit, text.toStdString());
        QCOMPARE(window.errors, atChange);
        window.errors.clear();

        // Both are read before Enter, to show that the failed recalculation leaves the displayed
        // loss and the counter as they were.
        const QString result = window.form.Label(CountingForm::kWave1Loss)->text();
        const int recalculations = window.form.recalculations;
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(window.errors, atEnter);
        QCOMPARE(field->text(), QStringLiteral("1a"));
        QCOMPARE(window.form.recalculations, recalculations);
        QCOMPARE(window.form.Label(CountingForm::kWave1Loss)->text(), result);

        window.errors.clear();
        // Moves the caret to the end without selecting, so that Backspace takes just the a; with
        // all of 1a selected it would leave 0.
        field->end(false);
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(field->text(), QStringLiteral("1"));
        QCOMPARE(window.errors, QStringList());
        // Exactly one more: the Backspace edits without recalculating, and Enter now succeeds.
        QCOMPARE(window.form.recalculations, recalculations + 1);
    }
};

// Supplies a main() that creates the application the widgets need and runs each test once per row
// of its _data function. The moc include after it is needed because the Q_OBJECT class is defined
// in a source file.
QTEST_MAIN(FieldInputTest)
#include "field_input_test.moc"
