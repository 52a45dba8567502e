// The built window against its design table, the FRONT box's gate group and the Tab order.

#include "window_harness.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QScrollBar>

#include <memory>

namespace fd = form_design;

namespace {

QString Name(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QColor Colour(Rgb rgb) { return QColor(rgb.red, rgb.green, rgb.blue); }

const fd::DesignBitmap &BitmapOf(const fd::Control &design)
{
    return fd::kDesignBitmaps.at(fd::BitmapIndex(design.bitmap));
}

// The fields Tab visits from Edit1 on, in order, and back to Edit1.
QStringList FocusWalk(bool front)
{
    QStringList walk;
    for (int n = 1; n <= 44; ++n)
        if (front || (n < 19 || (n - 19) % 5 != 0))
            walk << QStringLiteral("Edit%1").arg(n);
    walk << QStringLiteral("CheckBox1") << QStringLiteral("ScrollBar1");
    return walk;
}

} // namespace

class DesignTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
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
        QCOMPARE(widget->pos(), QPoint(design.left, design.top));
        if (design.width > 0)
            QCOMPARE(widget->size(), QSize(design.width, design.height));
        else
            QVERIFY(!widget->size().isEmpty());
        QCOMPARE(widget->toolTip(), Name(design.hint));
        QCOMPARE(widget->font().pixelSize(), design.font.pixel_height);
        QCOMPARE(static_cast<int>(widget->font().weight()), fd::WeightOf(design.font));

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
            QCOMPARE(label->text(), Name(design.text));
            QVERIFY(label->pixmap().isNull());
            QCOMPARE(label->palette().color(QPalette::Window), Colour(fd::kWindow.colour));
            QCOMPARE(label->palette().color(QPalette::WindowText), Colour(fd::TextColour(design.text_role)));
            break;
        }
        case fd::Kind::Picture:
        case fd::Kind::Icon: {
            auto *picture = qobject_cast<QLabel *>(widget);
            QVERIFY2(picture, "not a picture");
            QVERIFY(picture->text().isEmpty());
            const fd::DesignBitmap &bitmap = BitmapOf(design);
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
        QCOMPARE(started->pos(), QPoint(design.left, design.top));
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

    // Tab from Edit1 round the whole window and back to Edit1: no hidden field, no picture or
    // label, no stop that is not a control of the design.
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
            visited << (!now                          ? QStringLiteral("<none>")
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

private:
    std::unique_ptr<WindowHarness> m_built;
    std::unique_ptr<WindowHarness> m_started;
};

QTEST_MAIN(DesignTest)
#include "design_test.moc"
