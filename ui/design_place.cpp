/*
 * Applies a design entry to a widget, taking a width of zero or less to mean no designed size,
 * whatever the height.
 */
#include "ui/design_place.h"

#include "layout/window_layout.h"

#include <QWidget>

void PlaceAsDesigned(QWidget &widget, const form_design::Control &design)
{
    const layout::Place &place = layout::PlaceOf(design);
    if (place.width > 0)
        widget.setGeometry(place.left, place.top, place.width, place.height);
    else {
        widget.move(place.left, place.top);
        widget.adjustSize();
    }
    widget.setVisible(design.shown == form_design::Shown::Always);
}
