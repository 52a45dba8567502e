#include "ui/design_place.h"

#include <QWidget>

void PlaceAsDesigned(QWidget &widget, const form_design::Control &design)
{
    if (design.width > 0)
        widget.setGeometry(design.left, design.top, design.width, design.height);
    else {
        widget.move(design.left, design.top);
        widget.adjustSize();
    }
    widget.setVisible(design.shown == form_design::Shown::Always);
}
