// The window in German (run under LANG=de_DE.UTF-8): the program's own texts come from the built-in
// translation, the design's fixed texts and the calculator's fixed messages stay as they are.

#include "window_harness.h"

#include "calculator/form_view.h"

#include "ui/chart_window.h"
#include "ui/message_text.h"
#include "ui/qt_text.h"
#include "ui/translation.h"
#include "ui/window_access.h"

#include <QCheckBox>
#include <QTranslator>

namespace fd = form_design;

namespace {

const QByteArray kSetup = "[Off]\r\nDemon horror=190\r\n[Off type]\r\nmofftype1=1\r\n";

} // namespace

class TranslationTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY2(InstallTranslation(*qApp), "no German translation for this locale"); }

    void ownTextsInGerman_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        // The unit's caption is the catalogue's, which the translation leaves alone.
        QTest::newRow("picture tooltip") << "Image10"
                                         << "Welle 1, Nahkampf-Angreifer: Demon horror — Kraft 190 (Ihr eigener "
                                            "Wert)\nRechtsklick zum Wählen, Doppelklick zum Leeren";
        QTest::newRow("field's name") << "Edit15" << "Welle 1, Anzahl Nahkampf-Angreifer";
        QTest::newRow("slider's name") << "ScrollBar1" << "Verhältnis von Nahkampf- und Fernkampf-Verteidigern";
    }

    void ownTextsInGerman()
    {
        QFETCH(QString, control);
        QFETCH(QString, text);
        WindowHarness window(kSetup);
        QVERIFY(window.Start());
        QWidget *widget = window.Control(control);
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
        const ChartDrawing drawing =
            DrawChart(ChartOfDefence(window.form.Session().State(), false, "."), 640, 480, ChartWindow::Words());
        QStringList texts;
        for (const ChartDrawing::Text &text : drawing.texts)
            texts << ToQ(text.text);
        for (const QString &word : {QStringLiteral("Verloren"), QStringLiteral("Übrig"), QStringLiteral("Verteidiger"),
                                   QStringLiteral("Werte der Burg"), QStringLiteral("Welle 6")})
            QVERIFY2(texts.contains(word), qPrintable(word + " not in: " + texts.join(u'|')));
        QVERIFY(!texts.contains(QStringLiteral("Lost")) && !texts.contains(QStringLiteral("Wave 1")));
        QCOMPARE(ToQ(drawing.marks.back().series), QStringLiteral("Moat"));
    }

    void helpInGerman()
    {
        WindowHarness window;
        QVERIFY(window.Start());
        const auto [frame, title, text] = window.PressF1();
        QCOMPARE(title, QStringLiteral("Hilfe: Battle calculator QT7"));
        QVERIFY(text.contains(QStringLiteral("Rechtsklick auf ein Bild")));
    }

    // The help's picture credits in German, each paragraph of img/CREDITS.md translated: a
    // paragraph changed there without its translation fails here.
    void creditsInGerman()
    {
        QFile credits(QStringLiteral("img/CREDITS.md"));
        QVERIFY(credits.open(QIODevice::ReadOnly));
        const QStringList paragraphs = QString::fromUtf8(credits.readAll()).trimmed().split(QStringLiteral("\n\n"));
        for (const QString &paragraph : paragraphs) {
            const QString words = paragraph.startsWith(QLatin1Char('|')) ? paragraph.section(QLatin1Char('\n'), 0, 0)
                                                                         : paragraph.split(QLatin1Char('\n')).join(u' ');
            const QByteArray source = words.toUtf8();
            QVERIFY2(QCoreApplication::translate("Credits", source.constData()) != words, source.constData());
        }
        WindowHarness window;
        QVERIFY(window.Start());
        const QString help = window.PressF1().text;
        for (const QString &german : {QStringLiteral("Bildnachweis"), QStringLiteral("Vorgenommene Änderungen"),
                                      QStringLiteral("Verwendet für"), QStringLiteral("white-tower")})
            QVERIFY2(help.contains(german), qPrintable(german));
        QVERIFY(!help.contains(QLatin1String("Picture credits")) && !help.contains(QLatin1String("Changes made")));
    }

    // The design's texts as built: the caption, the box, every hint and label text, every menu item.
    void designTextsStay()
    {
        WindowHarness window;
        QCOMPARE(window.form.windowTitle(), ToQ(fd::kCaption));
        for (const fd::Control &design : fd::kControls) {
            QWidget *widget = window.Control(ToQ(design.name));
            QCOMPARE(widget->toolTip(), ToQ(design.hint));
            if (auto *label = qobject_cast<QLabel *>(widget); label && design.kind == fd::Kind::Label)
                QCOMPARE(label->text(), WrittenByCalculation(fd::RefOf(design)->number) ? QString() : ToQ(design.text));
        }
        QCOMPARE(window.form.FrontBox()->text(), QStringLiteral("FRONT"));
        for (const PopupMenu kind : kPopupMenus) {
            const QList<QAction *> actions = window.form.Menu(kind)->actions();
            const std::vector<MenuItemInfo> items = MenuItems(kind);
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
        QTest::newRow("castle value too large")
            << "Edit11" << "1e40" << "The castle values are too large to calculate."
            << "Die Werte der Burg sind zu groß zum Berechnen.";
        QTest::newRow("design's fixed message")
            << "Edit1" << "12a" << "'12a' is not a valid integer value." << "'12a' is not a valid integer value.";
    }

    void ownMessagesInGerman()
    {
        QFETCH(QString, control);
        QFETCH(QString, text);
        QFETCH(QString, english);
        QFETCH(QString, german);
        {
            WindowHarness window;
            QVERIFY(window.Start());
            auto *field = window.Control<QLineEdit>(control);
            field->setText(text);  // pasted: the key filter never sees it
            QVERIFY(window.Focus(control));
            QTest::keyClick(field, Qt::Key_Return);
            window.errors.removeDuplicates();
            QCOMPARE(window.errors, QStringList{german});
        }
        const QList<QTranslator *> translators = qApp->findChildren<QTranslator *>();
        for (QTranslator *translator : translators)
            QCoreApplication::removeTranslator(translator);
        const QString shown = MessageText(english);
        for (QTranslator *translator : translators)
            QCoreApplication::installTranslator(translator);
        QCOMPARE(shown, english);
    }
};

QTEST_MAIN(TranslationTest)
#include "translation_test.moc"
