// The built window against its design table, the FRONT box's gate group and the Tab order.

#include "layout/window_layout.h"
#include "tests/support/window_harness.h"

#include "calculator/form_view.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>

#include <cmath>
#include <memory>

namespace fd = form_design;
namespace lo = layout;

namespace {

QString Name(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QColor Colour(Rgb rgb)
{
    return QColor(rgb.red, rgb.green, rgb.blue);
}

const lo::DesignBitmap &BitmapOf(const fd::Control &design)
{
    return lo::kDesignBitmaps.at(lo::BitmapIndex(design.bitmap));
}

// The controls Tab visits from Edit1 on, in order: the fields, the box and the slider as the
// design orders them, then the shown pictures in design order; and back to Edit1.
QStringList FocusWalk(bool front)
{
    QStringList walk;
    for (int n = 1; n <= 44; ++n)
        if (front || (n < 19 || (n - 19) % 5 != 0))
            walk << QStringLiteral("Edit%1").arg(n);
    walk << QStringLiteral("CheckBox1") << QStringLiteral("ScrollBar1");
    for (const fd::Control &design : fd::kControls)
        if (design.kind == fd::Kind::Picture && (front || design.shown == fd::Shown::Always))
            walk << Name(design.name);
    return walk;
}

}  // namespace

class DesignTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        m_desktopFont = QApplication::font();
        // One window straight from the design, one started as the program starts it.
        m_built = std::make_unique<WindowHarness>();
        m_started = std::make_unique<WindowHarness>();
        QVERIFY(m_started->Start());
        QCOMPARE(m_started->errors, QStringList());
    }

    void cleanupTestCase()
    {
        m_built.reset();
        m_started.reset();
    }

    void controlMatchesDesign_data()
    {
        QTest::addColumn<int>("index");
        for (std::size_t i = 0; i < fd::kControls.size(); ++i)
            QTest::newRow(std::string(fd::kControls[i].name).c_str()) << static_cast<int>(i);
    }

    // Kind, place, size, design text, hint, font, colours and bitmap as built, before the load
    // replaces texts and pictures; then place and visibility in the started window.
    void controlMatchesDesign()
    {
        QFETCH(int, index);
        const fd::Control &design = fd::kControls.at(static_cast<std::size_t>(index));
        const QString name = Name(design.name);

        QWidget *widget = m_built->Control(name);
        QVERIFY2(widget, "no widget of that name");
        QCOMPARE(widget->parentWidget(), m_built->form.Canvas());
        QCOMPARE(widget->pos(), QPoint(lo::PlaceOf(design).left, lo::PlaceOf(design).top));
        if (lo::PlaceOf(design).width > 0)
            QCOMPARE(widget->size(), QSize(lo::PlaceOf(design).width, lo::PlaceOf(design).height));
        else
            QVERIFY(!widget->size().isEmpty());
        QCOMPARE(widget->toolTip(), Name(design.hint));
        QCOMPARE(widget->font().pixelSize(), lo::PlaceOf(design).font.pixel_height);
        QCOMPARE(static_cast<int>(widget->font().weight()), lo::WeightOf(lo::PlaceOf(design).font));

        switch (design.kind) {
        case fd::Kind::EditField:
        case fd::Kind::Rule: {
            auto *field = qobject_cast<QLineEdit *>(widget);
            QVERIFY2(field, "not an edit field");
            QCOMPARE(field->text(), Name(design.text));
            QCOMPARE(field->isEnabled(), design.kind == fd::Kind::EditField);
            QCOMPARE(field->isReadOnly(), design.kind == fd::Kind::Rule);
            QCOMPARE(field->hasFrame(), false);
            break;
        }
        case fd::Kind::Label: {
            auto *label = qobject_cast<QLabel *>(widget);
            QVERIFY2(label, "not a label");
            // A result starts empty until a calculation fills it; the design's text is a placeholder.
            QCOMPARE(label->text(), WrittenByCalculation(fd::RefOf(design)->number) ? QString() : Name(design.text));
            QVERIFY(label->pixmap().isNull());
            QCOMPARE(label->palette().color(QPalette::Window), Colour(lo::kWindow.colour));
            QCOMPARE(label->palette().color(QPalette::WindowText),
                     Colour(lo::TextColour(lo::PlaceOf(design).text_role)));
            break;
        }
        case fd::Kind::Picture:
        case fd::Kind::Icon: {
            auto *picture = qobject_cast<QLabel *>(widget);
            QVERIFY2(picture, "not a picture");
            QVERIFY(picture->text().isEmpty());
            const lo::DesignBitmap &bitmap = BitmapOf(design);
            QVERIFY2(!picture->pixmap().isNull(), "the design bitmap did not load");
            QCOMPARE(picture->pixmap().size(), QSize(bitmap.width, bitmap.height));
            break;
        }
        case fd::Kind::CheckBox: {
            auto *box = qobject_cast<QCheckBox *>(widget);
            QVERIFY2(box, "not a check box");
            QCOMPARE(box->text(), Name(design.text));
            QCOMPARE(box->isChecked(), fd::kFrontCheckedAtStart);
            break;
        }
        case fd::Kind::Slider: {
            auto *slider = qobject_cast<QScrollBar *>(widget);
            QVERIFY2(slider, "not a slider");
            QCOMPARE(slider->orientation(), Qt::Horizontal);
            QCOMPARE(slider->minimum(), fd::kBalanceSlider.minimum);
            QCOMPARE(slider->maximum(), fd::kBalanceSlider.maximum);
            QCOMPARE(slider->value(), fd::kBalanceSlider.position);
            QCOMPARE(slider->singleStep(), fd::kBalanceSlider.single_step);
            QCOMPARE(slider->pageStep(), fd::kBalanceSlider.page_step);
            QCOMPARE(slider->cursor().shape(), Qt::PointingHandCursor);
            break;
        }
        }

        // Started: the load and the first recalculation have run; places hold, and only the gate
        // group is hidden.
        QWidget *started = m_started->Control(name);
        QVERIFY(started);
        QCOMPARE(started->pos(), QPoint(lo::PlaceOf(design).left, lo::PlaceOf(design).top));
        QCOMPARE(started->isVisible(), design.shown == fd::Shown::Always);
    }

    void frontShowsOnlyTheGateGroup_data()
    {
        QTest::addColumn<int>("clicks");
        QTest::newRow("ticked: the 25 gate controls appear") << 1;
        QTest::newRow("ticked and unticked: they are hidden again") << 2;
    }

    void frontShowsOnlyTheGateGroup()
    {
        QFETCH(int, clicks);
        WindowHarness window;
        QVERIFY(window.Start());
        QCheckBox *front = window.form.FrontBox();
        for (int i = 0; i < clicks; ++i)
            QTest::mouseClick(front, Qt::LeftButton, {}, QPoint(8, front->height() / 2));
        const bool ticked = clicks % 2 == 1;
        QCOMPARE(front->isChecked(), ticked);

        int gateControls = 0;
        for (const fd::Control &design : fd::kControls) {
            const bool inGroup = design.shown == fd::Shown::WithFront;
            gateControls += inGroup;
            QWidget *widget = window.Control(Name(design.name));
            QVERIFY2(widget->isVisible() == (inGroup ? ticked : true), std::string(design.name).c_str());
        }
        QCOMPARE(gateControls, 25);
        // The castle's own gate inputs are no part of the group.
        for (const char *castleGate : {"Edit3", "Edit8", "Edit13", "Image69", "Image72"})
            QVERIFY2(window.Control(QString::fromLatin1(castleGate))->isVisible(), castleGate);
        QCOMPARE(window.errors, QStringList());
    }

    void tabVisitsTheShownFieldsInOrder_data()
    {
        QTest::addColumn<bool>("front");
        QTest::newRow("FRONT off: Edit18 goes to Edit20, no gate tool field") << false;
        QTest::newRow("FRONT on: Edit18 goes to Edit19, then Edit20") << true;
    }

    // Tab from Edit1 round the whole window and back to Edit1: no hidden field or picture, no
    // label or icon, no stop that is not a control of the design.
    void tabVisitsTheShownFieldsInOrder()
    {
        QFETCH(bool, front);
        WindowHarness window;
        QVERIFY(window.Start());
        if (front)
            window.form.FrontBox()->click();
        QVERIFY(window.Focus(QStringLiteral("Edit1")));

        const QStringList expected = FocusWalk(front).mid(1) << QStringLiteral("Edit1");
        QStringList visited;
        for (qsizetype i = 0; i < expected.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget *now = QApplication::focusWidget();
            visited << (!now                              ? QStringLiteral("<none>")
                            : now->objectName().isEmpty() ? QString::fromLatin1(now->metaObject()->className())
                                                          : now->objectName());
            // The window is smaller than the layout: the field that takes the focus is scrolled
            // into view.
            if (now)
                QVERIFY2(!now->visibleRegion().isEmpty(), qPrintable(visited.last() + QStringLiteral(" out of view")));
        }
        QCOMPARE(visited, expected);
        QCOMPARE(window.errors, QStringList());
    }

    // A picture's menu comes from the design; the selection it makes goes to the place the
    // catalogue gives the picture, so both must name the same menu.
    void pictureMenusAgreeWithTheCatalogue()
    {
        int pictures = 0;
        for (const fd::Control &design : fd::kControls) {
            if (design.kind != fd::Kind::Picture)
                continue;
            const std::optional<PicturePlace> place = PlaceOfPicture(fd::RefOf(design)->number);
            QVERIFY2(place, qPrintable(Name(design.name)));
            const std::optional<PopupMenu> menu = MenuOf(*place);
            QVERIFY2(menu, qPrintable(Name(design.name)));
            QCOMPARE(Name(MenuName(*menu)), Name(design.popup));
            ++pictures;
        }
        QCOMPARE(pictures, 39);
    }

    // At the desktop's small icon size several units look alike: menus show the pictures whole.
    void menusShowPicturesAtTheirWindowSize()
    {
        for (const PopupMenu kind : {PopupMenu::Wall1, PopupMenu::OffMelee}) {
            QMenu *menu = m_built->form.Menu(kind);
            int pictures = 0;
            for (QAction *action : menu->actions()) {
                if (action->icon().isNull() || !action->isVisible())
                    continue;
                ++pictures;
                QCOMPARE(action->icon().actualSize(QSize(60, 60)).width(), 60);
                QVERIFY2(menu->actionGeometry(action).height() >= 51, qPrintable(action->objectName()));
            }
            QVERIFY(pictures > 0);
        }
    }

    // The window's controls have the design's fonts; dialogs, menus and tooltips keep the
    // desktop's, however the window is built.
    void dialogsKeepTheDesktopFont()
    {
        QVERIFY(m_desktopFont != m_started->form.font());
        QCOMPARE(QApplication::font(), m_desktopFont);
    }

    // The window opens whole where the screen holds it (with a frame of 40 for the title bar);
    // elsewhere only the side that does not fit scrolls, the other one making room for its bar.
    void windowFitsTheScreen_data()
    {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QRect>("window");
        const QSize layout(967, 760);
        QTest::newRow("1280x1024: whole, where designed") << QRect(0, 0, 1280, 1024) << QRect(QPoint(265, 128), layout);
        QTest::newRow("1366x768: too tall, a vertical bar only") << QRect(0, 0, 1366, 768) << QRect(265, 0, 982, 728);
        QTest::newRow("1024x600: moved left to make room for the bar")
            << QRect(0, 0, 1024, 600) << QRect(42, 0, 982, 560);
        QTest::newRow("800x600: both bars, the whole screen") << QRect(0, 0, 800, 600) << QRect(0, 0, 800, 560);
        QTest::newRow("a panel on the left: whole, where designed")
            << QRect(64, 0, 1856, 1080) << QRect(QPoint(265, 128), layout);
        QTest::newRow("a small screen to the right of another")
            << QRect(1920, 0, 1366, 768) << QRect(1920, 0, 982, 728);
    }

    void windowFitsTheScreen()
    {
        QFETCH(QRect, screen);
        QFETCH(QRect, window);
        QCOMPARE(FittedWindow(QSize(967, 760), QPoint(265, 128), screen, 40, 15), window);
    }

    // F1's help fits the screen however long the credits are, and says how to use the window.
    void helpFitsTheScreen()
    {
        m_started->form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&m_started->form));
        const auto [shown, title, text] = m_started->PressF1();
        QVERIFY(!shown.isEmpty());
        QVERIFY(m_started->form.screen()->availableGeometry().size().expandedTo(shown.size()) ==
                m_started->form.screen()->availableGeometry().size());
        QVERIFY(text.contains(QStringLiteral("Right-click a picture")));
        QVERIFY(text.contains(QStringLiteral("Version " BATTLECALC_VERSION)));
        QVERIFY(text.contains(QStringLiteral("Picture credits")));
    }

    // A dark desktop theme must not put light text on the window's fixed light backgrounds: every
    // text the window shows keeps a contrast of at least 4.5 to what is behind it.
    void darkThemeKeepsEveryTextReadable()
    {
        const QPalette desktop = QApplication::palette();
        QPalette dark;
        for (const auto &[role, colour] : std::initializer_list<std::pair<QPalette::ColorRole, QColor>>{
                 {QPalette::Window, QColor(0x2d, 0x2d, 0x2d)},
                 {QPalette::WindowText, Qt::white},
                 {QPalette::Base, QColor(0x1e, 0x1e, 0x1e)},
                 {QPalette::Text, Qt::white},
                 {QPalette::Button, QColor(0x35, 0x35, 0x35)},
                 {QPalette::ButtonText, Qt::white},
                 {QPalette::ToolTipBase, QColor(0x33, 0x33, 0x33)},
                 {QPalette::ToolTipText, Qt::white}})
            dark.setColor(role, colour);
        dark.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x80, 0x80));
        dark.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x80, 0x80));
        QApplication::setPalette(dark);
        {
            WindowHarness window;
            QVERIFY(window.Start());
            QVERIFY(window.errors.isEmpty());
            window.form.FrontBox()->click();  // the gate group shows too
            int checked = 0;
            for (const fd::Control &design : fd::kControls) {
                auto *widget = window.Control(Name(design.name));
                QVERIFY(widget);
                const bool field = design.kind == fd::Kind::EditField;
                const bool text = field || design.kind == fd::Kind::Label || design.kind == fd::Kind::CheckBox;
                if (!text || !widget->isVisible())
                    continue;  // pictures, the slider and the rule show no text
                QVERIFY2(field || widget->autoFillBackground(),
                         qPrintable(widget->objectName() + QStringLiteral(" shows what lies behind it")));
                const QPalette::ColorGroup group = widget->isEnabled() ? QPalette::Active : QPalette::Disabled;
                const QPalette colours = widget->palette();
                // The design fixes what lies behind every text, whatever the desktop's theme.
                QCOMPARE(colours.color(group, field ? QPalette::Base : QPalette::Window),
                         Colour(lo::BackgroundColour(lo::PlaceOf(design).background)));
                const double ratio = field
                    ? Contrast(colours.color(group, QPalette::Text), colours.color(group, QPalette::Base))
                    : Contrast(colours.color(group, QPalette::WindowText), colours.color(group, QPalette::Window));
                // The design's green figures are bold and large, which reads at 3 (the rule for
                // large text); everything else needs 4.5.
                const double needed =
                    lo::PlaceOf(design).font.bold && lo::PlaceOf(design).font.pixel_height >= 16 ? 3.0 : 4.5;
                QVERIFY2(ratio >= needed,
                         qPrintable(QStringLiteral("%1: contrast %2").arg(widget->objectName()).arg(ratio)));
                ++checked;
            }
            QVERIFY2(checked > 80, qPrintable(QString::number(checked)));
        }
        QApplication::setPalette(desktop);
    }

private:
    // The luminance contrast of two colours, 1 (none) to 21 (black on white).
    static double Contrast(const QColor &a, const QColor &b)
    {
        const auto luminance = [](const QColor &colour) {
            const auto linear = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
            return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
        };
        const double la = luminance(a), lb = luminance(b);
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    }

    QFont m_desktopFont;  // the application's font before any window was built
    std::unique_ptr<WindowHarness> m_built;
    std::unique_ptr<WindowHarness> m_started;
};

QTEST_MAIN(DesignTest)
#include "design_test.moc"
