// The window in German (run under LANG=de_DE.UTF-8): the program's own texts come from the built-in
// translation, the design's fixed texts and the calculator's fixed messages stay as they are.

#include "tests/support/window_harness.h"

#include "calculator/form_view.h"

#include "ui/chart_window.h"
#include "calculator/messages.h"
#include "ui/message_text.h"
#include "ui/qt_text.h"
#include "ui/translation.h"
#include "ui/window_access.h"

#include <QCheckBox>
#include <QFile>
#include <QHash>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QTranslator>
#include <QXmlStreamReader>

namespace fd = form_design;

// A QTest column carries its value in a QVariant, so addColumn and QFETCH need MessageLines known
// to Qt's meta-type system. The macro has to stand outside any namespace and before the rows of
// messageLinesInGerman_data use the type.
Q_DECLARE_METATYPE(MessageLines)

namespace {

// One melee attacker in wave 1 whose strength is overridden to 190. The picture tooltip row
// depends on both entries: it expects "Demon horror" and "190 (Ihr eigener Wert)", so a change
// here changes that text too.
const QByteArray kSetup = "[Off]\r\nDemon horror=190\r\n[Off type]\r\nmofftype1=1\r\n";

}  // namespace

// The slots share one application, and with it the translators that initTestCase installs. A slot
// that takes them out must put them back before it can return, or the slots after it run in
// English. Windows are built inside the slots, so no setup passes from one to the next.
class TranslationTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QtTest runs this before the other slots and skips them if it fails, so a run under another
    // locale gives this one message instead of a failure for each German text.
    void initTestCase() { QVERIFY2(InstallTranslation(*qApp), "no German translation for this locale"); }

    void ownTextsInGerman_data()
    {
        // The column also picks which text is read: a name starting with "Image" has its tooltip
        // compared, another name its accessible name.
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        // The unit's caption is the catalogue's, which the translation leaves alone.
        QTest::newRow("picture tooltip") << "Image10"
                                         << "Welle 1, Nahkampf-Angreifer: Demon horror — Kraft 190 (Ihr eigener "
                                            "Wert)\nRechtsklick zum Wählen, Doppelklick zum Leeren";
        QTest::newRow("field's name") << "Edit15"
                                      << "Welle 1, Anzahl Nahkampf-Angreifer";
        QTest::newRow("slider's name") << "ScrollBar1"
                                       << "Verhältnis von Nahkampf- und Fernkampf-Verteidigern";
    }

    void ownTextsInGerman()
    {
        QFETCH(QString, control);
        QFETCH(QString, text);
        WindowHarness window(kSetup);
        QVERIFY(window.Start());
        QWidget *widget = window.Control(control);
        // A picture's tooltip is asked of the window through WindowAccess and not read from the
        // widget: a control's toolTip() holds the design's hint, as designTextsStay checks.
        const QString shown = control.startsWith(QStringLiteral("Image"))
            ? WindowAccess::ToolTipFor(&window.form, widget)
            : widget->accessibleName();
        QCOMPARE(shown, text);
    }

    // The chart's legend, panel titles and wave titles in German; its series keep their English ids.
    void chartInGerman()
    {
        WindowHarness window(kSetup);
        QVERIFY(window.Start());
        // The chart is drawn into plain lists of texts and marks, so its words can be compared
        // without opening a chart window. Words() is called while the translators are installed,
        // which is what makes the words German.
        const ChartDrawing drawing =
            DrawChart(ChartOfDefence(window.form.Session().State(), false, "."), 640, 480, ChartWindow::Words());
        QStringList texts;
        for (const ChartDrawing::Text &text : drawing.texts)
            texts << ToQ(text.text);
        // A string list's contains() matches whole entries, so "Verteidiger" has to be a text of
        // its own and is not met by a longer text that includes it. On failure the message lists
        // what was drawn.
        for (const QString &word : {QStringLiteral("Verloren"), QStringLiteral("Übrig"), QStringLiteral("Verteidiger"),
                                    QStringLiteral("Werte der Burg"), QStringLiteral("Welle 6")})
            QVERIFY2(texts.contains(word), qPrintable(word + " not in: " + texts.join(u'|')));
        QVERIFY(!texts.contains(QStringLiteral("Lost")) && !texts.contains(QStringLiteral("Wave 1")));
        // back() needs at least one mark. With this setup the last one drawn belongs to the moat's
        // series, so a change in the drawing order shows up here as well.
        QCOMPARE(ToQ(drawing.marks.back().series), QStringLiteral("Moat"));
    }

    // A field's own menu, opened by the Menu key, names each item's key in German as in English.
    void fieldMenuNamesItsKeysInGerman()
    {
        WindowHarness window(kSetup);
        QVERIFY(window.Start());
        QLineEdit *field = window.form.Edit(kGarrisonField);
        field->setFocus();
        // The key goes to the field that was just given the focus. The menu it opens is a popup of
        // its own, so it is fetched from the application.
        QTest::keyClick(field, Qt::Key_Menu);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        // The cast gives null both when no popup is open and when the open popup is not a QMenu,
        // so this one check covers both before the menu is used.
        QVERIFY2(menu, "the Menu key opened no menu in the field");
        // Every item but Delete, which has no key of its own.
        QStringList keys, expected;
        // Qt writes the key into the item's text after a tab, so "Kopieren\tStrg+C" gives
        // "Strg+C". An item without a tab gives an empty string, which stays in the list and makes
        // the comparison below fail.
        for (const QAction *item : menu->actions())
            if (!item->isSeparator() && item->text() != QStringLiteral("Löschen"))
                keys << item->text().section(u'\t', 1);
        // Closed before the comparisons, because a failing QCOMPARE returns at once and would
        // leave the popup open for the next slot.
        menu->close();
        // Listed in the menu's own order, since the two lists are compared entry by entry.
        for (const QKeySequence::StandardKey key : {QKeySequence::Undo, QKeySequence::Redo, QKeySequence::Cut,
                                                    QKeySequence::Copy, QKeySequence::Paste, QKeySequence::SelectAll})
            expected << QKeySequence(key).toString(QKeySequence::NativeText);
        QCOMPARE(keys, expected);
        // The expected names come from Qt too, so both lists would agree on "Ctrl+" if Qt's own
        // translation were not loaded. This check rules that out: the filter keeps the entries
        // with "Strg+", and none may drop out.
        QVERIFY2(keys.filter(QStringLiteral("Strg+")).size() == keys.size(), qPrintable(keys.join(u' ')));
    }

    void helpInGerman()
    {
        WindowHarness window;
        QVERIFY(window.Start());
        // F1 yields the help's title and text together. The program's name inside the title stays
        // as it is; the word before it is translated.
        const auto [frame, title, text] = window.PressF1();
        QCOMPARE(title, QStringLiteral("Hilfe: Battle calculator QT7"));
        QVERIFY(text.contains(QStringLiteral("Rechtsklick auf ein Bild")));
    }

    // The help's picture credits in German, each paragraph of img/CREDITS.md translated: a
    // paragraph changed there without its translation fails here.
    void creditsInGerman()
    {
        // The path is relative, so the test has to run with the directory that holds img as its
        // working directory.
        QFile credits(QStringLiteral("img/CREDITS.md"));
        QVERIFY(credits.open(QIODevice::ReadOnly));
        // A blank line ends a paragraph. Trimming first keeps the file's last line break out of
        // the last paragraph, whose text would otherwise not match its source text.
        const QStringList paragraphs = QString::fromUtf8(credits.readAll()).trimmed().split(QStringLiteral("\n\n"));
        for (const QString &paragraph : paragraphs) {
            // The text looked up has to equal the translation's source exactly. Wrapped lines are
            // therefore joined with spaces, so "one\ntwo" is looked up as "one two", and of a
            // table just the header row is looked up, not the rows below it.
            const QString words = paragraph.startsWith(QLatin1Char('|'))
                ? paragraph.section(QLatin1Char('\n'), 0, 0)
                : paragraph.split(QLatin1Char('\n')).join(u' ');
            // Kept in a variable because constData() points into it, and both the lookup and the
            // failure message use that pointer.
            const QByteArray source = words.toUtf8();
            // translate() returns the source text when it finds no translation, so an unchanged
            // result counts as missing. A translation spelled exactly like the English would fail
            // here too.
            QVERIFY2(QCoreApplication::translate("Credits", source.constData()) != words, source.constData());
        }
        WindowHarness window;
        QVERIFY(window.Start());
        const QString help = window.PressF1().text;
        for (const QString &german : {QStringLiteral("Bildnachweis"), QStringLiteral("Vorgenommene Änderungen"),
                                      QStringLiteral("Verwendet für"), QStringLiteral("white-tower")})
            QVERIFY2(help.contains(german), qPrintable(german));
        // The German headings alone would not show that the English ones were replaced, so their
        // absence is checked as well.
        QVERIFY(!help.contains(QLatin1String("Picture credits")) && !help.contains(QLatin1String("Changes made")));
    }

    // The design's texts as built: the caption, the box, every hint and label text, every menu item.
    void designTextsStay()
    {
        // The window is built but not started: the texts compared are those it has before a setup
        // is calculated.
        WindowHarness window;
        QCOMPARE(window.form.windowTitle(), ToQ(fd::kCaption));
        for (const fd::Control &design : fd::kControls) {
            QWidget *widget = window.Control(ToQ(design.name));
            QCOMPARE(widget->toolTip(), ToQ(design.hint));
            // A label that the calculation fills is expected to be empty at this point, whatever
            // text the design gives it; other labels show the design's text. The kind is tested
            // first, so RefOf is dereferenced for labels alone.
            if (auto *label = qobject_cast<QLabel *>(widget); label && design.kind == fd::Kind::Label)
                QCOMPARE(label->text(), WrittenByCalculation(fd::RefOf(design)->number) ? QString() : ToQ(design.text));
        }
        QCOMPARE(window.form.FrontBox()->text(), QStringLiteral("FRONT"));
        for (const PopupMenu kind : kPopupMenus) {
            const QList<QAction *> actions = window.form.Menu(kind)->actions();
            const std::vector<MenuItemInfo> items = MenuItems(kind);
            // Compared before the loop, which indexes actions by the length of items and would run
            // past the end of a shorter menu.
            QCOMPARE(actions.size(), static_cast<qsizetype>(items.size()));
            for (std::size_t i = 0; i < items.size(); ++i)
                QCOMPARE(actions[static_cast<qsizetype>(i)]->text(), ToQ(items[i].caption));
        }
    }

    void calculatorMessagesStay()
    {
        WindowHarness window;
        QVERIFY(window.Start());
        auto *field = window.Control<QLineEdit>(QStringLiteral("Edit15"));
        field->setText(QStringLiteral("1a"));  // pasted: the key filter never sees it
        QVERIFY(window.Focus(QStringLiteral("Edit15")));
        QTest::keyClick(field, Qt::Key_Return);
        // This test is about the wording, not about how often the box appears, so repeats of the
        // same message are folded into one.
        window.errors.removeDuplicates();
        QCOMPARE(window.errors, QStringList{QStringLiteral("'1a' is not a valid floating point value.")});
    }

    // The calculator's own messages are worded in English by the layers the command line shares;
    // the window shows them in German, the design's fixed ones as they are, and in English unchanged.
    void ownMessagesInGerman_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("german");
        // "1e40" is a well-formed number, so it is refused for its size and not for its form.
        QTest::newRow("castle value too large") << "Edit11"
                                                << "1e40"
                                                << "The castle values are too large to calculate."
                                                << "Die Werte der Burg sind zu groß zum Berechnen.";
        // Both expected texts are the same, so this row fails if the translators change a message
        // of the design.
        QTest::newRow("design's fixed message") << "Edit1"
                                                << "12a"
                                                << "'12a' is not a valid integer value."
                                                << "'12a' is not a valid integer value.";
    }

    void ownMessagesInGerman()
    {
        QFETCH(QString, control);
        QFETCH(QString, text);
        QFETCH(QString, english);
        QFETCH(QString, german);
        // Runs the same entry in a new window, once with the translators and once without. QVERIFY
        // cannot be used in here, since it returns without a value; a failed start is handed back
        // as a text that matches neither expectation.
        const auto shown = [&] {
            WindowHarness window;
            if (!window.Start())
                return QStringList{QStringLiteral("the window did not start")};
            auto *field = window.Control<QLineEdit>(control);
            field->setText(text);  // pasted: the key filter never sees it
            window.Focus(control);
            QTest::keyClick(field, Qt::Key_Return);
            window.errors.removeDuplicates();
            return window.errors;
        };
        QCOMPARE(shown(), QStringList{german});
        // Finds the translators as children of the application. The German comparison above is
        // done by now, so its failure could not leave them removed.
        const QList<QTranslator *> translators = qApp->findChildren<QTranslator *>();
        for (QTranslator *translator : translators)
            QCoreApplication::removeTranslator(translator);
        const QStringList inEnglish = shown();
        // Put back before the English result is compared: QCOMPARE returns on failure, and the
        // slots that follow still need the translators.
        for (QTranslator *translator : translators)
            QCoreApplication::installTranslator(translator);
        QCOMPARE(inEnglish, QStringList{english});
    }

    // Every message of the catalogue: a translated one has a finished German translation in the
    // translation file, built into the program, with the English template's placeholders; the
    // design's own ones have none and read as in English.
    void catalogueInGerman()
    {
        QFile file(QStringLiteral(TRANSLATION_FILE));
        QVERIFY(file.open(QIODevice::ReadOnly));
        struct Translation {
            QString text;
            bool finished = false;
        };
        // Keyed by the English source text. If a source occurs twice in the context, the later
        // entry replaces the earlier one.
        QHash<QString, Translation> german;
        QXmlStreamReader ts(&file);
        QString context, source;
        // The file gives a context's name before its messages, and a message's source before its
        // translation. So context and source hold the right values when a translation element is
        // reached.
        while (!ts.atEnd()) {
            if (ts.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (ts.name() == QLatin1String("name"))
                context = ts.readElementText();
            else if (ts.name() == QLatin1String("source"))
                source = ts.readElementText();
            else if (ts.name() == QLatin1String("translation") && context == ToQ(kMessagesContext)) {
                // Read before readElementText(), which moves the reader past the start tag and its
                // attributes. Qt's format marks unfinished or dropped entries with a type, so no
                // type means finished.
                const bool finished = ts.attributes().value(QLatin1String("type")).isEmpty();
                german.insert(source, {ts.readElementText(), finished});
            }
        }
        // atEnd() is also true after a parse error, so without this check a broken file would pass
        // for a short one.
        QVERIFY(!ts.hasError());
        const auto placeholders = [](const QString &text) {
            QStringList found;
            for (const QRegularExpressionMatch &match : QRegularExpression(QStringLiteral("%[1-9]")).globalMatch(text))
                found << match.captured();
            // Sorted because German may need another word order: "%2 ... %1" and "%1 ... %2" both
            // give %1, %2. Repeats are kept, so a placeholder used twice must be used twice in the
            // German text too.
            found.sort();
            return found;
        };
        for (const MessageEntry &entry : MessageCatalogue()) {
            const QString english = ToQ(entry.english);
            // translate() takes zero-terminated strings; the temporary copies last until the call
            // has returned.
            const QString built =
                QCoreApplication::translate(std::string(kMessagesContext).c_str(), std::string(entry.english).c_str());
            if (!entry.translated) {
                // An entry that is not to be translated must be absent from the file, not merely
                // empty or unfinished there.
                QVERIFY2(!german.contains(english), qPrintable(english));
                QCOMPARE(built, english);
                continue;
            }
            QVERIFY2(german.contains(english), qPrintable(english));
            const Translation &translation = german[english];
            QVERIFY2(translation.finished && !translation.text.isEmpty(), qPrintable(english));
            QCOMPARE(placeholders(translation.text), placeholders(english));
            // Compares the file with what the program has built in, so a translation edited
            // without being rebuilt is noticed.
            QCOMPARE(built, translation.text);
        }
    }

    // A message's parts go into the German template once, as they stand; its lines keep their
    // leads and full stops.
    void messageLinesInGerman_data()
    {
        QTest::addColumn<MessageLines>("message");
        QTest::addColumn<QString>("german");
        // Filling a template one part after another would take the %2 inside this part for a
        // placeholder. The text before the message, here the file, section and key, is put in
        // front of it untranslated.
        QTest::newRow("a part holding a placeholder stays as it is")
            << MessageLines{{"options.ini [Parameters] mnumber1: ", Message{MessageId::NotCount, {"%2x"}}}}
            << "options.ini [Parameters] mnumber1: '%2x' ist keine gültige Anzahl (0 bis 2147483647)";
        QTest::newRow("three parts, a full stop after the last")
            << MessageLines{{{}, Message{MessageId::NotSetupFile, {"/a/b.ini", "[P], [Q]", "[R]"}}}}
            << "/a/b.ini ist keine Aufstellungsdatei: Sie hat keinen Abschnitt [P], [Q] oder [R].";
        // The system's reason is a part too, so it stays in English inside the German sentence.
        // The path holds a %1 that must survive, and the two messages are joined by a line break.
        QTest::newRow("a refused recent setup, a line each")
            << MessageLines{{{}, Message{MessageId::CannotRead, {"/a/%1.ini", "No such file or directory"}}},
                            {{}, Message{MessageId::NoLongerListed, {}}}}
            << "/a/%1.ini kann nicht gelesen werden: No such file or directory.\n"
               "Sie steht nicht mehr unter den zuletzt verwendeten Aufstellungen.";
        // Mixes translated messages with two entries that have no message, which show just their
        // leading text, on lines of their own.
        QTest::newRow("the pictures' folders listed as they stand")
            << MessageLines{{{}, Message{MessageId::NoPictureFolder, {}}, false},
                            {"/usr/share/x", std::nullopt, false},
                            {{}, Message{MessageId::RebuildPictures, {}}},
                            {{}, Message{MessageId::CannotOpenFile, {"img/a.bmp"}}},
                            {"img/b.bmp", std::nullopt, false}}
            << "Kein img-Ordner mit den Bildern des Rechners in:\n/usr/share/x\n"
               "Erstellen Sie die Bilder neu oder installieren Sie den Rechner erneut.\n"
               "Die Datei img/a.bmp kann nicht geöffnet werden.\nimg/b.bmp";
        QTest::newRow("the design's own message as it stands")
            << MessageLines{{{}, Message{MessageId::UnableToWrite, {"/a/options.ini"}}}}
            << "Unable to write to /a/options.ini.";
    }

    void messageLinesInGerman()
    {
        QFETCH(MessageLines, message);
        QFETCH(QString, german);
        QCOMPARE(MessageText(message), german);
    }
};

// Creates the application behind qApp and runs the slots. The class is declared in a .cpp file, so
// the moc output has to be included after it.
QTEST_MAIN(TranslationTest)
#include "translation_test.moc"
