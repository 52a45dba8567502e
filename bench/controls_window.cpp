// The floor for start-up: the window's 178 controls as Qt's own widgets, at their places and in
// their fonts, in a scrolling window, and nothing else: no pictures, no settings, no load, no
// recalculation, no names for screen readers. What the calculator takes beyond it is the program's
// own; what this window takes beyond the one-label window (label_window) is the design's.
#include "calculator/form_design.h"
#include "layout/window_layout.h"
#include "ui/design_place.h"
#include "ui/qt_text.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace fd = form_design;
namespace lo = layout;

namespace {

QFont FontOf(const lo::Font &font)
{
    const lo::FontSubstitution &substitution = lo::SubstitutionFor(font.face);
    QFont qfont;
    qfont.setFamilies({ToQ(substitution.substitutes[0]), ToQ(substitution.substitutes[1])});
    qfont.setPixelSize(font.pixel_height);
    qfont.setWeight(static_cast<QFont::Weight>(lo::WeightOf(font)));
    return qfont;
}

QWidget *Widget(const fd::Control &design, QWidget *canvas)
{
    switch (design.kind) {
    case fd::Kind::EditField:
    case fd::Kind::Rule: {
        auto *field = new QLineEdit(ToQ(design.text), canvas);
        field->setFrame(false);
        return field;
    }
    case fd::Kind::Label: {
        auto *label = new QLabel(ToQ(design.text), canvas);
        label->setAutoFillBackground(true);
        return label;
    }
    case fd::Kind::Picture:
    case fd::Kind::Icon: return new QLabel(canvas);
    case fd::Kind::CheckBox: return new QCheckBox(ToQ(design.text), canvas);
    case fd::Kind::Slider: return new QScrollBar(Qt::Horizontal, canvas);
    }
    return new QWidget(canvas);
}

}  // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The window's font as the application's: no control lays out its text in another one first.
    QApplication::setFont(FontOf(lo::kWindow.font));
    QWidget window;
    window.setWindowTitle(QStringLiteral("Controls window"));
    auto *scroll = new QScrollArea(&window);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *canvas = new QWidget;
    canvas->setFixedSize(lo::kCanvasWidth, lo::kCanvasHeight);
    canvas->setAutoFillBackground(true);
    scroll->setWidget(canvas);
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
    for (const fd::Control &design : fd::kControls) {
        QWidget *widget = Widget(design, canvas);
        if (const QFont font = FontOf(lo::PlaceOf(design).font); font != window.font())
            widget->setFont(font);
        PlaceAsDesigned(*widget, design);
    }
    // The size given (bench/startup.sh gives the calculator's), else the whole layout.
    window.resize(argc > 2 ? QString(argv[1]).toInt() : canvas->width(),
                  argc > 2 ? QString(argv[2]).toInt() : canvas->height());
    window.show();
    return QApplication::exec();
}
