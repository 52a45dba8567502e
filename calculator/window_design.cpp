/*
 * Walks the design's control table once and writes each row's start state into a headless form:
 * text and visibility for the numbered controls, start values for the check box and the slider.
 */
#include "calculator/window_design.h"

#include "calculator/form_design.h"

namespace fd = form_design;

void ApplyWindowDesign(MemoryForm &form)
{
    for (const fd::Control &design : fd::kControls) {
        if (const std::optional<ControlRef> control = fd::RefOf(design)) {
            switch (control->kind) {
            case ControlKind::Edit: form.SetEditText(control->number, design.text); break;
            case ControlKind::Label: form.SetLabelText(control->number, design.text); break;
            case ControlKind::Image: break;
            }
            // Whatever the design does not mark as Always starts hidden, images included.
            form.SetVisible(*control, design.shown == fd::Shown::Always);
        } else if (design.kind == fd::Kind::CheckBox) {
            form.SetFrontChecked(fd::kFrontCheckedAtStart);
        } else {
            form.SetSliderPosition(fd::kBalanceSlider.position);
        }
    }
}
